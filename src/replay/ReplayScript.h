#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class EditorWindow;
class QAbstractButton;
class QWidget;
namespace deskframe {
class SplitView;
}
namespace pipeworks {
class PWBundleAction;
}

// Drives an editor window from a replay script, one command a line, each through real Qt events on
// the real widgets, and prints what the script asks for on standard output. It never owns the window.
class ReplayScript {
public:
    ReplayScript(EditorWindow &window, const QString &scriptPath);

    // Runs the whole script. Returns the exit status: 0, 1 when a command failed (its fault is on
    // standard error and the script goes on), 2 when the script cannot go on ("SCRIPT:LINE: ...").
    int run();

private:
    // A command line split up: the command word, the rest as it stands, the rest's words.
    struct ScriptLine {
        QString command;
        QString rest;
        QStringList words;
        bool needs(int count) const;
    };

    // One command, through the table of command words; false stops the script with status 2 (m_error
    // says why). Each handler below acts for one command word.
    bool execute(const QString &command, const QString &rest);
    bool actionCommand(const ScriptLine &line);
    bool clickCommand(const ScriptLine &line);
    bool dragCommand(const ScriptLine &line);
    bool typeCommand(const ScriptLine &line);
    bool chooseCommand(const ScriptLine &line);
    bool checkCommand(const ScriptLine &line);
    bool pressCommand(const ScriptLine &line);
    bool outlineCommand(const ScriptLine &line);
    bool keyCommand(const ScriptLine &line);
    bool keysCommand(const ScriptLine &line);
    bool resizeCommand(const ScriptLine &line);
    bool printCommand(const ScriptLine &line);
    bool runCommand(const ScriptLine &line);
    bool snapshotCommand(const ScriptLine &line);
    bool undoCommand(const ScriptLine &line);
    bool redoCommand(const ScriptLine &line);
    bool saveCommand(const ScriptLine &line);
    bool openCommand(const ScriptLine &line);
    bool newCommand(const ScriptLine &line);

    bool unknownCommand(const ScriptLine &line);
    // False (and the fault set) when words follow a command that takes none.
    bool takesNothing(const ScriptLine &line);
    bool clickPadlock(int pane);
    bool saveAsCommand(const QString &file);
    // What `print` writes; false for a word that names nothing of the window or the action.
    bool printWindowState(const QString &what);
    bool printActionState(pipeworks::PWBundleAction &action, const QString &what);
    // Fails for an action that holds no plan.
    bool printPlan(const pipeworks::PWBundleAction &action);
    // What `print window` writes: the window's own buttons, the action frames and the outline.
    QVariantMap windowState() const;
    // A button of the window outside the actions' views: of the current action's title bar first.
    QAbstractButton *windowButton(const QString &name) const;
    deskframe::SplitView *splitView() const;
    // Keys go where the keyboard focus is, to the window when nothing has it.
    QWidget *keyTarget();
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
