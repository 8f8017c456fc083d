/*
 * Drives an EditorWindow through whole runs and checks what its results pane shows, and checks
 * JsonTreeModel alone with values built in memory. The tree tests make the same JSON in several
 * forms (plain variants, a list or a dictionary kept as text) and compare the model's rows as flat
 * "name = value" texts. The run tests get a window on a one-action workflow, choose the input in
 * the pane, trigger runAction and then read the pane. They count on the trigger returning only
 * when the run has ended, so whatever has to happen during a run is put on a timer beforehand.
 */
#include "app/EditorWindow.h"
#include "app/JsonTreeModel.h"
#include "app/ResultsPane.h"
#include "platform/deskbase/Dictionary.h"
#include "platform/deskbase/JsonListText.h"
#include "platform/pipeworks/JsonReader.h"
#include "replay/FileDialogAnswer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

// Run from the window: the input chosen there, the results tree, progress and Stop.
class tst_EditorRun : public QObject {
    Q_OBJECT
private slots:
    void treeListsEveryWarningFirst();
    void treeTakesListsInEveryForm_data();
    void treeTakesListsInEveryForm();
    void treeRowsAreMadeWhenShown();
    void treeTopRowsOfKeptDictionariesHaveRowsAsTheyHoldMembers();
    void runTakesTheInputChosen_data();
    void runTakesTheInputChosen();
    void savedResultGetsTheJsonSuffix_data();
    void savedResultGetsTheJsonSuffix();
    void stopEndsALongRun();
    void closingDuringARunStopsItFirst();

private:
    // Gives a shown window whose single action adds "k": "v" to each dictionary and is set to take
    // the given milliseconds for each. Null when the file can't be written or opened, so callers
    // check it before use.
    std::unique_ptr<EditorWindow> window(int millisecondsEach);
    // One test object serves all the slots, so files written here stay from one test to the next
    // until the object goes.
    QTemporaryDir m_dir;
    // Made with the directory of the test actions, since the workflow that window() writes names
    // pipeworks.test.append.
    const pipeworks::ActionRegistry m_registry{ { PIPEWORKS_TEST_ACTIONS_DIR } };
};

namespace {

// Reads one level only, columns 0 and 1 of each child of `parent`; deeper rows need a call with
// their own index. An invalid parent gives the top rows.
QStringList rows(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts << model.index(row, 0, parent).data().toString() + QStringLiteral(" = ")
                + model.index(row, 1, parent).data().toString();
    return texts;
}

// Objects become QVariantMaps, which sort by key, so the rows expected below are in key order and
// not in the order of the text. Text that isn't JSON gives an invalid variant, with no error.
QVariant json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

// The list that `text` (one JSON array) is, kept as its text.
QVariant listKeptAsText(const QByteArray &text)
{
    deskbase::Dictionary::BufferRef buffer(new deskbase::Dictionary::Buffer);
    buffer->bytes = text;
    // The list covers the whole buffer, its brackets included.
    return QVariant::fromValue(deskbase::JsonListText(buffer, 0, uint32_t(text.size())));
}

// The dictionary that `text` (one JSON object) is, as the run's reader keeps it.
deskbase::Dictionary dictionaryKeptAsText(const QByteArray &text)
{
    pipeworks::RunValue value;
    QString error;
    // The reader is given a list, so the object is wrapped in one and taken out again as element
    // 0. A helper that returns a value can't use QVERIFY, hence qFatal on a bad text.
    if (!pipeworks::parseRunInput("[" + text + "]", QStringLiteral("test"), &value, &error) || !value.dictionaryAt(0))
        qFatal("not read: %s", qPrintable(error));
    // Returned by value, because `value` ends with this function.
    return *value.dictionaryAt(0);
}

} // namespace

