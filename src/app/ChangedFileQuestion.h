#pragma once

#include <QCoreApplication>

class QWidget;

// Save found the workflow's file changed by another program since it was opened or saved: asks
// whether to overwrite those changes, reload the file as it is now, or leave it (the default). It only
// asks; what is done with the answer is the caller's.
class ChangedFileQuestion {
    Q_DECLARE_TR_FUNCTIONS(ChangedFileQuestion)
public:
    enum class Choice { Overwrite, Reload, Cancel };

    static Choice ask(QWidget *parent, const QString &documentName);
};
