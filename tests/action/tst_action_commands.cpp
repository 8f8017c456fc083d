#include "ActionFixture.h"

#include "layout/VKPartitionResizeView.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(QList<float>)

// The inspector's handlers, reached through the controls as a user operates them.
class TestActionCommands : public QObject {
    Q_OBJECT
private slots:
    void typingASizeRebalancesAgainstTheResizablePartitions()
    {
        auto opened = openAction(withPartitions(
            { partitionEntry(2, "A", 50.0f), partitionEntry(2, "B", 30.0f, true), partitionEntry(2, "C", 20.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QCOMPARE(action.sizeMenu->indexOfSelectedItem(), 0);

        typeInto(action.sizeTextField, "60");

        QCOMPARE(sharesOf(action), (QList<float>{ 60.0f, 30.0f, 10.0f }));
        QCOMPARE(action.sizeTextField->stringValue(), QStringLiteral("60"));
        QCOMPARE(selectedIndex(action), 0);
        const auto panes = action.splitVolumeView->subviews();
        QCOMPARE(panes.size(), 3);
        for (int k = 0; k < panes.size(); ++k)
            QCOMPARE(static_cast<float>(panes[k]->frame().height()),
                action.currentPartitionList()->at(static_cast<size_t>(k))->currentViewHeight());

        action.updateParameters();
        QList<float> stored;
        for (const QVariant &entry : action.parameters().value("partitions").toList())
            stored.append(entry.toMap().value("percentSize").toFloat());
        QCOMPARE(stored, (QList<float>{ 60.0f, 30.0f, 10.0f }));
    }

    void aSizeThatCannotMoveShowsTheOldShare()
    {
        auto opened = openAction();
        QVERIFY(opened);
        typeInto(opened->action->sizeTextField, "30");
        QCOMPARE(sharesOf(*opened->action), QList<float>{ 100.0f });
        QCOMPARE(opened->action->sizeTextField->stringValue(), QStringLiteral("100"));
    }

    void unitSwitchAsksForTheSameNumber()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 25.0f), partitionEntry(2, "B", 75.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        chooseItem(action.sizeMenu, 1);

        const auto &first = action.currentPartitionList()->front();
        QCOMPARE(first->absoluteSize(), 25.0);
        QCOMPARE(first->percentOfTotal(), 0.0f);
        QCOMPARE(action.currentPartitionList()->back()->percentOfTotal(), 100.0f);
        QCOMPARE(action.sizeMenu->indexOfSelectedItem(), 1);
        QCOMPARE(action.sizeUnitText->stringValue(), QStringLiteral("GB"));
        QCOMPARE(action.sizeTextField->stringValue(), QStringLiteral("25"));
        QVERIFY(!action.minimumSizeButton->isEnabled());
    }

    void refusedUnitSwitchGoesBack_data()
    {
        QTest::addColumn<QVariantList>("entries");
        QTest::newRow("one partition") << QVariantList{ partitionEntry(2, "A", 100.0f) };
        QTest::newRow("every other partition locked")
            << QVariantList{ partitionEntry(2, "A", 25.0f), partitionEntry(2, "B", 75.0f, true) };
    }

    void refusedUnitSwitchGoesBack()
    {
        QFETCH(QVariantList, entries);
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> before = sharesOf(action);
        const QString shown = action.sizeTextField->stringValue();

        chooseItem(action.sizeMenu, 1);

        QCOMPARE(action.sizeMenu->indexOfSelectedItem(), 0);
        QCOMPARE(action.sizeUnitText->stringValue(), QStringLiteral("%"));
        QCOMPARE(action.sizeTextField->stringValue(), shown);
        QCOMPARE(sharesOf(action), before);
        QCOMPARE(action.currentPartitionList()->front()->absoluteSize(), 0.0);
    }

    void negativeSizesMoveNothing_data()
    {
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QVariantMap sized = partitionEntry(2, "Sized", 0.0f);
        sized.insert("absoluteSize", 12.0);
        QTest::newRow("a negative share") << partitionEntry(2, "A", 40.0f) << "-20"
                                          << "40";
        QTest::newRow("a negative size in gigabytes") << sized << "-5"
                                                      << "12";
    }

    void negativeSizesMoveNothing()
    {
        QFETCH(QVariantMap, entry);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto opened = openAction(withPartitions({ entry, partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> before = sharesOf(action);
        const double absoluteBefore = action.selectedPartition()->absoluteSize();

        typeInto(action.sizeTextField, typed);

        QCOMPARE(sharesOf(action), before);
        QCOMPARE(action.selectedPartition()->absoluteSize(), absoluteBefore);
        QCOMPARE(action.sizeTextField->stringValue(), shown);
    }

    void negativeMinimumSizeIsRefused()
    {
        auto opened
            = openAction(withPartitions({ partitionEntry(2, "A", 40.0f, false, 2.5), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        QVERIFY(opened->action->minimumSizeField->isEnabled());
        typeInto(opened->action->minimumSizeField, "-3");
        QCOMPARE(opened->action->selectedPartition()->minimumSize(), 2.5);
        QCOMPARE(opened->action->minimumSizeField->stringValue(), QStringLiteral("2.5"));
    }

    void emptyNamesGetADefault_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("FAT: fixed capitals") << 5 << "UNTITLED";
        QTest::newRow("journaled: the untitled text") << 2 << "untitled";
        QTest::newRow("a code outside the table: the untitled text") << 0 << "untitled";
    }

    void emptyNamesGetADefault()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        auto opened = openAction(withPartitions({ partitionEntry(code, "Data", 100.0f) }));
        QVERIFY(opened);
        typeInto(opened->action->nameTextField, QString());
        QCOMPARE(opened->action->selectedPartition()->proposedName(), std::optional<QString>(name));
        QCOMPARE(opened->action->nameTextField->stringValue(), name);
    }

    void typedNamesAreKeptAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("spaces around") << " My Disk ";
        QTest::newRow("markup stays text") << "<b>Data</b>";
        QTest::newRow("non-Latin letters") << QStringLiteral("Daten \u00fc\u4e2d");
    }

    void typedNamesAreKeptAsTyped()
    {
        QFETCH(QString, typed);
        auto opened = openAction();
        QVERIFY(opened);
        QSignalSpy edits(opened->action.get(), &pipeworks::PWBundleAction::userEdited);
        typeInto(opened->action->nameTextField, typed);
        QCOMPARE(opened->action->selectedPartition()->proposedName(), std::optional<QString>(typed));
        QCOMPARE(edits.count(), 1);
    }

    void freeSpaceCannotBeNamed()
    {
        auto opened = openAction(withPartitions({ partitionEntry(-1, "Kept", 50.0f), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        typeInto(opened->action->nameTextField, "Data");
        QCOMPARE(opened->action->selectedPartition()->proposedName(), std::optional<QString>("Kept"));
        QCOMPARE(opened->action->nameTextField->stringValue(), QStringLiteral("Free Space"));
    }

    void countMenuReplacesThePlan_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<float>>("shares");
        QTest::newRow("position 0: one partition") << 0 << QList<float>{ 100.0f };
        QTest::newRow("position 3: four partitions") << 3 << QList<float>{ 25.0f, 25.0f, 25.0f, 25.0f };
        QTest::newRow("position 2: thirds in single precision")
            << 2 << QList<float>{ 100.0f / 3.0f, 100.0f / 3.0f, 100.0f / 3.0f };
    }

    void countMenuReplacesThePlan()
    {
        QFETCH(int, item);
        QFETCH(QList<float>, shares);
        auto opened
            = openAction(withPartitions({ partitionEntry(5, "Old", 40.0f, true, 3.0), partitionEntry(1, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        chooseItem(action.volumeSchemeMenu, item);

        QCOMPARE(sharesOf(action), shares);
        for (size_t i = 0; i < action.currentPartitionList()->size(); ++i) {
            const auto &record = action.currentPartitionList()->at(i);
            QCOMPARE(record->volumeName(), QStringLiteral("Untitled %1").arg(i + 1));
            QCOMPARE(record->fileSystem(), 2);
            QVERIFY(!record->locked());
            QCOMPARE(record->minimumSize(), 0.0);
        }
        QCOMPARE(selectedIndex(action), 0);
        QCOMPARE(action.splitVolumeView->subviews().size(), shares.size());
        QCOMPARE(action.volumeSchemeMenu->indexOfSelectedItem(), item);
    }

    void formatMenuSetsTheCode_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("code");
        QTest::newRow("free space keeps size, lock box and name") << 5 << -1;
        QTest::newRow("FAT") << 4 << 5;
        QTest::newRow("case-sensitive") << 3 << 3;
    }

    void formatMenuSetsTheCode()
    {
        QFETCH(int, item);
        QFETCH(int, code);
        auto opened = openAction(withPartitions({ partitionEntry(2, "Data", 40.0f), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        chooseItem(action.formatMenu, item);
        const auto &record = action.selectedPartition();
        QCOMPARE(record->fileSystem(), code);
        QCOMPARE(record->percentOfTotal(), 40.0f);
        QCOMPARE(record->proposedName(), std::optional<QString>("Data"));
        QCOMPARE(!action.ppcWarningText->isHidden(), code == 5);
    }

    void formatChangeToOrFromFreeSpaceShowsOnThePane_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("item");
        QTest::newRow("a partition becomes free space") << 2 << 5;
        QTest::newRow("free space becomes a partition") << -1 << 0;
    }

    void formatChangeToOrFromFreeSpaceShowsOnThePane()
    {
        QFETCH(int, code);
        QFETCH(int, item);
        auto opened
            = openAction(withPartitions({ partitionEntry(code, "Data", 40.0f), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        auto *pane = qobject_cast<VKPartitionResizeView *>(action.splitVolumeView->subviews().value(0));
        QVERIFY(pane);
        // A spot of the pane's background, clear of its name and padlock. The screen holds what was last
        // painted; grab() paints the pane as it would look now.
        const QPoint spot(pane->width() - 10, 10);
        const auto onScreen = [&] {
            const QPoint inWindow = pane->mapTo(opened->window.get(), spot);
            return opened->window->screen()->grabWindow(opened->window->winId()).toImage().pixelColor(inWindow);
        };
        const auto drawnNow = [&] { return pane->grab().toImage().pixelColor(spot); };
        const QColor before = drawnNow();
        QTRY_COMPARE(onScreen(), before);

        chooseItem(action.formatMenu, item);
        QVERIFY(drawnNow() != before);
        QTRY_COMPARE(onScreen(), drawnNow());
    }

    void minimumSizeChangesOnlyTheRecord()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 40.0f), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QVERIFY(!action.minimumSizeField->isEnabled());
        clickCheckBox(action.minimumSizeButton);
        QVERIFY(action.minimumSizeField->isEnabled());

        const float heightBefore = action.selectedPartition()->currentViewHeight();
        typeInto(action.minimumSizeField, "4.5");
        QCOMPARE(action.selectedPartition()->minimumSize(), 4.5);
        QCOMPARE(sharesOf(action), (QList<float>{ 40.0f, 60.0f }));
        QCOMPARE(action.sizeTextField->stringValue(), QStringLiteral("40"));
        QCOMPARE(action.selectedPartition()->currentViewHeight(), heightBefore);
    }

    void minimumSizeBoxOffKeepsTheRecord()
    {
        auto opened
            = openAction(withPartitions({ partitionEntry(2, "A", 40.0f, false, 2.5), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QCOMPARE(action.minimumSizeButton->state(), 1);
        clickCheckBox(action.minimumSizeButton);
        QCOMPARE(action.minimumSizeButton->state(), 0);
        QVERIFY(action.minimumSizeButton->isEnabled());
        QVERIFY(!action.minimumSizeField->isEnabled());
        QCOMPARE(action.selectedPartition()->minimumSize(), 2.5);
    }

    void lockBoxLocksTheSelectedPartition()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 40.0f), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickCheckBox(action.lockedForEditingButton);
        QVERIFY(action.selectedPartition()->locked());
        QVERIFY(!action.splitButton->isEnabled());
        QVERIFY(!action.sizeTextField->isEnabled());

        clickCheckBox(action.lockedForEditingButton);
        QVERIFY(!action.selectedPartition()->locked());
        QVERIFY(action.splitButton->isEnabled());
    }

    void padlockClickSelectsAndToggles()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 50.0f), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        auto *pane = qobject_cast<VKPartitionResizeView *>(action.splitVolumeView->subviews().at(1));
        QVERIFY(pane);
        const QPoint padlock = pane->padlockRect().center().toPoint();
        const auto &second = action.currentPartitionList()->at(1);
        QSignalSpy edits(&action, &pipeworks::PWBundleAction::userEdited);

        QTest::mouseClick(pane, Qt::LeftButton, {}, padlock);
        QCOMPARE(selectedIndex(action), 1);
        QVERIFY(second->locked());
        QCOMPARE(action.lockedForEditingButton->state(), 1);
        // The host sees no control here, so the action reports the edit itself.
        QCOMPARE(edits.count(), 1);

        QTest::mouseClick(pane, Qt::LeftButton, {}, padlock);
        QVERIFY(!second->locked());
        QCOMPARE(action.lockedForEditingButton->state(), 0);
    }

    void targetFieldFollowsItsBox()
    {
        auto opened = openAction();
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        auto *box = opened->window->findChild<deskframe::CheckBox *>("specifyTargetButton");
        QVERIFY(box);
        QVERIFY(!action.targetVolumeField->isEnabled());
        clickCheckBox(box);
        QVERIFY(action.targetVolumeField->isEnabled());
        clickCheckBox(box);
        QVERIFY(!action.targetVolumeField->isEnabled());
    }

    void targetFieldIsUsableWhenOpenedWithItsBoxOn()
    {
        auto opened = openAction({ { "specifyTarget", true }, { "targetVolume", "Backup" } });
        QVERIFY(opened);
        QVERIFY(opened->action->targetVolumeField->isEnabled());
    }
};

QTEST_MAIN(TestActionCommands)
#include "tst_action_commands.moc"
