/*
 * Opens a layout action on a known plan and compares the map from `replayPlanValues` with the live
 * objects behind it. Values that the test put in, such as the name, lock and minimum size, are
 * checked against literals; heights and shrink states are compared with what the records and panes
 * hold at that moment. Records and panes are paired by index, so both must keep the order of the
 * plan. Each test opens its own action, so no state passes from one to the other.
 */
#include "ActionFixture.h"

#include "layout/VKPartitionResizeView.h"

#include <QTest>

// What the replay command `print plan` reports of the plan, its panes and the two views.
class TestActionReplay : public QObject {
    Q_OBJECT
private slots:
    void planReportsRecordsAndPanes()
    {
        // This entry has no `volumeName` key at all, unlike the third. The plan must then report a
        // null `proposedName` for it, which is checked further down.
        const QVariantMap unnamed{ { "fileSystem", -1 }, { "percentSize", 100.0f / 3.0f } };
        auto opened = openAction(withPartitions(
            { partitionEntry(2, "Data", 100.0f / 3.0f, true, 1.5), unnamed, partitionEntry(5, "", 100.0f / 3.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // The selection is made before the values are taken, because the map is a snapshot. Index
        // 2 has to show up both as the plan's `selected` and as the flag of the third entry only.
        action.partitionSelected(action.currentPartitionList()->at(2));

        const QVariantMap plan = action.replayPlanValues();
        QCOMPARE(plan.value("selected").toInt(), 2);
        const QVariantList partitions = plan.value("partitions").toList();
        QCOMPARE(partitions.size(), 3);
        const auto panes = action.layoutEditor().splitVolumeView()->subviews();
        for (int k = 0; k < partitions.size(); ++k) {
            const QVariantMap entry = partitions[k].toMap();
            const PartitionRecord &record = *action.currentPartitionList()->at(static_cast<size_t>(k));
            const auto *pane = qobject_cast<const VKPartitionResizeView *>(panes[k]);
            QVERIFY(pane);
            QCOMPARE(entry.value("volumeName").toString(), record.volumeName());
            QCOMPARE(entry.value("fileSystem").toInt(), record.fileSystem());
            // The type is checked apart from the value, since `toFloat` would also convert a
            // double without complaint.
            QCOMPARE(entry.value("viewHeight").typeId(), QMetaType::Float);
            QCOMPARE(entry.value("viewHeight").toFloat(), record.currentViewHeight());
            QCOMPARE(entry.value("viewShrunk").toBool(), record.partitionViewShrunk());
            QCOMPARE(entry.value("selected").toBool(), k == 2);
            QCOMPARE(entry.value("paneHeight").toFloat(), static_cast<float>(pane->frame().height()));
            QCOMPARE(entry.value("paneShrunk").toBool(), pane->shrunk());
        }
        const QVariantMap first = partitions[0].toMap();
        QCOMPARE(first.value("proposedName").toString(), QStringLiteral("Data"));
        QCOMPARE(first.value("locked").toBool(), true);
        QCOMPARE(first.value("minimumSize").toDouble(), 1.5);
        QCOMPARE(first.value("absoluteSize").toDouble(), 0.0);
        // Floats stay floats, so the writer prints them as the same float (33.333332).
        QCOMPARE(first.value("percent").typeId(), QMetaType::Float);
        QCOMPARE(first.value("percent").toFloat(), 100.0f / 3.0f);
        QVERIFY(partitions[1].toMap().value("proposedName").isNull());
        QCOMPARE(partitions[2].toMap().value("proposedName").toString(), QString());

        const QVariantMap splitView = plan.value("splitView").toMap();
        QCOMPARE(splitView.value("width").toDouble(), action.layoutEditor().splitVolumeView()->frame().width());
        QCOMPARE(splitView.value("height").toDouble(), action.layoutEditor().splitVolumeView()->frame().height());
        QCOMPARE(
            splitView.value("dividerThickness").toFloat(), action.layoutEditor().splitVolumeView()->dividerThickness());
        QCOMPARE(plan.value("scrollView").toMap().value("height").toDouble(),
            action.layoutEditor().scrollVolumeView()->frame().height());
    }

    void noSelectionIsNull()
    {
        auto opened = openAction();
        QVERIFY(opened);
        opened->action->partitionSelected(nullptr);
        // A null is asked for rather than a number: `toInt` on a null variant gives 0, which would
        // read as the first partition being selected.
        QVERIFY(opened->action->replayPlanValues().value("selected").isNull());
    }
};

QTEST_MAIN(TestActionReplay)
#include "tst_action_replay.moc"
