#pragma once

#include <QMenu>

class EditHistory;

// The Edit menu: Undo and Redo, named after the step they undo or redo ("Undo Rename", "Undo" alone
// when there is none), with the verb's mnemonic, which QUndoStack's own items lack. It changes the
// history only as a user choosing an item does.
class EditMenu : public QMenu {
    Q_OBJECT
public:
    EditMenu(EditHistory &history, QWidget *parent);

    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }
    // Chooses Undo or Redo as a user does: pending text edits become steps first, and nothing happens
    // when there is nothing to undo or redo.
    void choose(QAction *item);

private:
    EditHistory &m_history;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
};
