#pragma once

#include <QUndoCommand>

// An undo step pushed once its change has been made: the first redo, which QUndoStack runs on push,
// has nothing to do, and every later one makes the change again.
class AppliedStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;

    void redo() final
    {
        if (m_applied)
            reapply();
        m_applied = true;
    }

protected:
    virtual void reapply() = 0;

private:
    bool m_applied = false;
};
