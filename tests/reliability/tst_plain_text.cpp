// Names from a workflow or typed by the user show as the characters they are: no label of the view
// reads them as markup.
#include "../action/ActionFixture.h"

#include <QLabel>
#include <QTest>

class tst_PlainText : public QObject {
    Q_OBJECT

private slots:
    void namesShowAsTheirCharacters_data();
    void namesShowAsTheirCharacters();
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
    QCOMPARE(opened->action->nameTextField->text(), name);
    const auto labels = opened->window->findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (QLabel *label : labels)
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));

    // Typed into the second partition's name field, the text is stored and shown as typed.
    opened->action->selectNextPartition();
    typeInto(opened->action->nameTextField, name);
    QCOMPARE(opened->action->currentPartitionList()->at(1)->proposedName(), std::optional<QString>(name));
    QCOMPARE(opened->action->nameTextField->text(), name);
    for (QLabel *label : labels)
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
}

QTEST_MAIN(tst_PlainText)
#include "tst_plain_text.moc"
