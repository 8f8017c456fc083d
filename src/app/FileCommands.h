#pragma once

#include <QMessageBox>
#include <QObject>

class RecentFilesMenu;
class WorkflowSession;

// What the File menu does to the window's session as a user asks for it: the questions about unsaved
// changes and about a file another program changed, the file dialogs, and what becomes of a fault.
// An interactive window asks and reports in dialogs; a replayed one asks nothing and goes on, so that
// it is the same on every machine. Faults go out through `reported`; the window shows them.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(WorkflowSession &session, QWidget &window, bool interactive, RecentFilesMenu &recent);

    // Saves to `path` (the session's own file or another); when another program changed the file
    // meanwhile, an interactive window asks whether to overwrite it, reload it or leave it, otherwise
    // the save fails. False with an empty message when the user chose not to save. `noticeMessage`
    // says what of the old file could not be kept (shown when interactive).
    bool saveAs(const QString &path, QString *errorMessage, QString *noticeMessage);

    // What the user is about to do to a document with unsaved changes.
    enum class Leaving { Close, Open, New };
    // Asks whether to save the unsaved changes first (a replayed window never asks and goes on);
    // false when the user cancelled, or saving failed or was cancelled.
    bool settleUnsavedChanges(Leaving leaving);

    void newFromMenu();
    void openFromMenu();
    // Opens a file the user chose, after the question about unsaved changes; a file that cannot be
    // read is reported and the window keeps the workflow it had.
    void openChosenFile(const QString &path);
    // Save, with the file chosen in the dialog when the workflow has none yet; false when not saved.
    bool saveFromUser();
    bool saveAsFromUser();
    void revertFromMenu();

signals:
    void reported(const QString &message);

private:
    QMessageBox::StandardButton ask(const QString &question, const QString &consequence,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    // Where a file dialog starts: the file edited, or the current folder for an untitled workflow.
    QString dialogStart() const;

    WorkflowSession &m_session;
    QWidget &m_window;
    const bool m_interactive;
    RecentFilesMenu &m_recent;
};
