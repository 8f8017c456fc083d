// Names from a workflow or typed by the user show as the characters they are: no label of the view
// reads them as markup.
#include "../action/ActionFixture.h"
#include "TestFiles.h"

#include "app/EditorWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class tst_PlainText : public QObject {
    Q_OBJECT

private slots:
    void namesShowAsTheirCharacters_data();
    void namesShowAsTheirCharacters();
    void editorMessagesShowWorkflowTextAsItIs();
};

void tst_PlainText::namesShowAsTheirCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("image tag") << QStringLiteral("<img src=x>");
    QTest::newRow("bold markup") << QStringLiteral("<b>bold</b>");
    QTest::newRow("entity") << QStringLiteral("&lt;x&gt; &amp;");
    QTest::newRow("link") << QStringLiteral("<a href=\"file:///etc/passwd\">open</a>");
}

void tst_PlainText::namesShowAsTheirCharacters()
{
    QFETCH(QString, name);
    auto opened = openAction(
        withPartitions({ partitionEntry(2, name, 50.0f), partitionEntry(5, QStringLiteral("Other"), 50.0f) }));
    QVERIFY(opened);
    QCOMPARE(opened->action->inspector().controls().nameTextField->text(), name);
    const auto labels = opened->window->findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (QLabel *label : labels)
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));

    // Typed into the second partition's name field, the text is stored and shown as typed.
    opened->action->layoutEditor().selectNextPartition();
    typeInto(opened->action->inspector().controls().nameTextField, name);
    QCOMPARE(opened->action->currentPartitionList()->at(1)->proposedName(), std::optional<QString>(name));
    QCOMPARE(opened->action->inspector().controls().nameTextField->text(), name);
    for (QLabel *label : labels)
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
}

void tst_PlainText::editorMessagesShowWorkflowTextAsItIs()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("markup.workflow"));
    QVERIFY(testfiles::writeFile(path, R"({"pipeworks": 1, "actions": [{"action": "<img src=x>"}]})"));
    const pipeworks::ActionRegistry registry;
    EditorWindow window(registry, true);

    // The window reports the unknown action in a message box; look at it while it is shown.
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            text = box->text();
            box->accept();
        }
    });
    QString error;
    QVERIFY(!window.openWorkflow(path, &error));
    QVERIFY2(text.contains(QStringLiteral("<img src=x>")), qPrintable(text));
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(tst_PlainText)
#include "tst_plain_text.moc"
