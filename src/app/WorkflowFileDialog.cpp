/*
 * Sets up one modal file dialog for opening or saving, waits for the user and hands the outcome
 * back as an absolute path.
 */
#include "app/WorkflowFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

QString WorkflowFileDialog::choose(QWidget *parent, Purpose purpose, const QString &start, bool native)
{
    const bool saving = purpose == Purpose::SaveAs;
    QFileDialog dialog(parent, saving ? tr("Save Workflow As") : tr("Open Workflow"));
    dialog.setObjectName(QStringLiteral("workflowFileDialog"));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({ tr("Workflows (*.workflow)"), tr("All files (*)") });
    dialog.setDefaultSuffix(QStringLiteral("workflow"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, !native);
    const QFileInfo startInfo(start);
    // A start of "/w/a.workflow" opens "/w" whether or not that file exists, since anything that
    // is not an existing folder counts as a file; an empty start leaves the folder to Qt.
    if (startInfo.isDir()) {
        dialog.setDirectory(startInfo.absoluteFilePath());
    } else if (!start.isEmpty()) {
        // Only the folder: a file selected in Qt's own dialog would be taken over a name typed after it.
        dialog.setDirectory(startInfo.absolutePath());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}