std::unique_ptr<EditorWindow> tst_EditorRun::window(int millisecondsEach)
{
    const QString path = m_dir.filePath(QStringLiteral("append.workflow"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(QStringLiteral(R"({"pipeworks": 1, "actions": [{"action": "pipeworks.test.append",
        "parameters": {"key": "k", "value": "v", "millisecondsEach": %1}}]})")
                   .arg(millisecondsEach)
                   .toUtf8());
    // Closed before the window opens the same path, so that all of the text is on disk by then.
    file.close();
    // With false the window takes up no remembered size or folds, so tests don't depend on what an
    // earlier window stored.
    auto opened = std::make_unique<EditorWindow>(m_registry, false);
    if (!opened->openWorkflow(path, nullptr))
        return nullptr;
    // The tests ask child widgets whether they are visible, which is true only while the window
    // itself is shown.
    opened->show();
    QApplication::setActiveWindow(opened.get());
    return opened;
}

void tst_EditorRun::treeListsEveryWarningFirst()
{
    JsonTreeModel model;
    model.setValue(
        json(R"([{"size": 0.5, "partitionScript": {"sfdisk": "label: gpt\nstart=1MiB", "warnings": ["Too small."]}},
        {"warnings": ["<b>not bold</b>"], "empty": []}])"));
    QVERIFY(model.hasWarnings());
    // The warnings take row 0 and push the elements down by one: element [0] is at row 1 and
    // element [1] at row 2.
    QCOMPARE(rows(model), (QStringList{ "Warnings = 2 warnings", "[0] = 2 members", "[1] = 2 members" }));
    // Each warning is named by the path to its list, and markup in it stays plain text.
    QCOMPARE(rows(model, model.index(0, 0)),
        (QStringList{ "[0].partitionScript.warnings = Too small.", "[1].warnings = <b>not bold</b>" }));
    // partitionScript sorts before size, so it is row 0 of element [0].
    const QModelIndex script = model.index(0, 0, model.index(1, 0));
    // A text of several lines shows its first line and an ellipsis in its own row.
    QCOMPARE(rows(model, script), (QStringList{ "sfdisk = label: gpt \u2026", "warnings = 1 element" }));
    // A text of several lines has a row for each; an empty list has none.
    QCOMPARE(rows(model, model.index(0, 0, script)), (QStringList{ "1 = label: gpt", "2 = start=1MiB" }));
    QCOMPARE(rows(model, model.index(1, 0)), (QStringList{ "partitionScript = 2 members", "size = 0.5" }));
    QCOMPARE(rows(model, model.index(2, 0)), (QStringList{ "empty = 0 elements", "warnings = 1 element" }));
    QVERIFY(!model.hasChildren(model.index(0, 0, model.index(2, 0))));

    // Many warnings: the first ones, and how many more there were.
    QVariantList many;
    // Five more than the model lists, one in each element, so the rows are mostWarnings warnings
    // and a last one that counts the other 5.
    for (int i = 0; i < JsonTreeModel::mostWarnings + 5; ++i)
        many << QVariantMap{ { "warnings", QVariantList{ QStringLiteral("w%1").arg(i) } } };
    model.setValue(many);
    QCOMPARE(model.rowCount(model.index(0, 0)), JsonTreeModel::mostWarnings + 1);
    QCOMPARE(model.index(JsonTreeModel::mostWarnings, 1, model.index(0, 0)).data().toString(),
        QStringLiteral("\u2026 and 5 more"));

    // No warnings: the value itself; a plain value is one row.
    model.setValue(QVariant(QStringLiteral("as is")));
    // The value before this one had warnings, so this also shows that setValue starts afresh.
    QVERIFY(!model.hasWarnings());
    QCOMPARE(rows(model), QStringList{ "Result = as is" });
}

