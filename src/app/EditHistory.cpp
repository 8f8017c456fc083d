#include "app/EditHistory.h"

#include "app/AppliedStep.h"
#include "platform/pipeworks/ItemListView.h"
#include "platform/pipeworks/PWBundleAction.h"
#include "platform/pipeworksview/EditName.h"
#include "platform/pipeworksview/ParameterBinding.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace {

// The one id of steps that can merge: whether two do is theirs to say (same action, same run).
constexpr int kRunStepId = 1;

// One completed edit of an action's view: the parameters it changed, and the selection before and after.
class EditStep : public AppliedStep {
public:
    EditStep(EditHistory &history, pipeworks::PWBundleAction *action, ParameterChanges changes, QVariant selectedBefore,
        QVariant selectedAfter, const QString &name, QString run)
        : AppliedStep(name)
        , m_history(history)
        , m_action(action)
        , m_changes(std::move(changes))
        , m_selectedBefore(std::move(selectedBefore))
        , m_selectedAfter(std::move(selectedAfter))
        , m_run(std::move(run))
    {
    }

    // Steps of a run merge; the stack asks only the step on top, and never one the document was saved at.
    int id() const override { return m_run.isEmpty() ? -1 : kRunStepId; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const EditStep *>(other);
        if (next->m_run != m_run || next->m_action != m_action)
            return false;
        m_changes.merge(next->m_changes);
        m_selectedAfter = next->m_selectedAfter;
        // A run that ends where it began leaves nothing to undo.
        setObsolete(m_changes.isEmpty());
        return true;
    }

    void undo() override
    {
        if (m_action)
            m_history.restore(m_action, m_changes, ParameterChanges::Side::Before, m_selectedBefore);
    }

protected:
    void reapply() override
    {
        if (m_action)
            m_history.restore(m_action, m_changes, ParameterChanges::Side::After, m_selectedAfter);
    }

private:
    EditHistory &m_history;
    QPointer<pipeworks::PWBundleAction> m_action;
    ParameterChanges m_changes;
    QVariant m_selectedBefore;
    QVariant m_selectedAfter;
    QString m_run;
};

// A step's name as the action gives it, "Edit" where it gives none.
QString stepName(const QString &named)
{
    return named.isEmpty() ? QStringLiteral(QT_TRANSLATE_NOOP("EditHistory", "Edit")) : named;
}

// A step's name as the Edit menu shows it: the action's string table translates the names its
// interface file gives, the program's translation the names of its own.
QString shownEditName(const pipeworks::PWBundleAction &action, const QString &name)
{
    const QString fromAction = action.localizedString(name);
    if (fromAction != name)
        return fromAction;
    return QCoreApplication::translate("EditHistory", name.toUtf8().constData());
}

// Keys typed into a text field are one edit only once the field is done with (Return, or leaving it).
bool isTypingInField(QObject *receiver, const QKeyEvent *event)
{
    return qobject_cast<QLineEdit *>(receiver) && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter;
}

} // namespace

EditHistory::EditHistory(Reload reload, QObject *parent)
    : QObject(parent)
    , m_reload(std::move(reload))
{
    // Through QCoreApplication: a session without widgets has no QApplication.
    QCoreApplication::instance()->installEventFilter(this);
}

EditHistory::~EditHistory()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void EditHistory::track(pipeworks::PWBundleAction *action)
{
    m_tracked.push_back({ action, ActionState::of(*action), QStringLiteral("Edit"), {} });
    connect(action, &pipeworks::PWBundleAction::userEditedAs, this,
        [this, action](const QString &editName, const QString &run) {
            if (Tracked *tracked = trackedFor(action))
                tracked->editName = stepName(editName);
            record(action, run);
        });
    const auto changed = [this, action](const QString &key) { noteChanged(action, { key }); };
    connect(action, &pipeworks::PWBundleAction::parameterSet, this, changed);
    connect(action, &pipeworks::PWBundleAction::parameterEdited, this, changed);
    // Replaced whole: any key may have changed, the ones it had and the ones it has.
    connect(action, &pipeworks::PWBundleAction::parametersReplaced, this, [this, action] {
        if (const Tracked *tracked = trackedFor(action))
            noteChanged(action, tracked->state.parameters.keys() + action->parameters().keys());
    });
}

void EditHistory::restart(const QList<pipeworks::PWBundleAction *> &actions)
{
    for (const Tracked &tracked : std::as_const(m_tracked))
        if (tracked.action)
            disconnect(tracked.action, nullptr, this, nullptr);
    m_tracked.clear();
    m_stack.clear();
    for (pipeworks::PWBundleAction *action : actions)
        track(action);
}

