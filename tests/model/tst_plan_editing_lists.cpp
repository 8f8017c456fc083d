/*
 * Checks the edits that change the number of partitions in a plan: which position a command may
 * act on, splitting, deleting and the selection afterwards. splitPartitionList leaves the given
 * plan as it is and returns a new list, or an empty result for a position outside the plan.
 * deleteItemInPartitionList changes the given list itself and returns whether it did. Deleting
 * moves the share to an unlocked neighbour, so the total stays the same, and positionAfterDelete
 * then takes the shortened list with the old position.
 */
#include "model/PlanEditing.h"

#include <QTest>

namespace {
// Names count from 1, so the shares { 20, 30 } become P1 and P2, both with file system code 2.
PartitionListRef planOf(std::initializer_list<float> shares)
{
    auto plan = std::make_shared<PartitionList>();
    int i = 0;
    for (float share : shares)
        plan->push_back(PartitionRecord::create(share, QStringLiteral("P%1").arg(++i), 2));
    return plan;
}
QList<float> sharesOf(const PartitionList &plan)
{
    QList<float> shares;
    for (const auto &record : plan)
        shares.append(record->percentOfTotal());
    return shares;
}
} // namespace

class TestPlanEditingLists : public QObject {
    Q_OBJECT
private slots:
    void splitMakesTwoHalvesInPlace()
    {
        // 100 / 3 has no exact float value, which makes it a strict test of the halves: halving a
        // float loses nothing here, so 16.666666 twice gives the original share again.
        auto plan = planOf({ 100.0f / 3.0f, 60.0f });
        plan->at(0)->setLocked(true);
        plan->at(0)->setAbsoluteSize(3.0);
        plan->at(0)->setMinimumSize(1.0);
        plan->at(0)->setFileSystem(5);
        plan->at(0)->setPartitionType(QStringLiteral("esp"));
        plan->at(0)->setMaximumSize(2.0);
        plan->at(1)->setMinimumSize(4.0);
        const auto split = PlanEditing::splitPartitionList(*plan, 0);
        QVERIFY(split);
        QCOMPARE(split->size(), size_t(3));
        QCOMPARE(split->at(0)->percentOfTotal(), 16.666666f);
        QCOMPARE(split->at(0)->percentOfTotal() + split->at(1)->percentOfTotal(), plan->at(0)->percentOfTotal());
        QCOMPARE(split->at(0)->volumeName(), QStringLiteral("P1_1"));
        QCOMPARE(split->at(1)->volumeName(), QStringLiteral("P1_2"));
        for (int i : { 0, 1 }) {
            QCOMPARE(split->at(i)->fileSystem(), 5);
            // The lock set on the source is not passed on to either half.
            QVERIFY(!split->at(i)->locked());
            // Half the gigabytes each, as half the share: nothing of the plan is lost.
            QCOMPARE(split->at(i)->absoluteSize(), 1.5);
            QCOMPARE(split->at(i)->minimumSize(), 0.0);
            // Both halves keep the role; a maximum, like a minimum, is for the user to set again.
            QCOMPARE(split->at(i)->partitionType(), QStringLiteral("esp"));
            QCOMPARE(split->at(i)->maximumSize(), 0.0);
        }
        // Both lists hold this one record, so a change made through one shows in the other.
        QVERIFY(split->at(2) == plan->at(1)); // the neighbour is the same record, untouched
        QCOMPARE(split->at(2)->minimumSize(), 4.0);
    }

