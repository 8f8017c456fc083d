/*
 * Drives a DiskLayoutAction through the fixture helpers and checks what the plan, the layout
 * editor and the parameters hold after each step. Opening turns the stored partition entries into
 * a live list of records; updateParameters() copies that list back, and a run puts a summary of it
 * into the dictionaries of its input. Parameters and live list are thus two separate states, and
 * several tests change one to see that the other stays as it was. openAction() yields an action
 * that is already open with its view, while tests using createAction() call opened() themselves.
 * Each test builds its own action, so none depends on another having run.
 */
#include "ActionFixture.h"

#include "platform/deskbase/Value.h"

#include <QTest>

// Lets QTest carry QList<float> as a column type; addColumn and QFETCH for the shares depend on
// the type being known to Qt's meta-type system.
Q_DECLARE_METATYPE(QList<float>)

// Opening from the "partitions" parameter, writing it back, closing, and the run's summary.
class TestActionLifecycle : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs this with the test of the same name without _data and runs that test once per
    // row. The menu item expected is the partition count less one, capped at the last of 16 items:
    // 1 partition gives 0, 3 give 2, 20 give 15.
    void openedBuildsThePlanFromTheParameter_data()
    {
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<float>>("shares");
        QTest::addColumn<int>("menuItem");

        QTest::newRow("no partitions parameter: one untitled partition")
            << QVariantMap() << QStringList{ "Untitled 1" } << QList<float>{ 100.0f } << 0;
        QTest::newRow("empty list: as if missing")
            << withPartitions({}) << QStringList{ "Untitled 1" } << QList<float>{ 100.0f } << 0;
        // A value of the wrong type must not fail or give an empty plan; it falls back to the same
        // single partition as a missing key.
        QTest::newRow("a text instead of a list: as if missing")
            << QVariantMap{ { "partitions", "three" } } << QStringList{ "Untitled 1" } << QList<float>{ 100.0f } << 0;
        QTest::newRow("a dictionary instead of a list: as if missing")
            << QVariantMap{ { "partitions", QVariant(partitionEntry(2, "Lone", 100.0f)) } }
            << QStringList{ "Untitled 1" } << QList<float>{ 100.0f } << 0;
        // The third entry has an empty name and type -1, and is expected to come out named
        // "freeSpace". Its position and its 20 percent stay as given.
        QTest::newRow("three entries in their order") << withPartitions(
            { partitionEntry(2, "System", 50.0f), partitionEntry(5, "Shared", 30.0f), partitionEntry(-1, "", 20.0f) })
                                                      << QStringList{ "System", "Shared", "freeSpace" }
                                                      << QList<float>{ 50.0f, 30.0f, 20.0f } << 2;

        // Twenty shares of 5 add up to 100, so the row tests only the count, which exceeds the 16
        // menu items.
        QVariantList twenty;
        QStringList twentyNames;
        QList<float> twentyShares;
        for (int i = 1; i <= 20; ++i) {
            twenty.append(partitionEntry(2, QStringLiteral("P%1").arg(i), 5.0f));
            twentyNames.append(QStringLiteral("P%1").arg(i));
            twentyShares.append(5.0f);
        }
        // The menu cannot show 20, so it stops at index 15, yet the plan itself must not be cut to
        // 16 entries.
        QTest::newRow("twenty entries: all kept, the menu on its last item")
            << withPartitions(twenty) << twentyNames << twentyShares << 15;
    }

    void openedBuildsThePlanFromTheParameter()
    {
        QFETCH(QVariantMap, parameters);
        QFETCH(QStringList, names);
        QFETCH(QList<float>, shares);
        QFETCH(int, menuItem);

        // QVERIFY returns from the test when opening failed, so the dereferences below are reached
        // only with a valid object.
        auto opened = openAction(parameters);
        QVERIFY(opened);
        QStringList actualNames;
        for (const auto &record : *opened->action->currentPartitionList())
            actualNames.append(record->volumeName());
        QCOMPARE(actualNames, names);
        QCOMPARE(sharesOf(*opened->action), shares);
        QCOMPARE(opened->action->inspector().controls().volumeSchemeMenu->indexOfSelectedItem(), menuItem);
        // The number of items is fixed and does not grow with the plan, even for the row with
        // twenty partitions.
        QCOMPARE(opened->action->inspector().controls().volumeSchemeMenu->numberOfItems(), 16);
        // Selection is checked twice: as the index found through the action, and as the flag on
        // the first record itself.
        QCOMPARE(selectedIndex(*opened->action), 0);
        QVERIFY(opened->action->currentPartitionList()->front()->selected());
        QCOMPARE(opened->action->layoutEditor().maxPartitionSize(), 100.0);
        QCOMPARE(opened->action->layoutEditor().splitVolumeView()->delegate(),
            &opened->action->layoutEditor().splitDelegate());
        QVERIFY(opened->action->layoutEditor().splitVolumeView()->isPaneSplitter());
        // The split view's own layout passes spare the panes at the minimum height.
        QCOMPARE(opened->action->layoutEditor().splitVolumeView()->protectedPaneHeight(), 20.0f);
    }

    void theDefaultPartitionIsJournaledAndWholeDisk()
    {
        auto opened = openAction();
        QVERIFY(opened);
        const auto &record = opened->action->currentPartitionList()->front();
        QCOMPARE(record->fileSystem(), 2);
        QCOMPARE(record->percentOfTotal(), 100.0f);
        QVERIFY(!record->locked());
        QCOMPARE(record->absoluteSize(), 0.0);
    }

    void planBuildersLeaveNoPartitionSelected_data()
    {
        QTest::addColumn<bool>("fromEntries");
        QTest::newRow("from partition entries") << true;
        QTest::newRow("equal partitions") << false;
    }

    void planBuildersLeaveNoPartitionSelected()
    {
        QFETCH(bool, fromEntries);
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 60.0f), partitionEntry(2, "B", 40.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Kept from before the rebuild so that the checks below can show that the builders put a
        // new list in place instead of refilling the old one.
        const PartitionListRef previous = action.currentPartitionList();
        // Guards the later check: without a selection to begin with, finding none after the
        // builder would prove nothing.
        QVERIFY(action.selectedPartition());

        if (fromEntries)
            action.createPartitionsFromArray({ partitionEntry(5, "C", 25.0f), partitionEntry(-1, "", 75.0f) });
        else
            action.createEqualPartitions(3);

        QVERIFY(!action.selectedPartition());
        QVERIFY(action.currentPartitionList() != previous);
        for (const auto &record : *action.currentPartitionList())
            QVERIFY(!record->selected());
        // The size controller keeps the previous plan until the layout is rebuilt.
        QCOMPARE(action.partitionSizeController()->currentPartitionList(), previous);

        // Completes what the builders leave open: it selects the first partition and hands the new
        // list to the size controller. Code that calls a builder needs this step before it relies
        // on either.
        action.layoutEditor().displaySchemeForPartitions();
        QCOMPARE(selectedIndex(action), 0);
        QCOMPARE(action.partitionSizeController()->currentPartitionList(), action.currentPartitionList());
    }

    void updateParametersWritesThePlanBack()
    {
        // The last entry is already named "freeSpace", because opening replaces an empty name with
        // that text and the written list would then differ from the one given.
        const QVariantList entries{ partitionEntry(2, "System", 50.0f, false, 2.5),
            partitionEntry(5, "Shared", 30.0f, true), partitionEntry(-1, "freeSpace", 20.0f) };
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        // With the key removed, the final comparison can succeed only if updateParameters() wrote
        // the list from the live plan, not because the old value was still there.
        QVariantMap withoutPlan = opened->action->parameters();
        withoutPlan.remove("partitions");
        opened->action->setParameters(withoutPlan);
        opened->action->updateParameters();
        QCOMPARE(opened->action->parameters().value("partitions").toList(), entries);
    }

    void updateParametersWritesTheDefaultPlan()
    {
        auto opened = openAction();
        QVERIFY(opened);
        opened->action->updateParameters();
        const QVariantList stored = opened->action->parameters().value("partitions").toList();
        QCOMPARE(stored, QVariantList{ partitionEntry(2, "Untitled 1", 100.0f) });
    }

    void editsReachTheParametersOnlyThroughUpdateParameters()
    {
        const QVariantList entries{ partitionEntry(2, "A", 50.0f), partitionEntry(2, "B", 50.0f) };
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        // Changes the record in the live list only; the stored entries must still equal the
        // originals, since nothing has asked for a write.
        opened->action->currentPartitionList()->front()->setFileSystem(5);
        QCOMPARE(opened->action->parameters().value("partitions").toList(), entries);

        // A run reads the live list, not the parameters, so its summary already shows file system
        // 5 while the stored entry still says 2.
        const QVariantList result
            = opened->action->runWithInputFromActionError(QVariantList{ QVariantMap() }, nullptr, nullptr)
                  .toVariant()
                  .toList();
        const QVariantList summarised
            = result.front().toMap().value("partitionInfo").toMap().value("partitions").toList();
        QCOMPARE(summarised.front().toMap().value("fileSystem").toInt(), 5);
    }

    void closedLetsGoOfThePlan()
    {
        const QVariantList entries{ partitionEntry(2, "A", 60.0f), partitionEntry(2, "B", 40.0f) };
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        // An edit that is never written back. If closing or the later updateParameters() stored
        // it, the first share would read 10 instead of 60.
        opened->action->currentPartitionList()->front()->setPercentOfTotal(10.0f);
        opened->action->closed();
        QVERIFY(!opened->action->currentPartitionList());
        QVERIFY(!opened->action->selectedPartition());
        QVERIFY(!opened->action->layoutEditor().splitVolumeView()->delegate());

        // With no plan left, updateParameters() must leave the stored entries alone; writing an
        // empty list here would lose the user's layout.
        opened->action->updateParameters();
        QCOMPARE(opened->action->parameters().value("partitions").toList(), entries);

        // Running after closing is allowed and still adds a summary, with a count of 0 and an
        // empty list.
        const QVariantList result
            = opened->action->runWithInputFromActionError(QVariantList{ QVariantMap() }, nullptr, nullptr)
                  .toVariant()
                  .toList();
        const QVariantMap summary = result.front().toMap().value("partitionInfo").toMap();
        QCOMPARE(summary.value("numberOfPartitions").toInt(), 0);
        QCOMPARE(summary.value("partitions").toList(), QVariantList());
    }

    void openedAfterClosedStartsAfresh()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 60.0f), partitionEntry(2, "B", 40.0f) }));
        QVERIFY(opened);
        opened->action->closed();
        // The plan is built again from the parameters, which closing left in place, and the
        // selection returns to the first partition.
        opened->action->opened();
        QCOMPARE(sharesOf(*opened->action), (QList<float>{ 60.0f, 40.0f }));
        QCOMPARE(selectedIndex(*opened->action), 0);
    }

    void theViewOutlivingTheActionCallsNothing()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 50.0f), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        // QPointer turns null if the widget is destroyed, so the last check shows that the view
        // really outlived the action.
        QPointer<deskframe::SplitView> splitView = opened->action->layoutEditor().splitVolumeView();
        QWidget *pane = splitView->subviews().at(1);
        opened->action.reset();

        QVERIFY(!splitView->delegate());
        // Mouse and key events on a pane would reach the delegate if the view still pointed at the
        // destroyed action, so the test passes by getting through both.
        QTest::mouseClick(pane, Qt::LeftButton, {}, pane->rect().center());
        QTest::keyClick(pane, Qt::Key_Tab);
        QVERIFY(splitView);
    }

    void runStoresOneSummaryInEveryDictionary()
    {
        auto opened = openAction({ { "confirmErase", false }, { "specifyTarget", true }, { "targetVolume", "Backup" },
            { "partitions", QVariantList{ partitionEntry(2, "A", 75.0f), partitionEntry(-1, "", 25.0f) } } });
        QVERIFY(opened);
        // Covers three cases in one list: a dictionary whose old "partitionInfo" must be replaced,
        // one without the key, and an element that is no dictionary and passes through unchanged.
        const QVariantList input{ QVariantMap{ { "disk", "first" }, { "partitionInfo", "stale" } },
            QVariantMap{ { "disk", "second" } }, QStringLiteral("just a text") };

        const QVariant result = opened->action->runWithInputFromActionError(input, nullptr, nullptr).toVariant();
        QVERIFY(deskbase::isList(result));
        const QVariantList elements = result.toList();
        QCOMPARE(elements.size(), 3);
        QCOMPARE(elements[2], QVariant(QStringLiteral("just a text")));

        const QVariantMap first = elements[0].toMap();
        const QVariantMap second = elements[1].toMap();
        QCOMPARE(first.value("disk").toString(), QStringLiteral("first"));
        QCOMPARE(second.value("disk").toString(), QStringLiteral("second"));
        QCOMPARE(first.value("partitionInfo"), second.value("partitionInfo"));

        const QVariantMap summary = first.value("partitionInfo").toMap();
        // QVariantMap keeps its keys sorted, so this exact list catches a missing key as well as
        // an extra one.
        QCOMPARE(summary.keys(),
            (QStringList{ "confirmPartition", "numberOfPartitions", "partitions", "specifyTarget", "targetVolume" }));
        QCOMPARE(summary.value("confirmPartition"), QVariant(false));
        QCOMPARE(summary.value("specifyTarget"), QVariant(true));
        QCOMPARE(summary.value("targetVolume"), QVariant(QStringLiteral("Backup")));
        // Free space counts as a partition.
        QCOMPARE(summary.value("numberOfPartitions").typeId(), QMetaType::Int);
        // The type is compared separately because toInt() would also accept a text or a double
        // holding 2.
        QCOMPARE(summary.value("numberOfPartitions").toInt(), 2);
        QCOMPARE(summary.value("partitions").toList(), opened->action->arrayFromPartitionList());
    }

    void runPassesConfirmEraseOnAsConfirmPartition_data()
    {
        QTest::addColumn<QVariant>("confirmErase");
        QTest::newRow("on") << QVariant(true);
        QTest::newRow("off") << QVariant(false);
        // Shows that the value is handed on as it is; a conversion to bool on the way would lose
        // the text.
        QTest::newRow("a text, unchanged") << QVariant(QStringLiteral("ask"));
    }

    void runPassesConfirmEraseOnAsConfirmPartition()
    {
        QFETCH(QVariant, confirmErase);
        auto action = createAction({ { "confirmErase", confirmErase } });
        QVERIFY(action);
        action->opened();
        const QVariantMap summary = action->runWithInputFromActionError(QVariantList{ QVariantMap() }, nullptr, nullptr)
                                        .toVariant()
                                        .toList()
                                        .front()
                                        .toMap()
                                        .value("partitionInfo")
                                        .toMap();
        QCOMPARE(summary.value("confirmPartition"), confirmErase);
    }

    void runLeavesInputWithoutDictionariesAlone_data()
    {
        QTest::addColumn<QVariant>("input");
        // An invalid QVariant must come back invalid, not as an empty list.
        QTest::newRow("absent input") << QVariant();
        QTest::newRow("a lone text") << QVariant(QStringLiteral("disk"));
        QTest::newRow("a list of numbers") << QVariant(QVariantList{ 1, 2.5 });
        QTest::newRow("an empty list") << QVariant(QVariantList());
    }

    void runLeavesInputWithoutDictionariesAlone()
    {
        QFETCH(QVariant, input);
        auto action = createAction();
        QVERIFY(action);
        action->opened();
        QString error;
        QCOMPARE(action->runWithInputFromActionError(input, nullptr, &error).toVariant(), input);
        // Input with nothing to fill in is no failure, so the error text stays empty.
        QVERIFY(error.isEmpty());
    }

    void openedWithoutAViewStillBuildsThePlan()
    {
        auto action = createAction(withPartitions({ partitionEntry(2, "A", 40.0f), partitionEntry(1, "B", 60.0f) }));
        QVERIFY(action);
        // Building the plan must not rely on the editor's widgets, since an action can be opened
        // and run without them.
        action->opened();
        QCOMPARE(sharesOf(*action), (QList<float>{ 40.0f, 60.0f }));
    }
};

// Supplies main() with the application object that the widgets need. The .moc include below must
// follow the class, as Q_OBJECT is used inside a source file.
QTEST_MAIN(TestActionLifecycle)
#include "tst_action_lifecycle.moc"
