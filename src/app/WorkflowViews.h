#pragma once

#include <QString>

#include <memory>

namespace pipeworks {
class PWBundleAction;
}

// What a WorkflowSession asks of whatever shows its actions: a place for each action's view, in the
// workflow's order. The session decides when an action opens and closes; the views only load, show,
// hide and delete what shows it.
class WorkflowViews {
public:
    virtual ~WorkflowViews() = default;

    // Loads the action's view from its bundle into a place of its own named `title`, not shown yet.
    // False, with `errorMessage` set, when its interface file cannot be read.
    virtual bool load(pipeworks::PWBundleAction &action, const QString &title, QString *errorMessage) = 0;
    // Puts the action's view (loaded, or withdrawn before) at the workflow's index, not yet shown.
    virtual void place(int index, pipeworks::PWBundleAction &action) = 0;
    virtual void show(pipeworks::PWBundleAction &action) = 0;
    // Takes the view out of sight, kept whole (it may hold the button whose click got here) until it
    // is shown again or discarded.
    virtual void withdraw(pipeworks::PWBundleAction &action) = 0;
    // The action goes for good: first the action (closed already, or never opened), then its place.
    virtual void discard(std::unique_ptr<pipeworks::PWBundleAction> action) = 0;
    // Loads the view afresh in the place of the one shown, which goes once the event on its way
    // through it is done. False, with `errorMessage` set and the old view given back to the action,
    // when the interface file cannot be read.
    virtual bool reload(pipeworks::PWBundleAction &action, QString *errorMessage) = 0;
    // An action came or went.
    virtual void actionsChanged() = 0;
};