    void splitOfAPartitionSizedInGigabytesHalvesItsSize_data()
    {
        QTest::addColumn<double>("gigabytes");
        QTest::addColumn<double>("half");
        QTest::newRow("30 GB") << 30.0 << 15.0;
        QTest::newRow("an odd size") << 7.25 << 3.625;
        QTest::newRow("sized by share") << 0.0 << 0.0;
    }
    void splitOfAPartitionSizedInGigabytesHalvesItsSize()
    {
        QFETCH(double, gigabytes);
        QFETCH(double, half);
        auto plan = planOf({ 0.0f, 100.0f });
        plan->at(0)->setAbsoluteSize(gigabytes);
        const auto split = PlanEditing::splitPartitionList(*plan, 0);
        QCOMPARE(split->at(0)->absoluteSize(), half);
        QCOMPARE(split->at(1)->absoluteSize(), half);
        QCOMPARE(split->at(0)->absoluteSize() + split->at(1)->absoluteSize(), gigabytes);
        // Half of a share of 0 is 0, so the size alone carries the split and the shares still add
        // up to 100.
        QCOMPARE(sharesOf(*split), (QList<float>{ 0, 0, 100 }));
    }

    void unknownKeysStayWithThePartitionTheyBelongTo()
    {
        auto plan = planOf({ 50.0f, 30.0f, 20.0f });
        for (int i = 0; i < 3; ++i)
            plan->at(size_t(i))->setOtherEntryKeys({ { QStringLiteral("uuid"), QStringLiteral("u%1").arg(i) } });
        // Split: the first half is the partition that was split, the second a new one.
        const auto split = PlanEditing::splitPartitionList(*plan, 1);
        QCOMPARE(split->at(1)->otherEntryKeys().value(QStringLiteral("uuid")).toString(), QStringLiteral("u1"));
        QVERIFY(split->at(2)->otherEntryKeys().isEmpty());
        QCOMPARE(split->at(3)->otherEntryKeys().value(QStringLiteral("uuid")).toString(), QStringLiteral("u2"));
        // Delete: the neighbour that takes the share keeps its own keys; the deleted one's go with it.
        QVERIFY(PlanEditing::deleteItemInPartitionList(*plan, 0));
        QCOMPARE(plan->at(0)->otherEntryKeys().value(QStringLiteral("uuid")).toString(), QStringLiteral("u1"));
        // The split above left the plan alone, so three partitions were still there to delete
        // from: the 50 of the first goes to the second, 50 + 30 = 80.
        QCOMPARE(plan->at(0)->percentOfTotal(), 80.0f);
    }

    void splitOfAnUnnamedPartition()
    {
        PartitionList plan{ PartitionRecord::create(50.0f, std::nullopt, 2) };
        const auto split = PlanEditing::splitPartitionList(plan, 0);
        // The suffix is added to the displayed name, so a partition without a name gives
        // "untitled" plus _1 and _2 rather than a bare suffix.
        QCOMPARE(split->at(0)->volumeName(), QStringLiteral("untitled_1"));
        QCOMPARE(split->at(1)->volumeName(), QStringLiteral("untitled_2"));
    }

    void splitOutsideThePlanDoesNothing()
    {
        auto plan = planOf({ 100.0f });
        QVERIFY(!PlanEditing::splitPartitionList(*plan, 1));
        QVERIFY(!PlanEditing::splitPartitionList(*plan, -1));
    }