void tst_EditorRun::treeTakesListsInEveryForm_data()
{
    // Test data must have the column's exact type, so each row below passes a QVariant and not the
    // map or dictionary inside it.
    QTest::addColumn<QVariant>("disk");
    QTest::addColumn<QString>("warning");
    const QString inUse = QStringLiteral("/dev/vda is in use.");
    const auto map = [](const QVariant &warnings) {
        return QVariant(QVariantMap{ { "disk", "/dev/vda" }, { "warnings", warnings } });
    };
    deskbase::Dictionary joined = dictionaryKeptAsText(R"({"disk":"/dev/vda"})");
    // Leaves a dictionary with one member read from text and one inserted as a QStringList; the
    // model has to show both.
    joined.insert(QStringLiteral("warnings"), QStringList{ inUse });

    QTest::newRow("list of values") << map(QVariantList{ inUse }) << inUse;
    QTest::newRow("list of texts") << map(QStringList{ inUse }) << inUse;
    QTest::newRow("empty list of texts") << map(QStringList()) << QString();
    QTest::newRow("list kept as text") << map(listKeptAsText(R"(["/dev/vda is in use."])")) << inUse;
    QTest::newRow("empty list kept as text") << map(QVariant::fromValue(deskbase::JsonListText())) << QString();
    QTest::newRow("dictionary kept as text")
        << QVariant::fromValue(dictionaryKeptAsText(R"({"disk":"/dev/vda","warnings":["/dev/vda is in use."]})"))
        << inUse;
    QTest::newRow("dictionary kept as text, list of texts added") << QVariant::fromValue(joined) << inUse;
}

void tst_EditorRun::treeTakesListsInEveryForm()
{
    QFETCH(QVariant, disk);
    QFETCH(QString, warning);
    JsonTreeModel model;
    model.setValue(QVariantList{ disk });
    // Without a warning there is no Warnings row, so the element is at row 0 instead of 1.
    const QModelIndex diskRow = model.index(warning.isEmpty() ? 0 : 1, 0);
    if (warning.isEmpty()) {
        QVERIFY(!model.hasWarnings());
        QCOMPARE(rows(model), QStringList{ "[0] = 2 members" });
        QCOMPARE(rows(model, diskRow), (QStringList{ "disk = /dev/vda", "warnings = 0 elements" }));
        QVERIFY(!model.hasChildren(model.index(1, 0, diskRow)));
        return;
    }
    QVERIFY(model.hasWarnings());
    QCOMPARE(rows(model), (QStringList{ "Warnings = 1 warning", "[0] = 2 members" }));
    QCOMPARE(rows(model, model.index(0, 0)), QStringList{ "[0].warnings = " + warning });
    QCOMPARE(rows(model, diskRow), (QStringList{ "disk = /dev/vda", "warnings = 1 element" }));
    QCOMPARE(rows(model, model.index(1, 0, diskRow)), QStringList{ "[0] = " + warning });
}

void tst_EditorRun::treeRowsAreMadeWhenShown()
{
    // A large result costs what is shown: opening it makes its rows, not the rows of all below.
    QVariantList large;
    for (int i = 0; i < 200000; ++i)
        large << QVariantMap{ { "n", i }, { "inner", QVariantMap{ { "deep", QVariantList{ 1, 2, 3 } } } } };
    JsonTreeModel model;
    model.setValue(large);
    QCOMPARE(model.rowCount(), 200000);
    // Only the last element is opened. It is at row 199999 because nothing here has warnings to
    // shift it.
    QCOMPARE(rows(model, model.index(199999, 0)), (QStringList{ "inner = 1 member", "n = 199999" }));
}

void tst_EditorRun::treeTopRowsOfKeptDictionariesHaveRowsAsTheyHoldMembers()
{
    // Asked before the view reads the elements, as it asks of every top row it lays out.
    deskbase::Dictionary added = dictionaryKeptAsText("{}");
    // The text this dictionary was read from is empty, yet it now holds a member, so the text
    // alone can't tell whether it has rows.
    added.insert(QStringLiteral("size"), 1);
    JsonTreeModel model;
    model.setValue(QVariantList{ QVariant::fromValue(dictionaryKeptAsText("{}")),
        QVariant::fromValue(dictionaryKeptAsText(R"({"n":1})")), QVariant::fromValue(added), 7 });
    const QList<bool> hasRows{ false, true, true, false };
    // This loop must stay ahead of the rows() calls, which read the elements and would hide a
    // wrong early answer.
    for (int row = 0; row < hasRows.size(); ++row)
        QCOMPARE(model.hasChildren(model.index(row, 0)), hasRows[row]);
    QCOMPARE(rows(model), (QStringList{ "[0] = 0 members", "[1] = 1 member", "[2] = 1 member", "[3] = 7" }));
    QCOMPARE(rows(model, model.index(2, 0)), QStringList{ "size = 1" });
}

