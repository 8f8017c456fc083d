#pragma once

#include "app/EditHistory.h"
#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/PWBundleAction.h"
#include "platform/pipeworks/WorkflowDocument.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QSize>

#include <memory>
#include <vector>

class ActionFrame;
class ActionLibrary;
class EditMenu;
class FileMenu;
class QAction;
class QDockWidget;
class QLabel;
class ResultsPane;
class RunControls;
class QVBoxLayout;
class WorkflowOutline;

// The workflow editor: each action of the workflow with its view (opened while it is in the window,
// closed when it leaves; each can be folded to its title bar), an outline of the workflow's actions
// that takes the user to one, the library of installed actions to add from, Run with a results pane, and
// the File menu (New, Open, Open Recent, Save, Save As). It owns the actions and the document; the
// views belong to their frames. An interactive window asks and reports in dialogs and remembers
// recent files in the program's settings; a replayed one does neither, so that it is the same on
// every machine.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize defaultSize{ 900, 860 };
    // The size an action's view is laid out at in the window (and by `pipeworks render`).
    static constexpr QSize defaultViewSize{ 660, 440 };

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
    QString documentPath() const { return m_document.path(); }

    int actionCount() const { return static_cast<int>(m_slots.size()); }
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
    friend class ActionListStep;

    // Gives the actions the height their views are laid out at, leaving the rest to the results pane,
    // which keeps at least a third of the window's height.
    void fitResultsToActions();
    // The outline lists the actions again.
    void fillOutline();
    QList<ActionFrame *> frames() const;
    // Folding changed: the heights are fitted again, and an interactive window remembers it for the file.
    void foldsChanged();
    // After an action came or went: the empty workflow's hint, and the heights fitted again.
    void actionsChanged();
    struct Slot {
        std::unique_ptr<pipeworks::PWBundleAction> action;
        ActionFrame *frame = nullptr;
    };
    // An action taken out of the window and the document, kept whole (its frame hidden, its document
    // entry with unknown keys, what its view showed) until an undo puts it back or the history drops it.
    struct DetachedAction {
        Slot slot;
        QVariantMap entry;
        ActionState state;
    };
    // A workflow read from its file with each action made and its view loaded, not yet in the window.
    struct ReadWorkflow {
        ReadWorkflow() = default;
        ~ReadWorkflow();
        ReadWorkflow(const ReadWorkflow &) = delete;
        ReadWorkflow &operator=(const ReadWorkflow &) = delete;
        pipeworks::WorkflowDocument document;
        std::vector<Slot> actionSlots;
    };
    // False, with `errorMessage` set, when the file cannot be read or one of its actions cannot be
    // made or shown; the window is not touched either way.
    bool readWorkflow(const QString &path, ReadWorkflow *read, QString *errorMessage);
    DetachedAction detachAction(int index);
    // Scrolls as much of the frame into view as fits, its title bar first.
    void scrollToFrame(QWidget *frame);
    // Scrolls the action's frame into view and gives its view the keyboard (its disclosure button
    // when it is folded).
    void showAction(const Slot &slot);
    void attachAction(int index, DetachedAction detached);
    // Closes and deletes an action that leaves the window for good.
    void discardAction(Slot slot);

    void buildMenus();
    // What the user is about to do to a document with unsaved changes.
    enum class Leaving { Close, Open, New };
    // Asks whether to save the unsaved changes first (a replayed window never asks and goes on);
    // false when the user cancelled, or saving failed or was cancelled.
    bool settleUnsavedChanges(Leaving leaving);
    // Save, with the file chosen in the dialog when the workflow has none yet; false when not saved.
    bool saveFromUser();
    bool saveAsFromUser();
    // Opens a file the user chose, after the question about unsaved changes; a file that cannot be
    // read is reported and the window keeps the workflow it had.
    void openChosenFile(const QString &path);
    void newFromMenu();
    void openFromMenu();
    bool insertAction(int index, const QString &identifier, const QVariantMap &parameters, QString *errorMessage);
    // The action with its frame and view, not yet in the window; no action in it when it cannot be made.
    Slot createSlot(int index, const QString &identifier, const QVariantMap &parameters, QString *errorMessage);
    // Puts the action into the window at `index` and opens its view.
    void placeSlot(int index, Slot slot);
    void closeAllActions();
    // Gives the action these parameters by reopening its view.
    void reloadActionView(pipeworks::PWBundleAction *action, const QVariantMap &parameters);
    // The workflow changed in a way the undo history does not hold (a new workflow's first action).
    void markModified();
    // The document's file name as the title and the questions show it.
    QString documentName() const;
    void updateTitle();
    QMessageBox::StandardButton ask(const QString &question, const QString &consequence,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    void report(const QString &message);
    void revertFromMenu();
    void runFromMenu();

    const pipeworks::ActionRegistry &m_registry;
    const bool m_interactive;
    // Whether the panes are where the user last left them: then showing the window does not fit the
    // results to the actions again.
    bool m_layoutRestored = false;
    pipeworks::WorkflowDocument m_document;
    std::vector<Slot> m_slots;
    QVBoxLayout *m_actionsLayout = nullptr;
    QLabel *m_emptyHint = nullptr;
    ActionLibrary *m_library = nullptr;
    WorkflowOutline *m_outline = nullptr;
    ResultsPane *m_results = nullptr;
    QDockWidget *m_resultsDock = nullptr;
    EditHistory *m_history = nullptr;
    FileMenu *m_fileMenu = nullptr;
    EditMenu *m_editMenu = nullptr;
    RunControls *m_runs = nullptr;
};
