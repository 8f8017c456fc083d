// What the host does with workflow files it cannot read, and with what it does not know in the ones
// it can: the first are never overwritten, the second is written back as it was.
#include "TestFiles.h"

#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/WorkflowDocument.h"
#include "platform/pipeworksview/ViewLoader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Writes workflow files into a temporary folder, gives them to a document object or to a real
// editor process, and compares what is on disk afterwards. A file that cannot be loaded is tried
// three ways: broken from the start, broken after a good load, and broken when the editor program
// opens it; each time its bytes must come through unchanged. The remaining test goes the other
// way, from load through an edit to a save, and reads the result as plain JSON. The tests share
// only a constant workflow text, so they can run in any order.
class tst_DocumentSafety : public QObject {
    Q_OBJECT

private slots:
    void unreadableDocumentIsNeverOverwritten_data();
    void unreadableDocumentIsNeverOverwritten();
    void documentThatBecameUnreadableIsNotReplaced();
    void editorDoesNotSaveOverAnUnreadableDocument();
    void unknownKeysSurviveAnEditAndASave();
};

namespace {

using testfiles::readFile;
using testfiles::writeFile;

// Must stay loadable: one test needs a successful load of it before it breaks the file. It has no
// parameters key.
const QByteArray kGoodWorkflow = R"({"pipeworks": 1, "actions": [{"action": "pipeworks.disklayout"}]})";

} // namespace

// The rows fail at different depths: no usable JSON at all, JSON of the wrong outer type, another
// version number, then a wrong or missing value inside the actions.
void tst_DocumentSafety::unreadableDocumentIsNeverOverwritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("pipeworks: 1\nactions: []\n");
    // Keeps 32 of the 65 bytes, so the text stops at `[{"a`, inside a key with the list and both
    // objects still open.
    QTest::newRow("cut off in the middle") << kGoodWorkflow.left(kGoodWorkflow.size() / 2);
    QTest::newRow("a list, not an object") << QByteArray("[1, 2, 3]");
    QTest::newRow("another format version") << QByteArray(R"({"pipeworks": 2, "actions": []})");
    QTest::newRow("actions not a list") << QByteArray(R"({"pipeworks": 1, "actions": {"action": "x"}})");
    QTest::newRow("an action without identifier") << QByteArray(R"({"pipeworks": 1, "actions": [{"parameters": {}}]})");
    QTest::newRow("parameters not an object")
        << QByteArray(R"({"pipeworks": 1, "actions": [{"action": "pipeworks.disklayout", "parameters": [1]}]})");
    // The length is given because the first byte is zero: without it the array would end there and
    // repeat the empty file row.
    QTest::newRow("binary bytes") << QByteArray("\x00\xff\xfe{\x01\"", 6);
}

void tst_DocumentSafety::unreadableDocumentIsNeverOverwritten()
{
    QFETCH(QByteArray, content);
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("broken.workflow"));
    QVERIFY(writeFile(path, content));

    pipeworks::WorkflowDocument document;
    QString error;
    QVERIFY(!document.load(path, &error));
    QVERIFY2(error.startsWith(path), qPrintable(error));
    // Whatever is done to the empty document afterwards, the broken file stays as it is.
    document.insertAction(0, QStringLiteral("pipeworks.disklayout"), {});
    QVERIFY(!document.save(&error));
    // Naming the broken file outright must be refused just as the plain save is.
    QVERIFY(!document.saveAs(path, &error));
    // Compared after both attempts, so a save that emptied the file before failing would show
    // here.
    QCOMPARE(readFile(path), content);
}

void tst_DocumentSafety::documentThatBecameUnreadableIsNotReplaced()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("changed.workflow"));
    QVERIFY(writeFile(path, kGoodWorkflow));
    pipeworks::WorkflowDocument document;
    QString error;
    QVERIFY2(document.load(path, &error), qPrintable(error));

    const QByteArray broken("{\"pipeworks\": 1, \"actions\": [");
    QVERIFY(writeFile(path, broken));
    // The document in memory is still the good one, so only a look at the file at save time can
    // make this fail.
    QVERIFY(!document.save(&error));
    QCOMPARE(readFile(path), broken);
}