void tst_EditorRun::runTakesTheInputChosen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstRow");
    // An empty fault means the run is to succeed and firstRow is checked; otherwise the status
    // must contain this text and the tree stay empty.
    QTest::addColumn<QString>("fault");
    const QString inputFile = m_dir.filePath(QStringLiteral("input.json"));
    QFile file(inputFile);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"([{"from": "file"}, 7])");
    // With no input the action still gets one dictionary to work on, which ends up with "k" alone.
    // The inputs below start with a dictionary of one member, so "k" makes it two.
    QTest::newRow("none") << int(ResultsPane::InputKind::None) << QString() << "[0] = 1 member" << QString();
    QTest::newRow("file") << int(ResultsPane::InputKind::File) << inputFile << "[0] = 2 members" << QString();
    QTest::newRow("typed") << int(ResultsPane::InputKind::Text) << R"([{"typed": true}, {}, {}])"
                           << "[0] = 2 members" << QString();
    QTest::newRow("typed, not JSON") << int(ResultsPane::InputKind::Text) << "[{" << QString() << "not valid JSON";
    QTest::newRow("no file chosen") << int(ResultsPane::InputKind::File) << QString() << QString() << "Choose";
}

void tst_EditorRun::runTakesTheInputChosen()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, firstRow);
    QFETCH(QString, fault);
    const auto opened = window(0);
    QVERIFY(opened);
    ResultsPane *pane = opened->resultsPane();
    pane->setInputKind(static_cast<ResultsPane::InputKind>(kind));
    if (kind == int(ResultsPane::InputKind::File))
        pane->setInputFile(text);
    else
        pane->setInputText(text);
    // Returns when the run is over, so the status and the rows can be read at once.
    opened->findChild<QAction *>(QStringLiteral("runAction"))->trigger();

    auto *status = pane->findChild<QLabel *>(QStringLiteral("runStatus"));
    const QStringList shown = rows(*pane->tree()->model());
    if (!fault.isEmpty()) {
        QVERIFY2(status->isVisible() && status->text().contains(fault), qPrintable(status->text()));
        QVERIFY(shown.isEmpty());
        return;
    }
    QVERIFY(!status->isVisible());
    QCOMPARE(shown.value(0), firstRow);
    // The JSON is one click away, the same the run gave.
    auto *tabs = pane->findChild<QTabWidget *>(QStringLiteral("resultsTabs"));
    tabs->setCurrentIndex(1);
    const QString raw = pane->findChild<QPlainTextEdit *>(QStringLiteral("results"))->toPlainText();
    QVERIFY2(raw.contains(QStringLiteral("\"k\": \"v\"")), qPrintable(raw));
    // The pane's text must match the result byte for byte, not just hold the same values.
    QCOMPARE(raw.toUtf8(), pane->resultJson());
}

void tst_EditorRun::savedResultGetsTheJsonSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // Only a name without a suffix gets ".json"; any suffix typed is kept, ".txt" too.
    QTest::newRow("no suffix") << "result"
                               << "result.json";
    QTest::newRow("json") << "kept.json"
                          << "kept.json";
    QTest::newRow("another suffix") << "result.txt"
                                    << "result.txt";
}

void tst_EditorRun::savedResultGetsTheJsonSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const auto opened = window(0);
    QVERIFY(opened);
    opened->findChild<QAction *>(QStringLiteral("runAction"))->trigger();
    ResultsPane *pane = opened->resultsPane();
    // Has to exist before the click, which asks for the file name; answered() then shows that it
    // was asked.
    FileDialogAnswer answer(m_dir.filePath(typed));
    QTest::mouseClick(pane->findChild<QPushButton *>(QStringLiteral("saveJson")), Qt::LeftButton);
    QVERIFY(answer.answered());
    QFile file(m_dir.filePath(written));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    QCOMPARE(file.readAll(), pane->resultJson());
}

