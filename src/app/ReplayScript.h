#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class EditorWindow;
class QWidget;

// Drives an editor window from a replay script, one command a line, each through real Qt events on
// the real widgets, and prints what the script asks for on standard output. It never owns the window.
class ReplayScript {
public:
    ReplayScript(EditorWindow &window, const QString &scriptPath);

    // Runs the whole script. Returns the exit status: 0, 1 when a command failed (its fault is on
    // standard error and the script goes on), 2 when the script cannot go on ("SCRIPT:LINE: ...").
    int run();

private:
    // One command; false stops the script with status 2 (m_error says why).
    bool execute(const QString &command, const QString &rest);
    QWidget *currentView() const;
    // What `print focus` writes: the focused control's objectName, "pane K" for a pane of the current
    // view, null when nothing has the keyboard focus.
    QVariant focusName() const;
    template <typename Control> Control *control(const QString &name);
    // Chooses the window's File menu item of that name; a FILE is then chosen in its file dialog.
    void chooseFileCommand(const char *actionName, const QString &file);
    bool fail(const QString &message);
    void failSoftly(const QString &message);

    EditorWindow &m_window;
    QString m_path;
    int m_lineNumber = 0;
    int m_actionIndex = 0;
    bool m_commandFailed = false;
    QString m_error;
};
