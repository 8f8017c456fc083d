#pragma once

#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/PWBundleAction.h"
#include "platform/pipeworks/RunValue.h"
#include "platform/pipeworks/WorkflowDocument.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace pipeworks {

// Runs a workflow action by action: each action's result is the next one's input. An action whose
// run sets an error stops the workflow with that message.
class WorkflowRunner {
public:
    enum class Failure { None, ActionNotFound, ViewNotLoaded, RunFailed, Stopped };
    // Hears each action's progress (the action's index, elements done of the total); false stops the
    // run, which then ends with Failure::Stopped.
    using Progress = std::function<bool(int action, qsizetype done, qsizetype total)>;

    // Loads the action's view without showing it, for a run that needs it; returns what holds the
    // view (deleting it deletes the view), or none with `error` set. The core has no widgets: a host
    // with widgets gives the loader.
    using ViewLoader = std::function<std::unique_ptr<QObject>(PWBundleAction &action, QString *error)>;

    explicit WorkflowRunner(const ActionRegistry &registry, ViewLoader loadView = {});

    // Runs the document as `pipeworks run` does, without a window: every action is made from its
    // run library when its bundle has one (ActionRegistry::runsWithoutView), else it gets its view
    // loaded (never shown); then it is opened, run and closed in turn. Every action is found before
    // any runs. The input is taken by value: a caller that moves a large input in lets each action
    // change it in place.
    RunValue run(const WorkflowDocument &document, RunValue input);

    // Runs actions whose views are already open (the editor's Run).
    RunValue runOpenActions(const QList<PWBundleAction *> &actions, const RunValue &input);

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    Failure failure() const { return m_failure; }
    // What went wrong: "action N (identifier): message".
    QString errorMessage() const { return m_errorMessage; }

private:
    bool runOne(PWBundleAction &action, int index, RunValue *value, PWBundleAction *previous);
    void fail(Failure failure, int index, const QString &identifier, const QString &message);

    const ActionRegistry &m_registry;
    ViewLoader m_loadView;
    Progress m_progress;
    Failure m_failure = Failure::None;
    QString m_errorMessage;
};

} // namespace pipeworks
