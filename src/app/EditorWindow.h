#pragma once

#include "app/WorkflowSession.h"
#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QMainWindow>
#include <QSize>

#include <memory>

class ActionColumn;
class ActionFrame;
class ActionLibrary;
class EditMenu;
class FileCommands;
class FileMenu;
class QAction;
class QDockWidget;
class ResultsPane;
class RunControls;
class WorkflowOutline;

// The workflow editor: each action of the workflow with its view (opened while it is in the window,
// closed when it leaves; each can be folded to its title bar), an outline of the workflow's actions
// that takes the user to one, the library of installed actions to add from, Run with a results pane, and
// the File menu (New, Open, Open Recent, Save, Save As). It puts these together and shows its
// WorkflowSession, which owns the actions and the document. An interactive window asks and reports
// in dialogs and remembers recent files and its layout in the program's settings; a replayed one does
// neither, so that it is the same on every machine.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize defaultSize{ 900, 860 };

    // `interactive` false: faults are returned to the caller instead of being shown in dialogs.
    EditorWindow(const pipeworks::ActionRegistry &registry, bool interactive, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Opens the workflow; a file that does not exist starts a new workflow with the Disk Layout
    // action. False, with `errorMessage` set (and shown when interactive), when it cannot be read or
    // an action of it cannot be shown: then the window keeps the workflow and the file it had.
    bool openWorkflow(const QString &path, QString *errorMessage);
    // File ▸ New without the question: an untitled workflow with the Disk Layout action, unmodified.
    void startNewWorkflow();
    // The file the window edits (empty for an untitled workflow).
    QString documentPath() const;
    // The workflow the window shows, without its widgets.
    WorkflowSession &session() const { return *m_session; }

    int actionCount() const;
    pipeworks::PWBundleAction *action(int index) const;
    QList<pipeworks::PWBundleAction *> actions() const;

    // The frame that holds the action's view in the window, with its title bar.
    ActionFrame *frame(int index) const;
    // Folds or unfolds the action's view as its disclosure button does.
    void setActionFolded(int index, bool folded);
    // What the outline does for the action chosen in it: shows its frame and gives it the keyboard.
    void goToAction(int index);

    // Each one step of the undo history: an undone removal puts the action back as it was.
    void addWorkflowAction(const QString &identifier);
    void removeWorkflowAction(int index);

    // Brings the parameters up to date from every view and writes the workflow. When another program
    // changed the file meanwhile, an interactive window asks whether to overwrite it, reload it or
    // leave it; otherwise that save fails. False with an empty message when the user chose not to
    // save. `noticeMessage` says what of the old file could not be kept (shown when interactive).
    bool save(QString *errorMessage, QString *noticeMessage = nullptr);
    // The same, written to another file (atomically, as Save does), which the window then edits; on
    // failure the window goes on editing the file it had.
    bool saveAs(const QString &path, QString *errorMessage, QString *noticeMessage = nullptr);
    bool revert(QString *errorMessage);
    // Runs the open actions as `pipeworks run` does; the result (or the fault) goes to the results
    // pane. A long run shows its progress and can be stopped (Stop, or closing the window), which
    // ends it without a result.
    bool runWorkflow(const pipeworks::RunValue &input, pipeworks::RunValue *result, QString *errorMessage);
    ResultsPane *resultsPane() const { return m_results; }

    // The Edit menu's Undo and Redo, as a user chooses them (nothing when there is nothing to undo).
    void undo();
    void redo();
    QAction *undoAction() const;
    QAction *redoAction() const;

signals:
    // A fault the window reports (in a dialog when interactive): a file that cannot be read or written.
    void reported(const QString &message);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The window follows what its session does: title, modified mark, results, faults.
    void showSession();
    void buildMenus();
    // Gives the actions the height their views are laid out at, leaving the rest to the results pane,
    // which keeps at least a third of the window's height.
    void fitResultsToActions();
    // After an action came or went: the outline lists them again, and the heights are fitted again.
    void actionsChanged();
    // Folding changed: the heights are fitted again, and an interactive window remembers it for the file.
    void foldsChanged();
    // A file was read: an interactive window folds what was folded and remembers it in Open Recent.
    void fileRead(const QString &path);
    void updateTitle();
    void report(const QString &message);
    void runFromMenu();

    const pipeworks::ActionRegistry &m_registry;
    const bool m_interactive;
    // Whether the panes are where the user last left them: then showing the window does not fit the
    // results to the actions again.
    bool m_layoutRestored = false;
    ActionColumn *m_column = nullptr;
    std::unique_ptr<WorkflowSession> m_session;
    ActionLibrary *m_library = nullptr;
    WorkflowOutline *m_outline = nullptr;
    ResultsPane *m_results = nullptr;
    QDockWidget *m_resultsDock = nullptr;
    FileMenu *m_fileMenu = nullptr;
    FileCommands *m_files = nullptr;
    EditMenu *m_editMenu = nullptr;
    RunControls *m_runs = nullptr;
};
