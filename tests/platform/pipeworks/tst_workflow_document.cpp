/*
 * Checks how a workflow document is read from JSON, edited and written back without losing data.
 * Reading is strict about the keys the format defines and keeps the ones it does not know. Saving
 * is tested against real files in a temporary folder: it replaces the file as a whole, refuses to
 * write over a file that cannot be read as a workflow, and keeps the result small enough to be
 * opened again. Most tests compare parsed content rather than text, so layout and key order do not
 * matter to them.
 */
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/WorkflowDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using pipeworks::WorkflowDocument;

namespace {

// An unreadable file and an empty one both give an empty array, so comparing with expected text
// fails in either case.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &text)
{
    // The file is flushed and closed when this object goes out of scope, so a document loaded
    // after the call sees the full text.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Reads with the general JSON reader, independently of WorkflowDocument, so that a test does not
// check the document with its own parser.
QVariant parsed(const QByteArray &text)
{
    QVariant value;
    pipeworks::parseJsonValue(text, "test", &value, nullptr);
    return value;
}

// Holds keys the document class has to carry along: "author" at the top, "comment" and "disabled"
// in the entries and nested values among the parameters. The second action has no parameters at
// all, which is allowed.
const QByteArray documentWithExtras = R"({
  "pipeworks": 1,
  "author": {"name": "Kim", "tags": ["a", "b"]},
  "actions": [
    {"action": "pipeworks.test.append", "comment": "first",
     "parameters": {"key": "k", "value": "v", "share": 33.5, "count": 3, "extra": {"deep": [1, null]}}},
    {"action": "pipeworks.test.append", "disabled": false}
  ]
})";

} // namespace

class TestWorkflowDocument : public QObject {
    Q_OBJECT
private slots:
    void readsActions();
    void roundTripKeepsUnknownKeys();
    void changedParametersKeepTheEntrysOtherKeys();
    void rejectsMalformedDocuments_data();
    void rejectsMalformedDocuments();
    void missingFileIsReported();
    void saveReplacesTheFileAtomically();
    void unreadableDocumentIsNeverOverwritten();
    void fileMadeUnreadableSinceLoadingIsKept();
    void failedSaveAsKeepsTheFileItHad();
    void newDocumentIsSavedToItsPath();
    void whatIsSavedCanBeOpenedAgain();

private:
    // Shared by all tests of the class, so each test uses file names of its own. The folder is
    // deleted together with the test object.
    QTemporaryDir m_dir;
};

void TestWorkflowDocument::readsActions()
{
    WorkflowDocument document;
    QString error;
    QVERIFY2(document.parse(documentWithExtras, "w.workflow", &error), qPrintable(error));
    QCOMPARE(document.actionCount(), 2);
    QCOMPARE(document.actionIdentifier(0), "pipeworks.test.append");
    QCOMPARE(document.actionParameters(0).value("value").toString(), "v");
    QVERIFY(document.actionParameters(1).isEmpty());
    // An index past the end gives an empty text, so callers need no range check before asking.
    QVERIFY(document.actionIdentifier(5).isEmpty());
}

void TestWorkflowDocument::roundTripKeepsUnknownKeys()
{
    const QString path = m_dir.filePath("roundtrip.workflow");
    writeFile(path, documentWithExtras);
    WorkflowDocument document;
    QString error;
    QVERIFY2(document.load(path, &error), qPrintable(error));
    QVERIFY2(document.save(&error), qPrintable(error));
    const QByteArray saved = readFile(path);
    // Same content, numbers keeping their kind (3 stays 3, 33.5 stays 33.5).
    QCOMPARE(pipeworks::JsonWriter::toJson(parsed(saved)), pipeworks::JsonWriter::toJson(parsed(documentWithExtras)));
    // Looks at the raw text, where a whole number turned into 3.0 would show. The space after the
    // colon belongs to the indented layout.
    QVERIFY(saved.contains("\"count\": 3,"));
}

