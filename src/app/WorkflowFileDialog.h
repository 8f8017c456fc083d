#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The file dialog in which the user chooses a workflow to open or the file to save one as: workflow
// files (*.workflow) offered first, a typed name without a suffix given ".workflow", and replacing an
// existing file confirmed in the dialog.
class WorkflowFileDialog {
    Q_DECLARE_TR_FUNCTIONS(WorkflowFileDialog)
public:
    enum class Purpose { Open, SaveAs };

    // The absolute path chosen, or empty when the user cancelled. The dialog starts in the folder of
    // `start` (a file or a folder). `native` false always uses Qt's own dialog, whose widgets a replay
    // script can reach.
    static QString choose(QWidget *parent, Purpose purpose, const QString &start, bool native);
};
