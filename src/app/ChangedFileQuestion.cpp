/*
 * Builds a modal warning with three buttons and maps the one clicked to a Choice.
 */
#include "app/ChangedFileQuestion.h"

#include <QMessageBox>
#include <QPushButton>

ChangedFileQuestion::Choice ChangedFileQuestion::ask(QWidget *parent, const QString &documentName)
{
    QMessageBox box(QMessageBox::Warning, tr("Pipeworks"),
        tr("\u201c%1\u201d was changed by another program since you opened or saved it.").arg(documentName),
        QMessageBox::NoButton, parent);
    // A document's name may contain characters such as '<', which must not be taken as markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(tr("Overwrite replaces those changes with yours. Reload shows the file as it is now; "
                              "your changes are lost."));
    QPushButton *overwrite = box.addButton(tr("Overwrite"), QMessageBox::DestructiveRole);
    overwrite->setObjectName(QStringLiteral("overwriteButton"));
    QPushButton *reload = box.addButton(tr("Reload"), QMessageBox::ResetRole);
    reload->setObjectName(QStringLiteral("reloadButton"));
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.exec();
    // The clicked button is compared because exec() returns no standard value for custom buttons.
    // Escape or closing the box counts as its Cancel button and so reaches the last return.
    if (box.clickedButton() == overwrite)
        return Choice::Overwrite;
    if (box.clickedButton() == reload)
        return Choice::Reload;
    return Choice::Cancel;
}