void TestWorkflowDocument::changedParametersKeepTheEntrysOtherKeys()
{
    WorkflowDocument document;
    QVERIFY(document.parse(documentWithExtras, "w.workflow", nullptr));
    // Replaces the whole parameter map, so "value", "count" and the rest are gone, but "comment"
    // beside it stays.
    document.setActionParameters(0, { { "key", "changed" } });
    // Index 5 is beyond the two entries, so the new one goes to the end as entry 2. Removing entry
    // 1 then moves it to 1, where it is looked for below.
    document.insertAction(5, "pipeworks.other", { { "x", 1 } });
    document.removeAction(1);
    const QVariantMap root = parsed(document.toJson()).toMap();
    QCOMPARE(root.value("author").toMap().value("name").toString(), "Kim");
    const QVariantList actions = root.value("actions").toList();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0).toMap().value("comment").toString(), "first");
    QCOMPARE(actions.at(0).toMap().value("parameters").toMap(), (QVariantMap{ { "key", "changed" } }));
    QCOMPARE(actions.at(1).toMap().value("action").toString(), "pipeworks.other");
}

void TestWorkflowDocument::rejectsMalformedDocuments_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault");
    QTest::newRow("not JSON") << QByteArray("{\"pipeworks\": 1,") << "not valid JSON";
    QTest::newRow("a list") << QByteArray("[]") << "a workflow is a JSON object";
    QTest::newRow("no version") << QByteArray(R"({"actions": []})") << "\"pipeworks\" must be 1";
    QTest::newRow("later version") << QByteArray(R"({"pipeworks": 2, "actions": []})") << "\"pipeworks\" must be 1";
    // The text "1" is refused although it could be converted: the version has to be a number.
    QTest::newRow("version as text") << QByteArray(R"({"pipeworks": "1", "actions": []})") << "\"pipeworks\" must be 1";
    QTest::newRow("actions not a list") << QByteArray(R"({"pipeworks": 1, "actions": {}})")
                                        << "\"actions\" must be a list";
    QTest::newRow("action not an object")
        << QByteArray(R"({"pipeworks": 1, "actions": [3]})") << "action 0 is not an object";
    QTest::newRow("action without identifier") << QByteArray(R"({"pipeworks": 1, "actions": [{"parameters": {}}]})")
                                               << "action 0 has no \"action\" identifier";
    QTest::newRow("identifier not a text")
        << QByteArray(R"({"pipeworks": 1, "actions": [{"action": 7}]})") << "action 0 has no \"action\" identifier";
    // Action 0 is valid without parameters, so the message has to name action 1. Positions are
    // counted from 0.
    QTest::newRow("parameters not an object")
        << QByteArray(R"({"pipeworks": 1, "actions": [{"action": "a"}, {"action": "b", "parameters": []}]})")
        << "the \"parameters\" of action 1 are not an object";
}

void TestWorkflowDocument::rejectsMalformedDocuments()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);
    WorkflowDocument document;
    QString error;
    QVERIFY(!document.parse(text, "bad.workflow", &error));
    // The name given to parse() opens the message, so a user can tell which file is at fault.
    QVERIFY2(error.startsWith("bad.workflow: "), qPrintable(error));
    QVERIFY2(error.contains(fault), qPrintable(error));
    QVERIFY(document.readFailed());
    // Nothing is kept of a refused document, not even the valid action 0 of the last row.
    QCOMPARE(document.actionCount(), 0);
}

void TestWorkflowDocument::missingFileIsReported()
{
    WorkflowDocument document;
    QString error;
    const QString path = m_dir.filePath("missing.workflow");
    QVERIFY(!document.load(path, &error));
    QVERIFY2(error.startsWith(path + ": cannot be read"), qPrintable(error));
}

void TestWorkflowDocument::saveReplacesTheFileAtomically()
{
    const QString path = m_dir.filePath("atomic.workflow");
    const QString otherName = m_dir.filePath("atomic-link.workflow");
    writeFile(path, documentWithExtras);
    // A second name for the same file: writing in place would change it, replacing the file does not.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(otherName).constData()), 0);
    WorkflowDocument document;
    QVERIFY(document.load(path, nullptr));
    document.setActionParameters(0, { { "key", "new" } });
    QString error;
    QVERIFY2(document.save(&error), qPrintable(error));
    // The second name still leads to the old content, which shows that save() put a new file under
    // the path instead of writing into the old one.
    QCOMPARE(readFile(otherName), documentWithExtras);
    QVERIFY(readFile(path).contains("\"new\""));
    // Just the two known names are left, so no temporary file with the same beginning stays
    // behind.
    QCOMPARE(QDir(m_dir.path()).entryList({ "atomic*" }, QDir::Files).size(), 2);
}

