#include "ActionFixture.h"

#include "layout/VKPartitionResizeView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// What the replay command `print plan` reports of the plan, its panes and the two views.
class TestActionReplay : public QObject {
    Q_OBJECT
private slots:
    void planReportsRecordsAndPanes()
    {
        const QVariantMap unnamed{ { "fileSystem", -1 }, { "percentSize", 100.0f / 3.0f } };
        auto opened = openAction(withPartitions(
            { partitionEntry(2, "Data", 100.0f / 3.0f, true, 1.5), unnamed, partitionEntry(5, "", 100.0f / 3.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        action.partitionSelected(action.currentPartitionList()->at(2));

        const QJsonObject plan = action.replayPlan();
        QCOMPARE(plan.value("selected").toInt(), 2);
        const QJsonArray partitions = plan.value("partitions").toArray();
        QCOMPARE(partitions.size(), 3);
        const auto panes = action.splitVolumeView->subviews();
        for (int k = 0; k < partitions.size(); ++k) {
            const QJsonObject entry = partitions[k].toObject();
            const PartitionRecord &record = *action.currentPartitionList()->at(static_cast<size_t>(k));
            const auto *pane = qobject_cast<const VKPartitionResizeView *>(panes[k]);
            QVERIFY(pane);
            QCOMPARE(entry.value("volumeName").toString(), record.volumeName());
            QCOMPARE(entry.value("fileSystem").toInt(), record.fileSystem());
            QCOMPARE(static_cast<float>(entry.value("viewHeight").toDouble()), record.currentViewHeight());
            QCOMPARE(entry.value("viewShrunk").toBool(), record.partitionViewShrunk());
            QCOMPARE(entry.value("selected").toBool(), k == 2);
            QCOMPARE(
                static_cast<float>(entry.value("paneHeight").toDouble()), static_cast<float>(pane->frame().height()));
            QCOMPARE(entry.value("paneShrunk").toBool(), pane->shrunk());
        }
        const QJsonObject first = partitions[0].toObject();
        QCOMPARE(first.value("proposedName").toString(), QStringLiteral("Data"));
        QCOMPARE(first.value("locked").toBool(), true);
        QCOMPARE(first.value("minimumSize").toDouble(), 1.5);
        QCOMPARE(first.value("absoluteSize").toDouble(), 0.0);
        // A float is carried as the number that it prints as, which reads back as the same float.
        QCOMPARE(first.value("percent").toDouble(), 33.333332);
        QVERIFY(partitions[1].toObject().value("proposedName").isNull());
        QCOMPARE(partitions[2].toObject().value("proposedName").toString(), QString());

        const QJsonObject splitView = plan.value("splitView").toObject();
        QCOMPARE(splitView.value("width").toDouble(), action.splitVolumeView->frame().width());
        QCOMPARE(splitView.value("height").toDouble(), action.splitVolumeView->frame().height());
        QCOMPARE(static_cast<float>(splitView.value("dividerThickness").toDouble()),
            action.splitVolumeView->dividerThickness());
        QCOMPARE(
            plan.value("scrollView").toObject().value("height").toDouble(), action.scrollVolumeView->frame().height());
    }

    void noSelectionIsNull()
    {
        auto opened = openAction();
        QVERIFY(opened);
        opened->action->partitionSelected(nullptr);
        QVERIFY(opened->action->replayPlan().value("selected").isNull());
    }
};

QTEST_MAIN(TestActionReplay)
#include "tst_action_replay.moc"