void tst_EditorRun::stopEndsALongRun()
{
    // 100 dictionaries at 20 ms each: two seconds, stopped after about half of one.
    const auto opened = window(20);
    QVERIFY(opened);
    opened->resultsPane()->setInputKind(ResultsPane::InputKind::Text);
    opened->resultsPane()->setInputText(QStringLiteral("[") + QStringList(100, QStringLiteral("{}")).join(',') + "]");
    auto *toolBar = opened->findChild<QToolBar *>(QStringLiteral("runToolBar"));
    QAction *stop = opened->findChild<QAction *>(QStringLiteral("stopAction"));
    QVERIFY(!stop->isEnabled());
    QString progressShown;
    // Stays -1 if the timer never fires, which the comparison with 1 below would catch.
    int actionsWhileRunning = -1;
    // Set before the run because trigger() doesn't return until the run ends; the timer fires from
    // the events handled meanwhile. At 600 ms no more than 30 of the 100 dictionaries can be done.
    QTimer::singleShot(600, this, [&] {
        auto *bar = opened->findChild<QProgressBar *>(QStringLiteral("runProgress"));
        progressShown = bar->isVisible() ? bar->text() : QString();
        // Nothing but Stop takes a click while the run goes on.
        auto *remove = opened->findChild<QToolButton *>(QStringLiteral("removeAction"));
        // The workflow has one action, so a click that got through would bring the count down to
        // 0.
        if (remove)
            QTest::mouseClick(remove, Qt::LeftButton);
        actionsWhileRunning = opened->actionCount();
        // A real click on the tool bar's button, not stop->trigger(), so that it has to pass
        // whatever holds back the other clicks.
        QTest::mouseClick(toolBar->widgetForAction(stop), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    QAction *run = opened->findChild<QAction *>(QStringLiteral("runAction"));
    run->trigger();
    // A full run would take at least 2000 ms, so ending below 1500 shows that Stop cut it short.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(progressShown.contains(QStringLiteral(" of 100 dictionaries")), qPrintable(progressShown));
    QCOMPARE(actionsWhileRunning, 1);
    auto *status = opened->resultsPane()->findChild<QLabel *>(QStringLiteral("runStatus"));
    QVERIFY2(status->text().contains(QStringLiteral("stopped")), qPrintable(status->text()));
    // A stopped run leaves no partial result behind.
    QVERIFY(opened->resultsPane()->resultJson().isEmpty());
    QVERIFY(!opened->findChild<QProgressBar *>(QStringLiteral("runProgress"))->isVisible());
    QVERIFY(run->isEnabled() && !stop->isEnabled());
    QVERIFY(opened->centralWidget()->isEnabled());
}

void tst_EditorRun::closingDuringARunStopsItFirst()
{
    const auto opened = window(20);
    QVERIFY(opened);
    opened->resultsPane()->setInputKind(ResultsPane::InputKind::Text);
    opened->resultsPane()->setInputText(QStringLiteral("[") + QStringList(100, QStringLiteral("{}")).join(',') + "]");
    bool closedAtOnce = true;
    // Fires inside trigger() below, while the locals it refers to still exist. close() is expected
    // to return false here: the run is still on the stack and has to end before the window may go.
    QTimer::singleShot(500, this, [&] { closedAtOnce = opened->close(); });
    QElapsedTimer clock;
    clock.start();
    opened->findChild<QAction *>(QStringLiteral("runAction"))->trigger();
    QVERIFY(clock.elapsed() < 1500);
    QVERIFY(!closedAtOnce);
    // The window closes by itself some time after the run has stopped, with no second close() from
    // the test, so this waits for it.
    QTRY_VERIFY(!opened->isVisible());
}

QTEST_MAIN(tst_EditorRun)
#include "tst_editor_run.moc"
