/*
 * Turns the File menu's choices into calls on the session, putting the needed dialog first. Each
 * save ends in saveAs; Save on an untitled workflow gets there by way of saveAsFromUser, which
 * asks for a path. New and Open replace the document only after settleUnsavedChanges returns true,
 * while Revert asks a question of its own. These commands record pending edits before they read
 * the modified state, so that an edit still under way counts as a change. The session, the window
 * and the recent files menu are held by reference and must outlive their use here.
 */
#include "app/FileCommands.h"

#include "app/ChangedFileQuestion.h"
#include "app/RecentFilesMenu.h"
#include "app/WorkflowFileDialog.h"
#include "app/WorkflowSession.h"

#include <QAbstractButton>
#include <QDir>

#include <utility>

// The window is also the QObject parent, so it deletes this object along with its other children.
FileCommands::FileCommands(WorkflowSession &session, QWidget &window, bool interactive, RecentFilesMenu &recent)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_interactive(interactive)
    , m_recent(recent)
{
}

bool FileCommands::saveAs(const QString &path, QString *errorMessage, QString *noticeMessage)
{
    QString error;
    QString notice;
    // Taken before the save, because a successful save makes `path` the session's own. Going from
    // a.txt to b.txt this stays true, whereas the same comparison made afterwards would be false
    // and b.txt would not be remembered.
    const bool anotherFile = path != m_session.path();
    bool saved = m_session.saveAs(path, &error, &notice);
    // Only a save to the session's own file can lead to this question. A replayed window skips it
    // and fails with the session's error.
    if (!saved && !anotherFile && m_session.changedOnDisk() && m_interactive) {
        switch (ChangedFileQuestion::ask(&m_window, m_session.documentName())) {
        case ChangedFileQuestion::Choice::Overwrite:
            saved = m_session.overwrite(&error, &notice);
            break;
        // Reloading replaces the document but saves nothing, so `saved` stays false and the caller
        // gets the same empty message as for Cancel. If settleUnsavedChanges was waiting for this
        // save, it returns false too, and the close, open or new does not go ahead.
        case ChangedFileQuestion::Choice::Reload:
            m_session.revert(nullptr);
            [[fallthrough]];
        case ChangedFileQuestion::Choice::Cancel:
            // The user chose not to save: nothing to report.
            error.clear();
            break;
        }
    }
    if (!saved) {
        if (errorMessage)
            *errorMessage = error;
        return false;
    }
    if (anotherFile)
        m_recent.remember(path);
    if (!notice.isEmpty()) {
        if (m_interactive) {
            // Saved, and the user learns what of the old file could not be kept.
            QMessageBox box(QMessageBox::Information, tr("Pipeworks"), notice, QMessageBox::Ok, &m_window);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
        if (noticeMessage)
            *noticeMessage = notice;
    }
    return true;
}

// Returns the button pressed. Escape or closing the box counts as Cancel, so each set of buttons
// passed in should contain it.
QMessageBox::StandardButton FileCommands::ask(const QString &question, const QString &consequence,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // The file name comes from outside: plain text, like every other message of the window.
    QMessageBox box(QMessageBox::Question, tr("Pipeworks"), question, buttons, &m_window);
    box.setTextFormat(Qt::PlainText);
    // The platform's button texts carry no mnemonics: Alt+S saves, Alt+D discards, Alt+C cancels.
    const std::pair<QMessageBox::StandardButton, QString> mnemonics[] = { { QMessageBox::Save, tr("&Save") },
        { QMessageBox::Discard, tr("&Discard") }, { QMessageBox::Cancel, tr("&Cancel") } };
    // `button` returns null for a button the box was not given, such as Save in the question
    // Revert asks.
    for (const auto &[button, text] : mnemonics)
        if (QAbstractButton *shown = box.button(button))
            shown->setText(text);
    box.setInformativeText(consequence);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString FileCommands::dialogStart() const
{
    return m_session.path().isEmpty() ? QDir::currentPath() : m_session.path();
}

bool FileCommands::saveFromUser()
{
    if (m_session.path().isEmpty())
        return saveAsFromUser();
    QString error;
    // With the session's own path, saveAs may ask about a file changed on disk and leaves the
    // recent files alone.
    if (saveAs(m_session.path(), &error, nullptr))
        return true;
    // Empty when the user chose not to save the file another program had changed.
    if (!error.isEmpty())
        emit reported(error);
    return false;
}

bool FileCommands::saveAsFromUser()
{
    m_session.history().recordPendingEdits();
    const QString path
        = WorkflowFileDialog::choose(&m_window, WorkflowFileDialog::Purpose::SaveAs, dialogStart(), m_interactive);
    if (path.isEmpty())
        return false;
    QString error;
    if (saveAs(path, &error, nullptr))
        return true;
    emit reported(error);
    return false;
}

bool FileCommands::settleUnsavedChanges(Leaving leaving)
{
    // Must come before isModified, or an edit not yet recorded could be lost without a question.
    m_session.history().recordPendingEdits();
    if (!m_interactive || !m_session.isModified())
        return true;
    QString question;
    switch (leaving) {
    case Leaving::Close:
        question = tr("Save the changes to \u201c%1\u201d before closing?");
        break;
    case Leaving::Open:
        question = tr("Save the changes to \u201c%1\u201d before opening another workflow?");
        break;
    case Leaving::New:
        question = tr("Save the changes to \u201c%1\u201d before starting a new workflow?");
        break;
    }
    const auto answer = ask(question.arg(m_session.documentName()), tr("If you don't save them, they are lost."),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    // After Save the answer depends on the outcome: for an untitled workflow, cancelling the file
    // dialog gives false and the document stays.
    return answer == QMessageBox::Discard || saveFromUser();
}

void FileCommands::newFromMenu()
{
    if (settleUnsavedChanges(Leaving::New))
        m_session.startNew();
}

void FileCommands::openFromMenu()
{
    m_session.history().recordPendingEdits();
    const QString path
        = WorkflowFileDialog::choose(&m_window, WorkflowFileDialog::Purpose::Open, dialogStart(), m_interactive);
    if (!path.isEmpty())
        openChosenFile(path);
}

void FileCommands::openChosenFile(const QString &path)
{
    // Read and checked whole before the question: a file that cannot be shown is reported at once.
    QString error;
    if (!m_session.canOpen(path, &error)) {
        emit reported(error);
        return;
    }
    if (settleUnsavedChanges(Leaving::Open))
        m_session.open(path, nullptr);
}

void FileCommands::revertFromMenu()
{
    m_session.history().recordPendingEdits();
    // An untitled workflow has no version on disk to go back to.
    if (m_session.path().isEmpty())
        return;
    // Only an explicit Discard goes on. Cancel is the default here, unlike Save in
    // settleUnsavedChanges, because Enter pressed by reflex must not throw changes away. An
    // unmodified workflow is read again without a question.
    if (m_interactive && m_session.isModified()
        && ask(tr("Revert \u201c%1\u201d to the version saved on disk?").arg(m_session.documentName()),
               tr("The changes made since it was saved are lost."), QMessageBox::Discard | QMessageBox::Cancel,
               QMessageBox::Cancel)
            != QMessageBox::Discard)
        return;
    m_session.revert(nullptr);
}
