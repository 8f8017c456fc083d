#include "replay/FileDialogAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

FileDialogAnswer::FileDialogAnswer(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(QDir::current().absoluteFilePath(path))
{
    // One shot at a time, started again before acting: what it does may open a dialog of its own
    // (the question whether to replace a file), whose loop must see the next look.
    m_timer.setSingleShot(true);
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &FileDialogAnswer::look);
    m_timer.start();
}

void FileDialogAnswer::look()
{
    m_timer.start();
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(modal); box && qobject_cast<QFileDialog *>(box->parentWidget())) {
        // "… already exists. Do you want to replace it?": the user typed that name to replace it.
        // Any other message ("File not found") means the dialog did not take the name.
        if (QAbstractButton *yes = box->button(QMessageBox::Yes)) {
            QTest::mouseClick(yes, Qt::LeftButton);
        } else {
            m_refused = true;
            QTest::keyClick(box, Qt::Key_Escape);
        }
        return;
    }
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    if (!dialog)
        return;
    if (m_typed) {
        // Still open after Return (or after its message): the user gives up.
        m_refused = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
    }
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!field)
        return;
    m_typed = true;
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // The whole path arrives at once, as pasted: typed a character at a time, the dialog would go into
    // each folder as its name is completed and take the rest as a name inside it.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, m_path, Qt::NoModifier);
    QTest::keyClick(field, Qt::Key_Return);
}