void TestWorkflowDocument::unreadableDocumentIsNeverOverwritten()
{
    const QString path = m_dir.filePath("broken.workflow");
    const QByteArray broken = "{\"pipeworks\": 1, \"actions\": [";
    writeFile(path, broken);
    WorkflowDocument document;
    QVERIFY(!document.load(path, nullptr));
    // Editing after a failed load does not make the document fit to be saved. Writing it would
    // replace the user's damaged but perhaps repairable file with this one action.
    document.insertAction(0, "pipeworks.test.append", {});
    QString error;
    QVERIFY(!document.save(&error));
    QVERIFY2(error.contains(path), qPrintable(error));
    // Saving under the same path by name is no way round the refusal.
    QVERIFY(!document.saveAs(path, &error));
    QCOMPARE(readFile(path), broken);
}

void TestWorkflowDocument::fileMadeUnreadableSinceLoadingIsKept()
{
    const QString path = m_dir.filePath("changed.workflow");
    writeFile(path, documentWithExtras);
    WorkflowDocument document;
    QVERIFY(document.load(path, nullptr));
    writeFile(path, "not a workflow");
    QString error;
    QVERIFY(!document.save(&error));
    // The loaded document was fine, so this fault can only come from save() reading the file again
    // before replacing it.
    QVERIFY2(error.contains("not valid JSON"), qPrintable(error));
    QCOMPARE(readFile(path), QByteArray("not a workflow"));
}

void TestWorkflowDocument::failedSaveAsKeepsTheFileItHad()
{
    const QString path = m_dir.filePath("kept.workflow");
    writeFile(path, documentWithExtras);
    WorkflowDocument document;
    QVERIFY(document.load(path, nullptr));
    document.setActionParameters(0, { { "key", "saved" } });
    QString error;
    QVERIFY(!document.saveAs(m_dir.filePath("no-such-folder/other.workflow"), &error));
    QVERIFY2(error.contains("no-such-folder"), qPrintable(error));
    // The path changes only if saveAs() succeeds. The edit is kept as well, and the plain save()
    // below writes it to the old file.
    QCOMPARE(document.path(), path);
    QVERIFY2(document.save(&error), qPrintable(error));
    QVERIFY(readFile(path).contains("\"saved\""));
}

void TestWorkflowDocument::whatIsSavedCanBeOpenedAgain()
{
    // Small when compact, but every element of a deep list gets a line of its own when indented:
    // more than a workflow may have.
    QByteArray deep = QByteArray(120, '[') + "0" + QByteArray(",0").repeated(150000) + QByteArray(120, ']');
    // About 300 KB: 150,001 zeros inside 120 nested lists. Indented, each zero takes a line that
    // starts with the indentation of more than 120 levels.
    const QByteArray text = R"({"pipeworks": 1, "deep": )" + deep + R"(, "actions": []})";
    QVERIFY(text.size() < WorkflowDocument::largestDocument);
    QVERIFY(WorkflowDocument().parse(text, "deep.workflow", nullptr));
    const QString path = m_dir.filePath("deep.workflow");
    writeFile(path, text);
    WorkflowDocument document;
    QString error;
    QVERIFY2(document.load(path, &error), qPrintable(error));
    // Makes sure the case is still the intended one: the indented text is over the limit, so
    // save() has to choose a tighter layout to stay within it.
    QVERIFY(document.toJson().size() > WorkflowDocument::largestDocument);
    QVERIFY2(document.save(&error), qPrintable(error));
    QVERIFY(QFileInfo(path).size() <= WorkflowDocument::largestDocument);
    WorkflowDocument reopened;
    QVERIFY2(reopened.load(path, &error), qPrintable(error));
    // Compares the two in the compact layout, which avoids building the huge indented text again.
    QCOMPARE(parsed(reopened.toJson(pipeworks::JsonWriter::Layout::Compact)),
        parsed(document.toJson(pipeworks::JsonWriter::Layout::Compact)));
}

// A path with no file behind it is no failed read, so the first save() creates the file instead of
// refusing.
void TestWorkflowDocument::newDocumentIsSavedToItsPath()
{
    const QString path = m_dir.filePath("new.workflow");
    WorkflowDocument document;
    document.setPath(path);
    document.insertAction(0, "pipeworks.test.append", { { "key", "k" } });
    QString error;
    QVERIFY2(document.save(&error), qPrintable(error));
    WorkflowDocument reread;
    QVERIFY(reread.load(path, &error));
    QCOMPARE(reread.actionCount(), 1);
    QCOMPARE(reread.actionParameters(0).value("key").toString(), "k");
}

QTEST_GUILESS_MAIN(TestWorkflowDocument)
#include "tst_workflow_document.moc"
