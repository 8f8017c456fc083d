#include "app/EditMenu.h"

#include "app/EditHistory.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QUndoStack>

namespace {

// One direction of the undo history, as the menu offers it.
struct HistoryDirection {
    void (QUndoStack::*step)();
    bool (QUndoStack::*possible)() const;
    QString (QUndoStack::*text)() const;
    void (QUndoStack::*possibleChanged)(bool);
    void (QUndoStack::*textChanged)(const QString &);
    QKeySequence::StandardKey shortcut;
    const char *withStep;
    const char *alone;
};

const HistoryDirection undoDirection{ &QUndoStack::undo, &QUndoStack::canUndo, &QUndoStack::undoText,
    &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged, QKeySequence::Undo,
    QT_TRANSLATE_NOOP("EditMenu", "&Undo %1"), QT_TRANSLATE_NOOP("EditMenu", "&Undo") };
const HistoryDirection redoDirection{ &QUndoStack::redo, &QUndoStack::canRedo, &QUndoStack::redoText,
    &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged, QKeySequence::Redo,
    QT_TRANSLATE_NOOP("EditMenu", "&Redo %1"), QT_TRANSLATE_NOOP("EditMenu", "&Redo") };

// An item that follows the undo history in one direction.
QAction *historyAction(QUndoStack *stack, const HistoryDirection &direction, QObject *parent)
{
    auto *action = new QAction(parent);
    const auto label = [action, &direction](const QString &step) {
        action->setText(step.isEmpty() ? QCoreApplication::translate("EditMenu", direction.alone)
                                       : QCoreApplication::translate("EditMenu", direction.withStep).arg(step));
    };
    QObject::connect(action, &QAction::triggered, stack, direction.step);
    QObject::connect(stack, direction.possibleChanged, action, &QAction::setEnabled);
    QObject::connect(stack, direction.textChanged, action, label);
    action->setEnabled((stack->*direction.possible)());
    label((stack->*direction.text)());
    action->setShortcuts(direction.shortcut);
    return action;
}

} // namespace

EditMenu::EditMenu(EditHistory &history, QWidget *parent)
    : QMenu(tr("&Edit"), parent)
    , m_history(history)
{
    m_undo = historyAction(history.undoStack(), undoDirection, this);
    m_redo = historyAction(history.undoStack(), redoDirection, this);
    addAction(m_undo);
    addAction(m_redo);
    // Text typed into a parameter field becomes a step of its own before the menu offers to undo it.
    connect(this, &QMenu::aboutToShow, &history, &EditHistory::recordPendingEdits);
}

void EditMenu::choose(QAction *item)
{
    // What opening the menu does first.
    m_history.recordPendingEdits();
    if (item->isEnabled())
        item->trigger();
}
