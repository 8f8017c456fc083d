#pragma once

#include "app/ActionState.h"
#include "app/ParameterChanges.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include <functional>

class QWidget;

namespace pipeworks {
class PWBundleAction;
}

// The undo history of one workflow document. An action names each edit it completes (userEditedAs:
// the host sends it after a control's handler ran, with the name the interface file gives the
// control, and the action for the edits of its own widgets, "Resize" or "Lock"); the history then
// brings the action's parameters up to date, and when the edit changed any of them (the action says
// which keys it set to a new value, see setParameter), pushes one step holding those keys' values
// before and after (edits of one run in a row, as the key presses that move one divider, are one
// step). Controls tied to parameters change them without a handler: for those alone it watches the
// input events, and records when a mouse button or key is let go or a text field is left; of the
// rest of a view it reads only the selection a press finds, where the next edit starts. Undo and
// redo give a step's parameters back through `reload`, which reopens the action's view with them,
// and then select the recorded item through the action. It never owns the actions.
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
    // Gives the action its parameters as they were before or after an edit, and that edit's selection.
    void restore(pipeworks::PWBundleAction *action, const ParameterChanges &changes, ParameterChanges::Side side,
        const QVariant &selected);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tracked {
        QPointer<pipeworks::PWBundleAction> action;
        // As the last step left it (or as it was tracked, undone or redone): where the next edit starts.
        ActionState state;
        // The control the user acted on last, named for the Edit menu.
        QString editName;
        // The parameters the action gave a new value since `state`.
        QSet<QString> changedKeys;
    };

    Tracked *trackedFor(pipeworks::PWBundleAction *action);
    // The action whose view holds `object`; `tied` tells whether it is (or is inside) a control tied
    // to a parameter.
    Tracked *trackedViewing(QObject *object, bool *tied);
    // Notes the keys whose values the action changed outside an undo or redo.
    void noteChanged(pipeworks::PWBundleAction *action, const QStringList &keys);
    // Pushes a step named after the last thing the user acted on when the parameters changed; a step
    // of a run merges into the one before it when that is of the same run.
    void record(pipeworks::PWBundleAction *action, const QString &run = QString());
    void recordLater(pipeworks::PWBundleAction *action);

    Reload m_reload;
    QUndoStack m_stack;
    QList<Tracked> m_tracked;
    bool m_restoring = false;
};