void EditHistory::recordPendingEdits()
{
    for (qsizetype i = 0; i < m_tracked.size(); ++i)
        record(m_tracked[i].action);
}

void EditHistory::restore(pipeworks::PWBundleAction *action, const ActionState &state)
{
    Tracked *tracked = trackedFor(action);
    if (!tracked)
        return;
    // The view is rebuilt and clicked here: none of it is an edit of the user's.
    m_restoring = true;
    m_reload(action, state.parameters);
    state.showSelection(*action);
    tracked->state = ActionState::of(*action);
    // What was changed and not yet recorded is given up with the rest.
    tracked->changedKeys.clear();
    m_restoring = false;
}

void EditHistory::restore(pipeworks::PWBundleAction *action, const ParameterChanges &changes,
    ParameterChanges::Side side, const QVariant &selected)
{
    if (const Tracked *tracked = trackedFor(action))
        restore(action, { changes.applied(tracked->state.parameters, side), selected });
}

EditHistory::Tracked *EditHistory::trackedFor(pipeworks::PWBundleAction *action)
{
    for (Tracked &tracked : m_tracked)
        if (action && tracked.action == action)
            return &tracked;
    return nullptr;
}

EditHistory::Tracked *EditHistory::trackedViewing(QObject *object, bool *tied)
{
    *tied = false;
    // An open pop-up menu is a window of its own whose parent is the menu button.
    for (QWidget *up = qobject_cast<QWidget *>(object); up; up = up->parentWidget()) {
        *tied = *tied || !pipeworks::ParameterBinding::parameterKeyOf(up).isEmpty();
        for (Tracked &tracked : m_tracked)
            if (tracked.action && tracked.action->view() == up)
                return &tracked;
    }
    return nullptr;
}

void EditHistory::noteChanged(pipeworks::PWBundleAction *action, const QStringList &keys)
{
    Tracked *tracked = trackedFor(action);
    if (!tracked || m_restoring)
        return;
    for (const QString &key : keys)
        tracked->changedKeys.insert(key);
}

void EditHistory::record(pipeworks::PWBundleAction *action, const QString &run)
{
    Tracked *tracked = trackedFor(action);
    if (!tracked || m_restoring)
        return;
    // Brings the parameters up to date; the keys the action sets anew are noted on the way.
    ActionState now = ActionState::of(*action);
    // A key changed and changed back within the edit is no change.
    ParameterChanges changes
        = ParameterChanges::between(tracked->state.parameters, now.parameters, std::exchange(tracked->changedKeys, {}));
    // A new selection alone is no edit, but the next edit starts from it.
    const ActionState before = std::exchange(tracked->state, std::move(now));
    if (changes.isEmpty())
        return;
    m_stack.push(new EditStep(*this, action, std::move(changes), before.selected, tracked->state.selected,
        shownEditName(*action, tracked->editName), run));
}

void EditHistory::recordLater(pipeworks::PWBundleAction *action)
{
    // The event is still on its way to the control: its handlers have not run yet.
    QMetaObject::invokeMethod(
        this, [this, action = QPointer<pipeworks::PWBundleAction>(action)] { record(action); }, Qt::QueuedConnection);
}

bool EditHistory::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_restoring
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
            && type != QEvent::MouseButtonRelease && type != QEvent::KeyPress && type != QEvent::KeyRelease
            && type != QEvent::FocusOut))
        return false;
    bool tied = false;
    Tracked *tracked = trackedViewing(watched, &tied);
    if (!tracked)
        return false;
    pipeworks::PWBundleAction *action = tracked->action;
    // A press starts what the user does next: an edit it makes starts from the selection it finds.
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)
        if (const auto *items = qobject_cast<pipeworks::ItemListView *>(action))
            tracked->state.selected = items->selectedItem();
    if (!tied)
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        tracked->editName = stepName(pipeworks::editNameOf(watched));
        break;
    case QEvent::MouseButtonRelease:
        recordLater(action);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (isTypingInField(watched, static_cast<QKeyEvent *>(event)))
            break;
        if (type == QEvent::KeyPress)
            tracked->editName = stepName(pipeworks::editNameOf(watched));
        recordLater(action);
        break;
    case QEvent::FocusOut:
        if (!qobject_cast<QLineEdit *>(watched))
            break;
        // What was typed into a parameter field is in the parameters already.
        tracked->editName = stepName(pipeworks::editNameOf(watched));
        record(action);
        break;
    default:
        break;
    }
    return false;
}
