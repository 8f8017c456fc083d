/*
 * Opens plans of equal partitions and moves the selection by direct calls and by Tab keys sent to
 * a pane, then looks at the selected record, the flag on each record and the inspector's fields.
 * These must agree: at most one record is flagged, and a newly selected one fills the inspector.
 * Each test opens its own action, so no selection carries over from one to the next.
 */
#include "ActionFixture.h"

#include <QTest>

namespace {

// Names count from 1 and indexes from 0, so the partition at index 2 is P3. The shares add up to
// 100 but for rounding; three entries get about 33.33 each.
QVariantList equalEntries(int count)
{
    QVariantList entries;
    for (int i = 1; i <= count; ++i)
        entries.append(partitionEntry(2, QStringLiteral("P%1").arg(i), 100.0f / static_cast<float>(count)));
    return entries;
}

} // namespace

// The selection: choosing a partition, Tab and Shift-Tab through the plan, and the neighbour queries.
class TestActionSelection : public QObject {
    Q_OBJECT
private slots:
    void tabKeysWrapAroundThePlan_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("expected");

        QTest::newRow("Tab on the last: the first") << 3 << 2 << false << 0;
        QTest::newRow("Shift-Tab on the first: the last") << 3 << 0 << true << 2;
        QTest::newRow("Tab in the middle: the next") << 3 << 1 << false << 2;
        QTest::newRow("Shift-Tab in the middle: the previous") << 3 << 1 << true << 0;
        QTest::newRow("Tab with one partition: stays") << 1 << 0 << false << 0;
        QTest::newRow("Shift-Tab with one partition: stays") << 1 << 0 << true << 0;
    }

    void tabKeysWrapAroundThePlan()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(bool, backwards);
        QFETCH(int, expected);

        auto opened = openAction(withPartitions(equalEntries(count)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Selecting fills the inspector, so this has to come before the stale text, which it would
        // overwrite.
        action.partitionSelected(action.currentPartitionList()->at(static_cast<size_t>(start)));
        // A stale text shows whether the inspector was refreshed.
        action.inspector().controls().nameTextField->setStringValue("stale");

        QWidget *pane = action.layoutEditor().splitVolumeView()->subviews().at(start);
        // Qt reports Shift-Tab as a key of its own, Key_Backtab, with the modifier still set.
        if (backwards)
            QTest::keyClick(pane, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(pane, Qt::Key_Tab);

        QCOMPARE(selectedIndex(action), expected);
        // With one partition the selection does not move and nothing is refreshed, so the stale
        // text stays. Otherwise index 0 must show P1.
        QCOMPARE(action.inspector().controls().nameTextField->stringValue(),
            count == 1 ? QStringLiteral("stale") : QStringLiteral("P%1").arg(expected + 1));
        // Counted over all records, as an old flag left behind would not show in the selected
        // index.
        int flagged = 0;
        for (const auto &record : *action.currentPartitionList())
            flagged += record->selected() ? 1 : 0;
        QCOMPARE(flagged, 1);
    }

    void tabKeyHitHandsOnToTheSizeField_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one partition") << 1;
        QTest::newRow("three partitions") << 3;
    }

    void tabKeyHitHandsOnToTheSizeField()
    {
        QFETCH(int, count);
        auto opened = openAction(withPartitions(equalEntries(count)));
        QVERIFY(opened);
        QCOMPARE(
            opened->action->layoutEditor().tabKeyHit(), opened->action->inspector().controls().sizeTextField.data());
    }

    void tabWithNoSelectionSelectsTheFirst()
    {
        auto opened = openAction(withPartitions(equalEntries(3)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        action.partitionSelected(nullptr);
        // With nothing selected this goes to index 0, although partitionAfterSelected gives no
        // partition in that case.
        action.layoutEditor().selectNextPartition();
        QCOMPARE(selectedIndex(action), 0);
    }

    void selectingNoneClearsEveryFlag()
    {
        auto opened = openAction(withPartitions({ partitionEntry(5, "A", 50.0f), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Code 5 stands at item 4 of the format menu. As it is not at 0 to begin with, the check
        // below shows a real reset.
        QCOMPARE(action.inspector().controls().formatMenu->indexOfSelectedItem(), 4);
        action.inspector().controls().nameTextField->setStringValue("stale");

        action.partitionSelected(nullptr);

        QVERIFY(!action.selectedPartition());
        for (const auto &record : *action.currentPartitionList())
            QVERIFY(!record->selected());
        QCOMPARE(action.inspector().controls().formatMenu->indexOfSelectedItem(), 0);
        // Only the menu falls back; the name field is not touched when nothing is selected.
        QCOMPARE(action.inspector().controls().nameTextField->stringValue(), QStringLiteral("stale"));
    }

    void selectingARecordFlagsOnlyIt()
    {
        auto opened = openAction(withPartitions(equalEntries(4)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const auto &third = action.currentPartitionList()->at(2);
        action.partitionSelected(third);
        QCOMPARE(action.selectedPartition(), third);
        for (const auto &record : *action.currentPartitionList())
            QCOMPARE(record->selected(), record == third);
        QCOMPARE(action.inspector().controls().nameTextField->stringValue(), QStringLiteral("P3"));
    }

    // An index of -1 means no partition. With three of them, the one after index 2 is none without
    // wrapping and 0 with it.
    void neighbourQueries_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("before");

        QTest::newRow("first, no wrap") << 0 << false << 1 << -1;
        QTest::newRow("first, wrap") << 0 << true << 1 << 2;
        QTest::newRow("last, no wrap") << 2 << false << -1 << 1;
        QTest::newRow("last, wrap") << 2 << true << 0 << 1;
        QTest::newRow("none selected") << -1 << true << -1 << -1;
    }

    void neighbourQueries()
    {
        QFETCH(int, selected);
        QFETCH(bool, wrap);
        QFETCH(int, after);
        QFETCH(int, before);

        auto opened = openAction(withPartitions(equalEntries(3)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const PartitionList &plan = *action.currentPartitionList();
        action.partitionSelected(selected >= 0 ? plan.at(static_cast<size_t>(selected)) : nullptr);
        // The raw pointer stays good after the returned handle is gone, because the plan holds the
        // record too.
        QCOMPARE(indexOfRecord(plan, action.layoutEditor().partitionAfterSelected(wrap).get()), after);
        QCOMPARE(indexOfRecord(plan, action.layoutEditor().partitionBeforeSelected(wrap).get()), before);
    }
};

QTEST_MAIN(TestActionSelection)
#include "tst_action_selection.moc"