    // When the commands may act, and on which position.
    void positionsTheCommandsActOn_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("freeSpace");
        // For both commands -1 means that the command may not act.
        QTest::addColumn<int>("toSplit");
        QTest::addColumn<int>("toDelete");
        // Deleting needs a neighbour to take the share, and a single partition has none.
        QTest::newRow("one partition: split, not delete") << 1 << 0 << false << false << 0 << -1;
        QTest::newRow("the third of three") << 3 << 2 << false << false << 2 << 2;
        // A split adds one partition: 15 become 16, which is the limit, so the next row refuses.
        QTest::newRow("15 partitions may still split") << 15 << 14 << false << false << 14 << 14;
        QTest::newRow("16 partitions: no split") << 16 << 3 << false << false << -1 << 3;
        QTest::newRow("locked: neither") << 3 << 1 << true << false << -1 << -1;
        QTest::newRow("free space: delete only") << 3 << 1 << false << true << -1 << 1;
        QTest::newRow("a record of another plan: neither") << 3 << -1 << false << false << -1 << -1;
    }
    void positionsTheCommandsActOn()
    {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(bool, locked);
        QFETCH(bool, freeSpace);
        PartitionList plan;
        for (int i = 0; i < count; ++i)
            plan.push_back(PartitionRecord::create(100.0f / float(count), QStringLiteral("P%1").arg(i), 2));
        // A selected value of -1 stands for a record that is not in the plan. It is made here but
        // not added, so it has no position to act on.
        const PartitionRecordRef record
            = selected >= 0 ? plan[size_t(selected)] : PartitionRecord::create(10.0f, QStringLiteral("X"), 2);
        // The list holds references, so this also changes the entry in the plan.
        record->setLocked(locked);
        if (freeSpace)
            record->setFileSystem(FileSystemCode::FreeSpace);
        QTEST(PlanEditing::positionToSplit(plan, record.get()), "toSplit");
        QTEST(PlanEditing::positionToDelete(plan, record.get()), "toDelete");
    }

    void noSelectionNoCommand()
    {
        const auto plan = planOf({ 50, 50 });
        QCOMPARE(PlanEditing::positionToSplit(*plan, nullptr), -1);
        QCOMPARE(PlanEditing::positionToDelete(*plan, nullptr), -1);
    }

    void selectionAfterDelete_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("selected");
        QTest::newRow("first: the former second") << 0 << 0;
        QTest::newRow("middle: the one that followed") << 1 << 1;
        // Deleting position 2 of three leaves positions 0 and 1. The old position is then past the
        // end, and the last one is taken.
        QTest::newRow("last: the new last") << 2 << 1;
    }
    void selectionAfterDelete()
    {
        QFETCH(int, deleted);
        auto plan = planOf({ 20, 30, 50 });
        // The delete has to come first: positionAfterDelete is given the list as it is afterwards,
        // together with the position from before.
        QVERIFY(PlanEditing::deleteItemInPartitionList(*plan, deleted));
        QTEST(PlanEditing::positionAfterDelete(*plan, deleted), "selected");
    }

    void deleteGivesTheShareToANeighbour_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("lastLocked");
        QTest::addColumn<QList<float>>("expected");
        QTest::newRow("first: the next receives") << 0 << false << QList<float>{ 50, 50 };
        QTest::newRow("last: the previous receives") << 2 << false << QList<float>{ 20, 80 };
        QTest::newRow("middle: the next receives") << 1 << false << QList<float>{ 20, 80 };
        // The next one is preferred, but a locked neighbour may not grow. The 30 therefore goes to
        // the first, 20 + 30 = 50, and the locked 50 stays as it was.
        QTest::newRow("middle before a locked one: the previous receives") << 1 << true << QList<float>{ 50, 50 };
    }
    void deleteGivesTheShareToANeighbour()
    {
        QFETCH(int, index);
        QFETCH(bool, lastLocked);
        auto plan = planOf({ 20, 30, 50 });
        plan->at(2)->setLocked(lastLocked);
        PartitionList *const sameList = plan.get();
        QVERIFY(PlanEditing::deleteItemInPartitionList(*plan, index));
        QVERIFY(plan.get() == sameList);
        QTEST(sharesOf(*plan), "expected");
    }

    void deleteWithoutReceiverIsRefused()
    {
        auto plan = planOf({ 20, 80 });
        plan->at(1)->setLocked(true);
        // The only neighbour of position 0 is locked, so nothing can take the 20. A refused delete
        // leaves the list unchanged.
        QVERIFY(!PlanEditing::deleteItemInPartitionList(*plan, 0));
        QCOMPARE(sharesOf(*plan), (QList<float>{ 20, 80 }));
        auto single = planOf({ 100 });
        QVERIFY(!PlanEditing::deleteItemInPartitionList(*single, 0));
        QVERIFY(!PlanEditing::deleteItemInPartitionList(*single, 5));
        QCOMPARE(single->size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestPlanEditingLists)
#include "tst_plan_editing_lists.moc"
