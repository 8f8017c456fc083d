/*
 * Runs small workflows of the test action through WorkflowRunner and checks the result, the kind
 * of failure and the error text. documentOf turns parameter maps into a document; run() looks up
 * its actions in the registry, has the given loader build their views and hands the result of one
 * action to the next. Input and result are RunValues, compared mostly as JSON text. A run that
 * fails or is stopped leaves an invalid result, and its message names the action by its index,
 * counted from 0.
 */
#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/WorkflowRunner.h"
#include "platform/pipeworksview/ViewLoader.h"

#include <QTest>

using pipeworks::WorkflowRunner;

namespace {

const QString append = QStringLiteral("pipeworks.test.append");

// One step of the test action for each map, which becomes its parameters. Inserting at the current
// count adds at the end, so the steps run in the order of the list.
pipeworks::WorkflowDocument documentOf(const QList<QVariantMap> &steps)
{
    pipeworks::WorkflowDocument document;
    for (const QVariantMap &step : steps)
        document.insertAction(document.actionCount(), append, step);
    return document;
}

} // namespace

class TestWorkflowRunner : public QObject {
    Q_OBJECT
private slots:
    void chainsResults();
    void actionsReachTheDictionariesOfAnInputReadAsText();
    void runSeesTheViewBuiltFromTheParameters();
    void failingActionStopsTheRun();
    void unknownActionRunsNothing();
    void actionThatNeedsItsViewFailsWithoutAViewLoader();
    void emptyWorkflowReturnsTheInput();
    void runsOpenActions();
    void progressIsHeardAndStopsTheRun();

private:
    const pipeworks::ActionRegistry m_registry{ { PIPEWORKS_TEST_ACTIONS_DIR } };
};

// Each step adds its key to the dictionary it receives: {"x":0} gains "a" from the first and "b"
// from the second. The text element passes through both unchanged. The keys come out sorted, as a
// QVariantMap keeps them.
void TestWorkflowRunner::chainsResults()
{
    WorkflowRunner runner(m_registry, pipeworks::loadViewForRun);
    const pipeworks::RunValue result
        = runner.run(documentOf({ { { "key", "a" }, { "value", "1" } }, { { "key", "b" }, { "value", "2" } } }),
            QVariantList{ QVariantMap{ { "x", 0 } }, "text" });
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::None);
    QCOMPARE(pipeworks::JsonWriter::runValueToJson(result), QByteArray(R"([{"a":"1","b":"2","x":0},"text"])"));
}

void TestWorkflowRunner::actionsReachTheDictionariesOfAnInputReadAsText()
{
    // A plug-in's run sees each dictionary as one, whether it keeps its text or was read as a map.
    pipeworks::RunValue input;
    // The elements try different shapes: a plain dictionary, one with a repeated key, one inside a
    // nested list, and a text. The dictionary with "a" twice comes out with a single "a", the
    // step's "1"; the nested one is left alone, as the action changes the dictionaries of the
    // outer list.
    QVERIFY(pipeworks::parseRunInput(R"([{"x":0},{"a":1,"a":2},[{"y":1}],"text"])", "input", &input, nullptr));
    WorkflowRunner runner(m_registry, pipeworks::loadViewForRun);
    const pipeworks::RunValue result = runner.run(documentOf({ { { "key", "a" }, { "value", "1" } } }), input);
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::None);
    QCOMPARE(
        pipeworks::JsonWriter::runValueToJson(result), QByteArray(R"([{"a":"1","x":0},{"a":"1"},[{"y":1}],"text"])"));
}

void TestWorkflowRunner::runSeesTheViewBuiltFromTheParameters()
{
    WorkflowRunner runner(m_registry, pipeworks::loadViewForRun);
    const pipeworks::RunValue result
        = runner.run(documentOf({ { { "value", "loud" }, { "upperCase", true } } }), QVariantList{ QVariantMap() });
    // No key is given, so the text goes under "note". The capitals show that the upperCase
    // parameter reached the run.
    QCOMPARE(pipeworks::JsonWriter::runValueToJson(result), QByteArray(R"([{"note":"LOUD"}])"));
}

void TestWorkflowRunner::failingActionStopsTheRun()
{
    WorkflowRunner runner(m_registry, pipeworks::loadViewForRun);
    // The first step succeeds and the second fails. The result must still be invalid: what the
    // first step made is not handed out as if the run had finished.
    const pipeworks::RunValue result
        = runner.run(documentOf({ { { "key", "a" } }, { { "failWith", "disk is busy" } }, { { "key", "c" } } }),
            QVariantList{ QVariantMap() });
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::RunFailed);
    QCOMPARE(runner.errorMessage(), "action 1 (pipeworks.test.append): disk is busy");
    QVERIFY(!result.toVariant().isValid());
}