void tst_DocumentSafety::editorDoesNotSaveOverAnUnreadableDocument()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("broken.workflow"));
    const QString script = directory.filePath(QStringLiteral("save.replay"));
    const QByteArray broken("{\"pipeworks\": 1, \"actions\": [{\"action\": ");
    QVERIFY(writeFile(path, broken));
    QVERIFY(writeFile(script, "click pane 0\nsave\n"));

    QProcess program;
    program.start(
        QStringLiteral(PIPEWORKS_PROGRAM), { QStringLiteral("edit"), path, QStringLiteral("--replay"), script });
    // Gives the program end of file on its standard input, so it cannot sit waiting for some.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished());
    // Not just any failure: a replay whose save is refused ends with 1 in the concurrent editors
    // test.
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().contains(path.toLocal8Bit()));
    QCOMPARE(readFile(path), broken);
}

void tst_DocumentSafety::unknownKeysSurviveAnEditAndASave()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("extended.workflow"));
    // Extra keys sit at four depths: the root, the action's entry, its parameters and a partition.
    QVERIFY(writeFile(path, R"({
        "pipeworks": 1,
        "author": {"name": "Ada", "tags": ["disk", 2, null]},
        "actions": [{
            "action": "pipeworks.disklayout",
            "comment": "kept",
            "parameters": {
                "partitions": [{"fileSystem": 2, "volumeName": "Data", "percentSize": 100.0,
                                "uuid": "0fc63daf-8483", "note": {"by": "Ada"}}],
                "futureOption": {"level": 3.5},
                "confirmErase": false
            }
        }]
    })"));

    pipeworks::WorkflowDocument document;
    QString error;
    QVERIFY2(document.load(path, &error), qPrintable(error));
    {
        // What the editor does: load the action and its view, open it, and on saving bring its
        // parameters up to date.
        const pipeworks::ActionRegistry registry({ QStringLiteral(DISKLAYOUT_ACTIONS_DIR) });
        // Declared before the action, so it is destroyed after it and the view's host is there for
        // the action's whole life.
        QWidget host;
        std::unique_ptr<pipeworks::PWBundleAction> action
            = registry.createAction(document.actionIdentifier(0), document.actionParameters(0), &error);
        QVERIFY2(action, qPrintable(error));
        QVERIFY2(pipeworks::loadActionView(*action, &host, &error), qPrintable(error));
        action->opened();
        action->updateParameters();
        // Keys inside the parameters have been through the action and its view by now; "author"
        // and "comment" were never handed to it.
        document.setActionParameters(0, action->parameters());
        action->closed();
    }
    QVERIFY2(document.save(&error), qPrintable(error));

    QVariant saved;
    QVERIFY2(pipeworks::readJsonValue(path, &saved, &error), qPrintable(error));
    const QVariantMap root = saved.toMap();
    // Compared as a whole, so a null dropped from the tags, leaving two of three items, fails too.
    QCOMPARE(root.value(QStringLiteral("author")),
        QVariant(QVariantMap{ { QStringLiteral("name"), QStringLiteral("Ada") },
            { QStringLiteral("tags"), QVariantList{ QStringLiteral("disk"), 2, QVariant::fromValue(nullptr) } } }));
    const QVariantMap entry = root.value(QStringLiteral("actions")).toList().value(0).toMap();
    QCOMPARE(entry.value(QStringLiteral("comment")).toString(), QStringLiteral("kept"));
    const QVariantMap parameters = entry.value(QStringLiteral("parameters")).toMap();
    QCOMPARE(parameters.value(QStringLiteral("futureOption")).toMap().value(QStringLiteral("level")).toDouble(), 3.5);
    // Compared with a QVariant rather than through toBool(), which would also give false for a
    // missing key.
    QCOMPARE(parameters.value(QStringLiteral("confirmErase")), QVariant(false));
    QCOMPARE(parameters.value(QStringLiteral("partitions")).toList().size(), 1);
    const QVariantMap partition = parameters.value(QStringLiteral("partitions")).toList().value(0).toMap();
    QCOMPARE(partition.value(QStringLiteral("uuid")).toString(), QStringLiteral("0fc63daf-8483"));
    QCOMPARE(
        partition.value(QStringLiteral("note")).toMap().value(QStringLiteral("by")).toString(), QStringLiteral("Ada"));
}

// The QWidget in the last test needs the QApplication that this macro creates in a build with Qt
// Widgets.
QTEST_MAIN(tst_DocumentSafety)
#include "tst_document_safety.moc"
