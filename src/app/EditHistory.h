#pragma once

#include "app/ActionState.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>

#include <functional>

class QWidget;

namespace pipeworks {
class PWBundleAction;
}

// The undo history of one workflow document. It watches the actions' views: after each user
// interaction completes (a handler the host connected has run; a mouse button, key or text field in
// a view is let go) it reads the action's state and, when the parameters changed, pushes one step
// holding the state before and after, named after the control that made it (its "undoName"
// property; "Resize" for a divider drag, "Lock" for a padlock click, the view's own name for an edit it
// reports itself, "Edit" otherwise; the key presses in a row that move one divider are one step). Undo and
// redo give a step's state back through `reload`, which reopens the action's view with those
// parameters, and then select the recorded partition through the view. It never owns the actions.
class EditHistory : public QObject {
    Q_OBJECT
public:
    // Reopens the action's view with these parameters.
    using Reload = std::function<void(pipeworks::PWBundleAction *action, const QVariantMap &parameters)>;

    explicit EditHistory(Reload reload, QObject *parent = nullptr);
    ~EditHistory() override;

    QUndoStack *undoStack() { return &m_stack; }

    // Starts watching an action whose view has just been opened; its present state is the start.
    void track(pipeworks::PWBundleAction *action);
    // Forgets every step and starts again from the actions' present states (the set of actions
    // changed, or another document was opened).
    void restart(const QList<pipeworks::PWBundleAction *> &actions);
    // Records what the user changed without completing it yet (text typed in a parameter field).
    void recordPendingEdits();

    // Gives the action the state back and makes it the one the next edit starts from.
    void restore(pipeworks::PWBundleAction *action, const ActionState &state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tracked {
        QPointer<pipeworks::PWBundleAction> action;
        ActionState state;
        // The control the user acted on last, named for the Edit menu.
        QString editName;
    };

    Tracked *trackedFor(pipeworks::PWBundleAction *action);
    Tracked *trackedViewing(QObject *object);
    bool isPropagated(QObject *watched, QEvent *event);
    // Pushes a step named after the last thing the user acted on when the parameters changed; a step
    // of a run merges into the one before it when that is of the same run.
    void record(pipeworks::PWBundleAction *action, const QString &run = QString());
    void recordLater(pipeworks::PWBundleAction *action);

    Reload m_reload;
    QUndoStack m_stack;
    QList<Tracked> m_tracked;
    bool m_restoring = false;
    // The input event seen last and where it went: one that no child took travels on to its parents,
    // and only its first receiver is what the user acted on.
    QPointer<QObject> m_receiver;
    const QEvent *m_received = nullptr;
    QEvent::Type m_receivedType = QEvent::None;
    quint64 m_receivedTime = 0;
};