void TestWorkflowRunner::unknownActionRunsNothing()
{
    // This first step would fail with RunFailed if it ran. Getting ActionNotFound for the second
    // shows that the actions are looked up before the first one runs.
    pipeworks::WorkflowDocument document = documentOf({ { { "failWith", "must not run" } } });
    document.insertAction(1, "pipeworks.test.nowhere", {});
    WorkflowRunner runner(m_registry, pipeworks::loadViewForRun);
    runner.run(document, QVariantList());
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::ActionNotFound);
    QVERIFY2(runner.errorMessage().startsWith("action 1 (pipeworks.test.nowhere)"), qPrintable(runner.errorMessage()));
}

void TestWorkflowRunner::actionThatNeedsItsViewFailsWithoutAViewLoader()
{
    // The test bundle names no run library: its run needs its view.
    QVERIFY(!m_registry.runsWithoutView(append));
    // Built without a view loader, as a host without widgets would.
    WorkflowRunner runner(m_registry);
    const pipeworks::RunValue result = runner.run(documentOf({ { { "key", "a" } } }), QVariantList{ QVariantMap() });
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::ViewNotLoaded);
    QCOMPARE(
        runner.errorMessage(), "action 0 (pipeworks.test.append): its run needs its view, which this host cannot load");
    QVERIFY(!result.toVariant().isValid());
}

void TestWorkflowRunner::emptyWorkflowReturnsTheInput()
{
    WorkflowRunner runner(m_registry, pipeworks::loadViewForRun);
    // The input is a bare text and not a list, and comes back as it is.
    QCOMPARE(runner.run(pipeworks::WorkflowDocument(), QVariant("as is")).toVariant(), QVariant("as is"));
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::None);
}

// Runs actions the caller has already created, without a document. The runner gets plain pointers;
// the actions stay owned by this test and have to live until the run is over.
void TestWorkflowRunner::runsOpenActions()
{
    auto first = m_registry.createAction(append, { { "key", "a" } }, nullptr);
    auto second = m_registry.createAction(append, { { "failWith", "stop" } }, nullptr);
    WorkflowRunner runner(m_registry, pipeworks::loadViewForRun);
    // Without views the test action passes its input on unchanged.
    QCOMPARE(runner.runOpenActions({ first.get() }, QVariant(1)).toVariant(), QVariant(1));
    // The first action passes its input on, the second fails as its parameter asks, even without a
    // view.
    runner.runOpenActions({ first.get(), second.get() }, QVariant(1));
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::RunFailed);
}

void TestWorkflowRunner::progressIsHeardAndStopsTheRun()
{
    const auto document = documentOf({ { { "key", "a" } }, { { "key", "b" } } });
    const QVariantList input{ QVariantMap(), QVariantMap(), QVariantMap() };
    // Declared before the runner, whose progress function writes to it by reference.
    QList<QList<qsizetype>> heard;
    WorkflowRunner runner(m_registry, pipeworks::loadViewForRun);
    runner.setProgress([&heard](int action, qsizetype done, qsizetype total) {
        heard << QList<qsizetype>{ action, done, total };
        return true;
    });
    runner.run(document, input);
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::None);
    // Two actions with three elements each give six calls. The function is called before an
    // element is worked on, so the count runs 0, 1, 2 and does not reach the total of 3.
    QCOMPARE(heard.size(), 6);
    QCOMPARE(heard.first(), (QList<qsizetype>{ 0, 0, 3 }));
    QCOMPARE(heard.last(), (QList<qsizetype>{ 1, 2, 3 }));

    // Stopped in the second action's second element: nothing of the run is returned.
    runner.setProgress([](int action, qsizetype done, qsizetype) { return !(action == 1 && done == 1); });
    const pipeworks::RunValue stopped = runner.run(document, input);
    QCOMPARE(runner.failure(), WorkflowRunner::Failure::Stopped);
    QCOMPARE(runner.errorMessage(), "action 1 (pipeworks.test.append): stopped");
    QVERIFY(!stopped.toVariant().isValid());
}

QTEST_MAIN(TestWorkflowRunner)
#include "tst_workflow_runner.moc"
