/*
 * Drives the inspector's controls and the panes with key presses and clicks, then compares the
 * results in the places that must agree: the plan's records, the text shown in the controls, the
 * pane heights and the action's parameters. A typed text takes effect with Return, a menu choice
 * with the menu's activated signal. An accepted edit changes the record and the display together;
 * a refused one puts the old value back in the control and leaves the plan alone. updateParameters
 * has to run before the parameters are read, since they are compared with the plan as it stands
 * then.
 */
#include "ActionFixture.h"

#include "LocaleForTest.h"
#include "layout/VKPartitionResizeView.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <bit>
#include <tuple>

// Makes the list usable as a column of test data; countMenuReplacesThePlan passes its expected
// shares this way.
Q_DECLARE_METATYPE(QList<float>)

// The inspector's handlers, reached through the controls as a user operates them.
class TestActionCommands : public QObject {
    Q_OBJECT
private slots:
    // A grows from 50 to 60, so 10 has to come from a partition after it. B is locked and is
    // passed over, C gives the 10: 20 − 10 = 10. The total stays 60 + 30 + 10 = 100.
    void typingASizeRebalancesAgainstTheResizablePartitions()
    {
        auto opened = openAction(withPartitions(
            { partitionEntry(2, "A", 50.0f), partitionEntry(2, "B", 30.0f, true), partitionEntry(2, "C", 20.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Item 0 of the size menu means a share of the disk, item 1 gigabytes. The number typed
        // next is read in that unit.
        QCOMPARE(action.inspector().controls().sizeMenu->indexOfSelectedItem(), 0);

        typeInto(action.inspector().controls().sizeTextField, "60");

        QCOMPARE(sharesOf(action), (QList<float>{ 60.0f, 30.0f, 10.0f }));
        QCOMPARE(action.inspector().controls().sizeTextField->stringValue(), QStringLiteral("60"));
        QCOMPARE(selectedIndex(action), 0);
        const auto panes = action.layoutEditor().splitVolumeView()->subviews();
        QCOMPARE(panes.size(), 3);
        // Pane k belongs to record k. The split view and the records each hold the height, and an
        // edit has to leave the two equal.
        for (int k = 0; k < panes.size(); ++k)
            QCOMPARE(static_cast<float>(panes[k]->frame().height()),
                action.currentPartitionList()->at(static_cast<size_t>(k))->currentViewHeight());

        // Brings the parameters up to date with the plan, so the loop below reads what would be
        // saved after the edit.
        action.updateParameters();
        QList<float> stored;
        for (const QVariant &entry : action.parameters().value("partitions").toList())
            stored.append(entry.toMap().value("percentSize").toFloat());
        QCOMPARE(stored, (QList<float>{ 60.0f, 30.0f, 10.0f }));
    }

    // The default plan is one partition with the whole disk. Going down to 30 would leave 70 that
    // no other partition can take, so the request fails and the field has to drop the typed 30 for
    // the 100 still in force.
    void aSizeThatCannotMoveShowsTheOldShare()
    {
        auto opened = openAction();
        QVERIFY(opened);
        typeInto(opened->action->inspector().controls().sizeTextField, "30");
        QCOMPARE(sharesOf(*opened->action), QList<float>{ 100.0f });
        QCOMPARE(opened->action->inspector().controls().sizeTextField->stringValue(), QStringLiteral("100"));
    }

    // Switching the unit keeps the number and not the size: 25 % becomes 25 GB. The partition's
    // share drops to 0, and the 25 it gave up goes to B: 75 + 25 = 100. A partition is thus
    // measured either by share or by gigabytes.
    void unitSwitchAsksForTheSameNumber()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 25.0f), partitionEntry(2, "B", 75.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        chooseItem(action.inspector().controls().sizeMenu, 1);

        const auto &first = action.currentPartitionList()->front();
        QCOMPARE(first->absoluteSize(), 25.0);
        QCOMPARE(first->percentOfTotal(), 0.0f);
        QCOMPARE(action.currentPartitionList()->back()->percentOfTotal(), 100.0f);
        QCOMPARE(action.inspector().controls().sizeMenu->indexOfSelectedItem(), 1);
        QCOMPARE(action.inspector().controls().sizeUnitText->stringValue(), QStringLiteral("fixed"));
        QCOMPARE(action.inspector().controls().sizeTextField->stringValue(), QStringLiteral("25"));
        // For a partition sized in gigabytes the minimum size cannot be switched on.
        QVERIFY(!action.inspector().controls().minimumSizeButton->isEnabled());
    }

    // Either plan leaves nobody to take the share that a switch to gigabytes sets free: there is
    // no other partition, or the other one is locked.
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
        // Kept from before the switch, so the checks also hold for the second row, where A starts
        // with 25 and not 100.
        const QList<float> before = sharesOf(action);
        const QString shown = action.inspector().controls().sizeTextField->stringValue();

        chooseItem(action.inspector().controls().sizeMenu, 1);

        // chooseItem has already made item 1 current, as a real choice does, so the action has to
        // set the menu back itself. The unit text beside the field must follow, or it would
        // contradict the menu.
        QCOMPARE(action.inspector().controls().sizeMenu->indexOfSelectedItem(), 0);
        QCOMPARE(action.inspector().controls().sizeUnitText->stringValue(), QStringLiteral("of the disk"));
        QCOMPARE(action.inspector().controls().sizeTextField->stringValue(), shown);
        QCOMPARE(sharesOf(action), before);
        QCOMPARE(action.currentPartitionList()->front()->absoluteSize(), 0.0);
    }

    void textsThatAreNoSizeMoveNothing_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<bool>("minimumField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        // The minimum of 2.5 is there so that the minimum size box is on and its field takes text;
        // the share of 40 serves the rows for the size field.
        const QVariantMap share = partitionEntry(2, "A", 40.0f, false, 2.5);
        QVariantMap sized = partitionEntry(2, "Sized", 0.0f);
        // partitionEntry stores an absoluteSize of 0, and insert replaces it. With a share of 0
        // and 12 GB the size field opens in gigabytes and shows 12.
        sized.insert("absoluteSize", 12.0);
        QTest::newRow("a negative share") << "C" << share << false << "-20"
                                          << "40";
        QTest::newRow("a negative size in gigabytes") << "C" << sized << false << "-5"
                                                      << "12";
        QTest::newRow("letters as a share") << "C" << share << false << "abc"
                                            << "40";
        QTest::newRow("nothing as a share") << "C" << share << false << ""
                                            << "40";
        QTest::newRow("a number and letters") << "C" << share << false << "7x"
                                              << "40";
        QTest::newRow("a number with its unit") << "C" << share << false << "12.5 %"
                                                << "40";
        QTest::newRow("not a number") << "C" << share << false << "nan"
                                      << "40";
        QTest::newRow("an infinite share") << "C" << share << false << "inf"
                                           << "40";
        // A double holds 1e39, but the largest float is about 3.4e38. The number is read without
        // trouble and would become infinite on the way into the share, so it has to be refused by
        // its range.
        QTest::newRow("a share beyond a float") << "C" << share << false << "1e39"
                                                << "40";
        QTest::newRow("letters in gigabytes") << "C" << sized << false << "abc"
                                              << "12";
        // 17179869184 is 2^34 and a gigabyte here is 2^30 bytes, which makes 2^64 bytes: one more
        // than an unsigned 64-bit count can hold. The largest whole number of gigabytes below it
        // is accepted in numbersAreReadInTheUsersLocale.
        QTest::newRow("2^64 bytes in gigabytes") << "C" << sized << false << "17179869184"
                                                 << "12";
        QTest::newRow("1e40 gigabytes") << "C" << sized << false << "1e40"
                                        << "12";
        QTest::newRow("a minimum of 1e40 gigabytes") << "C" << share << true << "1e40"
                                                     << "2.5";
        QTest::newRow("German: a minimum of 2^64 bytes") << "de_DE" << share << true << "17179869184"
                                                         << "2,5";
        QTest::newRow("nothing in gigabytes") << "C" << sized << false << ""
                                              << "12";
        QTest::newRow("a decimal comma where a point belongs") << "C" << share << false << "17,5"
                                                               << "40";
        QTest::newRow("German: a decimal point where a comma belongs") << "de_DE" << share << false << "17.5"
                                                                       << "40";
        // Read with a German thousands separator this would be 1000, read with a decimal point 1.
        // Neither is taken; the share stays 40.
        QTest::newRow("German: a thousands separator") << "de_DE" << share << false << "1.000"
                                                       << "40";
        QTest::newRow("letters as a minimum") << "C" << share << true << "abc"
                                              << "2.5";
        // An empty text is no number and keeps the 2.5. Clearing the minimum takes a typed 0 or
        // the box.
        QTest::newRow("nothing as a minimum") << "C" << share << true << ""
                                              << "2.5";
        QTest::newRow("a minimum with its unit") << "C" << share << true << "3 GB"
                                                 << "2.5";
        QTest::newRow("German: a minimum with a decimal point") << "de_DE" << share << true << "3.5"
                                                                << "2,5";
    }

    void textsThatAreNoSizeMoveNothing()
    {
        QFETCH(QString, locale);
        QFETCH(QVariantMap, entry);
        QFETCH(bool, minimumField);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Declared before `opened`, so it is in place when the view is loaded and the fields get
        // their first texts, and it outlives the action.
        const LocaleForTest user(locale);
        auto opened = openAction(withPartitions({ entry, partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Run before the first reading too, so that both readings come from the same path and a
        // difference can come only from the typing.
        action.updateParameters();
        const QVariant stored = action.parameters().value("partitions");
        const QList<float> heights{ action.currentPartitionList()->at(0)->currentViewHeight(),
            action.currentPartitionList()->at(1)->currentViewHeight() };
        deskframe::TextField *field = minimumField ? action.inspector().controls().minimumSizeField.data()
                                                   : action.inspector().controls().sizeTextField.data();
        // A disabled field would ignore the keys, and the row would pass without the text ever
        // having been judged.
        QVERIFY(field->isEnabled());

        typeInto(field, typed);

        // The field shows the old value again; the plan, the panes and the parameters (so the undo
        // history) are as they were.
        QCOMPARE(field->stringValue(), shown);
        // Writes the plan into the parameters once more; without this the comparison would look at
        // the old values and miss a record that had changed.
        action.updateParameters();
        QCOMPARE(action.parameters().value("partitions"), stored);
        QCOMPARE(action.currentPartitionList()->at(0)->currentViewHeight(), heights[0]);
        QCOMPARE(action.currentPartitionList()->at(1)->currentViewHeight(), heights[1]);
    }

    void numbersAreReadInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("minimumField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a share with a decimal point") << "C" << false << "17.5" << 17.5 << "17.5";
        QTest::newRow("German: a share with a decimal comma") << "de_DE" << false << "17,5" << 17.5 << "17,5";
        // Spaces around a number are accepted, and the field then shows the number without them.
        QTest::newRow("German: spaces around it") << "de_DE" << false << " 17,5 " << 17.5 << "17,5";
        QTest::newRow("German: a whole number") << "de_DE" << false << "20" << 20.0 << "20";
        QTest::newRow("a minimum with a decimal point") << "C" << true << "4.5" << 4.5 << "4.5";
        QTest::newRow("German: a minimum with a decimal comma") << "de_DE" << true << "4,5" << 4.5 << "4,5";
        // (2^34 − 1) × 2^30 = 2^64 − 2^30 bytes, the last whole number of gigabytes that fits in
        // 64 bits. A double holds it exactly, so the field can show every digit.
        QTest::newRow("a minimum just below 2^64 bytes")
            << "C" << true << "17179869183" << 17179869183.0 << "17179869183";
    }

    void numbersAreReadInTheUsersLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, minimumField);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        // Sets the locale before the view is loaded; the typed text is read and the result shown
        // by the same rules, so a German 17,5 has to come back as 17,5.
        const LocaleForTest user(locale);
        auto opened
            = openAction(withPartitions({ partitionEntry(2, "A", 40.0f, false, 2.5), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        deskframe::TextField *field = minimumField ? action.inspector().controls().minimumSizeField.data()
                                                   : action.inspector().controls().sizeTextField.data();

        typeInto(field, typed);

        const PartitionRecord &selected = *action.selectedPartition();
        // A share also moves B, which takes what A gives up: 40 − 17.5 = 22.5, and 60 + 22.5 =
        // 82.5. A minimum touches the record alone, so there the value is compared directly.
        if (minimumField)
            QCOMPARE(selected.minimumSize(), value);
        else
            QCOMPARE(sharesOf(action), (QList<float>{ float(value), float(100.0 - value) }));
        QCOMPARE(field->stringValue(), shown);
    }

    void aShownNumberConfirmedUnchangedKeepsThePartitionAsItIs_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariantMap>("first");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("paneSize");
        // The float nearest to a third of 100 has more digits than the 33.33 shown. Reading that
        // text back would give another float, which is what the test watches for.
        const float third = 100.0f / 3.0f;
        // With two decimals 0.003 would be shown as 0, as would the 0.0049 GB below, and
        // confirming that would wipe out the size. Below 0.005 the text therefore has more digits.
        QVariantMap tiny = partitionEntry(2, "A", 0.003f);
        QVariantMap sized = partitionEntry(2, "A", 0.0f);
        sized.insert("absoluteSize", 0.0049);
        // Read from a stored plan: sized in gigabytes with a minimum, and with a share beside the size.
        QVariantMap sizedWithMinimum = partitionEntry(2, "A", 0.0f, false, 3.0);
        sizedWithMinimum.insert("absoluteSize", 8.0);
        // A stored entry may hold both a share and a size. The 20 GB decide what is shown, and
        // confirming them must leave the 30 % in the record as it is.
        QVariantMap bothUnits = partitionEntry(2, "A", 30.0f);
        bothUnits.insert("absoluteSize", 20.0);
        QTest::newRow("a third") << "C" << partitionEntry(2, "A", third) << "33.33"
                                 << "33.33\u00a0%";
        QTest::newRow("German: a third") << "de_DE" << partitionEntry(2, "A", third) << "33,33"
                                         << "33,33\u00a0%";
        QTest::newRow("a share below half a hundredth") << "C" << tiny << "0.003"
                                                        << "0.003\u00a0%";
        QTest::newRow("German: a share below half a hundredth") << "de_DE" << tiny << "0,003"
                                                                << "0,003\u00a0%";
        QTest::newRow("gigabytes below half a hundredth") << "C" << sized << "0.0049"
                                                          << "0.0049\u00a0GB";
        QTest::newRow("German: gigabytes below half a hundredth") << "de_DE" << sized << "0,0049"
                                                                  << "0,0049\u00a0GB";
        QTest::newRow("gigabytes keep their minimum") << "C" << sizedWithMinimum << "8"
                                                      << "8\u00a0GB · min 3\u00a0GB";
        QTest::newRow("a size in gigabytes beside a share is shown and kept as the size")
            << "de_DE" << bothUnits << "20"
            << "20\u00a0GB";
    }

    // Return in the size field as it shows the selected partition, the same text typed again, and Tab
    // out of it: the partition keeps its share and unit bit for bit, the panes do not move, and the
    // plan's parameters stay as they were, so no edit is recorded.
    void aShownNumberConfirmedUnchangedKeepsThePartitionAsItIs()
    {
        QFETCH(QString, locale);
        QFETCH(QVariantMap, first);
        QFETCH(QString, shown);
        const LocaleForTest user(locale);
        // `locale` also picks the string table for the action's texts, besides setting how numbers
        // are written.
        auto opened = openAction(withPartitions({ first, partitionEntry(2, "B", 40.0f) }), locale);
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        deskframe::TextField *field = action.inspector().controls().sizeTextField;
        const PartitionRecord &record = *action.currentPartitionList()->front();
        // Takes everything that a confirmed text could disturb. The share and the size are
        // compared as bit patterns, so that even a change in the last digit counts, such as 33.33
        // in place of a third. updateParameters runs first, so the parameters in the tuple belong
        // to the same moment as the record.
        const auto state = [&action, &record] {
            action.updateParameters();
            return std::tuple{ std::bit_cast<quint32>(record.percentOfTotal()),
                std::bit_cast<quint64>(record.absoluteSize()), record.minimumSize(),
                action.inspector().controls().sizeMenu->indexOfSelectedItem(), action.parameters(),
                action.currentPartitionList()->at(0)->currentViewHeight(),
                action.currentPartitionList()->at(1)->currentViewHeight() };
        };
        const auto before = state();
        QCOMPARE(field->stringValue(), shown);
        const auto *pane
            = qobject_cast<VKPartitionResizeView *>(action.layoutEditor().splitVolumeView()->subviews().at(0));
        QVERIFY(pane);
        QTEST(pane->sizeText(), "paneSize");

        // First way: Return with no key typed before it.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(state() == before);
        // Second way: the text is deleted and typed again. The field has been edited this time,
        // yet it ends with the same text, so the outcome has to be the same.
        typeInto(field, shown);
        QVERIFY(state() == before);
        // Third way: Tab ends the editing by moving the focus on, with no Return.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(state() == before);
        QCOMPARE(field->stringValue(), shown);
    }

    // A number can be well formed and still be refused: below 0 the old minimum of 2.5 stays in
    // the record and comes back in the field.
    void negativeMinimumSizeIsRefused()
    {
        auto opened
            = openAction(withPartitions({ partitionEntry(2, "A", 40.0f, false, 2.5), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        QVERIFY(opened->action->inspector().controls().minimumSizeField->isEnabled());
        typeInto(opened->action->inspector().controls().minimumSizeField, "-3");
        QCOMPARE(opened->action->selectedPartition()->minimumSize(), 2.5);
        QCOMPARE(opened->action->inspector().controls().minimumSizeField->stringValue(), QStringLiteral("2.5"));
    }

    // The default depends on the format code: 5 gives capitals, 2 and the unlisted 0 give the same
    // lower-case text.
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
        // With an empty text typeInto only deletes the old name and presses Return, so Return is
        // what brings in the default.
        typeInto(opened->action->inspector().controls().nameTextField, QString());
        // The record has to hold the default as well. Were it only shown in the field, the run
        // would hand on an empty name.
        QCOMPARE(opened->action->selectedPartition()->proposedName(), std::optional<QString>(name));
        QCOMPARE(opened->action->inspector().controls().nameTextField->stringValue(), name);
    }

    // Each row would be changed by some well-meant handling: trimming, reading the text as rich
    // text, or a narrower character set.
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
        // Set up after opening, so that only the typing is counted. The name arrives as one key
        // event per character, but it is one edit and must be reported once, not once per key.
        QSignalSpy edits(opened->action.get(), &pipeworks::PWBundleAction::userEditedAs);
        typeInto(opened->action->inspector().controls().nameTextField, typed);
        QCOMPARE(opened->action->selectedPartition()->proposedName(), std::optional<QString>(typed));
        QCOMPARE(edits.count(), 1);
    }

    // The field shows a fixed text for free space while the record keeps the name it was stored
    // with. Typing must change neither, and the shown text must not find its way into the record.
    void freeSpaceCannotBeNamed()
    {
        auto opened = openAction(withPartitions({ partitionEntry(-1, "Kept", 50.0f), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        typeInto(opened->action->inspector().controls().nameTextField, "Data");
        QCOMPARE(opened->action->selectedPartition()->proposedName(), std::optional<QString>("Kept"));
        QCOMPARE(opened->action->inspector().controls().nameTextField->stringValue(), QStringLiteral("Free Space"));
    }

    // The menu's items count from 0, so item n stands for n + 1 equal partitions: item 3 gives
    // four of 100 / 4 = 25.
    void countMenuReplacesThePlan_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<float>>("shares");
        QTest::newRow("position 0: one partition") << 0 << QList<float>{ 100.0f };
        QTest::newRow("position 3: four partitions") << 3 << QList<float>{ 25.0f, 25.0f, 25.0f, 25.0f };
        // Written as the same float division that the shares are expected to come from; a decimal
        // such as 33.33 would not match.
        QTest::newRow("position 2: thirds in single precision")
            << 2 << QList<float>{ 100.0f / 3.0f, 100.0f / 3.0f, 100.0f / 3.0f };
    }

    void countMenuReplacesThePlan()
    {
        QFETCH(int, item);
        QFETCH(QList<float>, shares);
        // The old plan differs from a new one in name, format, lock and minimum size, so a value
        // carried over from it would show in the checks below.
        auto opened
            = openAction(withPartitions({ partitionEntry(5, "Old", 40.0f, true, 3.0), partitionEntry(1, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        chooseItem(action.inspector().controls().volumeSchemeMenu, item);

        QCOMPARE(sharesOf(action), shares);
        for (size_t i = 0; i < action.currentPartitionList()->size(); ++i) {
            const auto &record = action.currentPartitionList()->at(i);
            // Names count from 1 while records count from 0: record 0 is "Untitled 1".
            QCOMPARE(record->volumeName(), QStringLiteral("Untitled %1").arg(i + 1));
            QCOMPARE(record->fileSystem(), 2);
            QVERIFY(!record->locked());
            QCOMPARE(record->minimumSize(), 0.0);
        }
        // The formerly selected record is gone with the old plan, so the selection has to land on
        // a record of the new one.
        QCOMPARE(selectedIndex(action), 0);
        QCOMPARE(action.layoutEditor().splitVolumeView()->subviews().size(), shares.size());
        QCOMPARE(action.inspector().controls().volumeSchemeMenu->indexOfSelectedItem(), item);
    }

    // An item's position is not its format code: item 5 stands for −1, item 4 for 5, and item 3
    // happens to equal its code.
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
        chooseItem(action.inspector().controls().formatMenu, item);
        const auto &record = action.selectedPartition();
        QCOMPARE(record->fileSystem(), code);
        // A new format leaves the size and the name alone, for free space too, where the name is
        // no longer shown.
        QCOMPARE(record->percentOfTotal(), 40.0f);
        QCOMPARE(record->proposedName(), std::optional<QString>("Data"));
        // isHidden asks for the label's own state and does not depend on its parents being
        // visible. The warning belongs to code 5 and has to be hidden for the other two rows.
        QCOMPARE(!action.inspector().controls().ppcWarningText->isHidden(), code == 5);
    }

    // Both directions are tried, since each changes the colour of the pane and each needs a
    // repaint.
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
        auto *pane
            = qobject_cast<VKPartitionResizeView *>(action.layoutEditor().splitVolumeView()->subviews().value(0));
        QVERIFY(pane);
        // A spot of the pane's background, clear of its name and padlock. The screen holds what was last
        // painted; grab() paints the pane as it would look now.
        const QPoint spot(pane->width() - 10, 10);
        // Reads the pixel from the window as displayed, so the pane's point is first mapped into
        // the window's coordinates.
        const auto onScreen = [&] {
            const QPoint inWindow = pane->mapTo(opened->window.get(), spot);
            return opened->window->screen()->grabWindow(opened->window->winId()).toImage().pixelColor(inWindow);
        };
        const auto drawnNow = [&] { return pane->grab().toImage().pixelColor(spot); };
        const QColor before = drawnNow();
        // Waits until the first painting has reached the screen. Without this the later comparison
        // could pass on a painting that was merely late, with no repaint caused by the menu.
        QTRY_COMPARE(onScreen(), before);

        chooseItem(action.inspector().controls().formatMenu, item);
        // grab() draws with the new format at once, so this shows that the two looks differ at the
        // spot. The next check then waits for the screen to follow, which happens only if the pane
        // is asked to repaint.
        QVERIFY(drawnNow() != before);
        QTRY_COMPARE(onScreen(), drawnNow());
    }

    // A minimum is a note for the run: 4.5 is entered, and neither the shares, the shown size nor
    // the height of the pane may move.
    void minimumSizeChangesOnlyTheRecord()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 40.0f), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // With no minimum in the record the field is off, and the box has to be ticked before
        // anything can be typed.
        QVERIFY(!action.inspector().controls().minimumSizeField->isEnabled());
        clickCheckBox(action.inspector().controls().minimumSizeButton);
        QVERIFY(action.inspector().controls().minimumSizeField->isEnabled());

        const float heightBefore = action.selectedPartition()->currentViewHeight();
        typeInto(action.inspector().controls().minimumSizeField, "4.5");
        QCOMPARE(action.selectedPartition()->minimumSize(), 4.5);
        QCOMPARE(sharesOf(action), (QList<float>{ 40.0f, 60.0f }));
        QCOMPARE(action.inspector().controls().sizeTextField->stringValue(), QStringLiteral("40"));
        QCOMPARE(action.selectedPartition()->currentViewHeight(), heightBefore);
    }

    void minimumSizeBoxOffClearsTheMinimum()
    {
        auto opened
            = openAction(withPartitions({ partitionEntry(2, "A", 40.0f, false, 2.5), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // A stored minimum above 0 opens with the box ticked; there is no separate flag in the
        // entry.
        QCOMPARE(action.inspector().controls().minimumSizeButton->state(), 1);
        clickCheckBox(action.inspector().controls().minimumSizeButton);
        QCOMPARE(action.inspector().controls().minimumSizeButton->state(), 0);
        // The box itself has to stay usable, or the minimum could not be switched on again.
        QVERIFY(action.inspector().controls().minimumSizeButton->isEnabled());
        QVERIFY(!action.inspector().controls().minimumSizeField->isEnabled());
        // The plan follows the box: no minimum size is handed on.
        QCOMPARE(action.selectedPartition()->minimumSize(), 0.0);
        QCOMPARE(action.inspector().controls().minimumSizeField->stringValue(), QStringLiteral("0"));
        action.updateParameters();
        QCOMPARE(action.parameters().value("partitions").toList().at(0).toMap().value("minimumSize").toDouble(), 0.0);
        // Clearing the minimum gives no room back to anyone, so the shares are as before.
        QCOMPARE(sharesOf(action), (QList<float>{ 40.0f, 60.0f }));
    }

    void minimumSizeBoxTickedTakesTheValueEntered()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 40.0f), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickCheckBox(action.inspector().controls().minimumSizeButton);
        // The record's minimum is still 0 here. The box must stay on nevertheless, waiting for a
        // value; if it followed the record at once, the field could never be reached.
        QCOMPARE(action.inspector().controls().minimumSizeButton->state(), 1);
        QVERIFY(action.inspector().controls().minimumSizeField->isEnabled());
        typeInto(action.inspector().controls().minimumSizeField, "3");
        QCOMPARE(action.selectedPartition()->minimumSize(), 3.0);
        QCOMPARE(action.inspector().controls().minimumSizeButton->state(), 1);
        // A minimum of 0 is none: the box goes off with it.
        typeInto(action.inspector().controls().minimumSizeField, "0");
        // Entering 0 does the same as clearing the box, unlike ticking it, which leaves a 0 in
        // place until a value comes.
        QCOMPARE(action.selectedPartition()->minimumSize(), 0.0);
        QCOMPARE(action.inspector().controls().minimumSizeButton->state(), 0);
        QVERIFY(!action.inspector().controls().minimumSizeField->isEnabled());
    }

    void lockBoxLocksTheSelectedPartition()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 40.0f), partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // The first partition is selected on opening, so the box acts on A.
        clickCheckBox(action.inspector().controls().lockedForEditingButton);
        QVERIFY(action.selectedPartition()->locked());
        QVERIFY(!action.inspector().controls().splitButton->isEnabled());
        QVERIFY(!action.inspector().controls().sizeTextField->isEnabled());

        // Works only if the lock leaves its own box enabled while it switches off split and size;
        // otherwise a locked partition could not be unlocked here.
        clickCheckBox(action.inspector().controls().lockedForEditingButton);
        QVERIFY(!action.selectedPartition()->locked());
        QVERIFY(action.inspector().controls().splitButton->isEnabled());
    }

    // Partition 0 is selected at first, so one click on the other pane's padlock has to do two
    // things: select that pane and turn its lock. The second click finds it selected and turns the
    // lock alone.
    void padlockClickSelectsAndToggles()
    {
        auto opened = openAction(withPartitions({ partitionEntry(2, "A", 50.0f), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        auto *pane = qobject_cast<VKPartitionResizeView *>(action.layoutEditor().splitVolumeView()->subviews().at(1));
        QVERIFY(pane);
        // The padlock's rectangle is in the pane's own coordinates, the ones mouseClick expects.
        const QPoint padlock = pane->padlockRect().center().toPoint();
        const auto &second = action.currentPartitionList()->at(1);
        QSignalSpy edits(&action, &pipeworks::PWBundleAction::userEditedAs);

        QTest::mouseClick(pane, Qt::LeftButton, {}, padlock);
        QCOMPARE(selectedIndex(action), 1);
        QVERIFY(second->locked());
        QCOMPARE(action.inspector().controls().lockedForEditingButton->state(), 1);
        // The host sees no control here, so the action reports the edit itself.
        QCOMPARE(edits.count(), 1);

        QTest::mouseClick(pane, Qt::LeftButton, {}, padlock);
        QVERIFY(!second->locked());
        QCOMPARE(action.inspector().controls().lockedForEditingButton->state(), 0);
    }

    void freeSpaceHasNoPadlockToClick_data()
    {
        QTest::addColumn<int>("freeSpaceAt");
        QTest::newRow("free space first") << 0;
        QTest::newRow("free space between two partitions") << 1;
    }

    void freeSpaceHasNoPadlockToClick()
    {
        QFETCH(int, freeSpaceAt);
        QVariantList entries{ partitionEntry(2, "A", 40.0f), partitionEntry(2, "B", 30.0f),
            partitionEntry(2, "C", 30.0f) };
        // Replaces one of the three entries, so one list serves both rows and the free space
        // stands where the row puts it.
        entries[freeSpaceAt] = partitionEntry(FileSystemCode::FreeSpace, "", 40.0f);
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        auto *pane = qobject_cast<VKPartitionResizeView *>(
            action.layoutEditor().splitVolumeView()->subviews().at(freeSpaceAt));
        QVERIFY(pane);
        QSignalSpy edits(&action, &pipeworks::PWBundleAction::userEditedAs);

        // The bottom-left corner, where another pane draws its padlock.
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(4, pane->height() - 4));

        // The click still selects as on any other spot of the pane. In the second row this is a
        // real change, from partition 0 to 1.
        QCOMPARE(selectedIndex(action), freeSpaceAt);
        QVERIFY(!action.currentPartitionList()->at(size_t(freeSpaceAt))->locked());
        QCOMPARE(action.inspector().controls().lockedForEditingButton->state(), 0);
        QVERIFY(action.inspector().controls().sizeTextField->isEnabled());
        // Selecting is no edit. A report here would give the user an undo step that undoes
        // nothing.
        QCOMPARE(edits.count(), 0);
    }

    // Halving is done on the stored number and rounding on the shown text only: 7.25 / 2 = 3.625,
    // which the field shows as 3.63.
    void splitOfAPartitionSizedInGigabytesHalvesItsSize_data()
    {
        QTest::addColumn<double>("gigabytes");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("shown");
        QTest::newRow("30 GB") << 30.0 << 0.0 << "15";
        QTest::newRow("an odd size") << 7.25 << 0.0 << "3.63";
        QTest::newRow("with a minimum size, which the halves do not take") << 30.0 << 5.0 << "15";
    }

    void splitOfAPartitionSizedInGigabytesHalvesItsSize()
    {
        QFETCH(double, gigabytes);
        QFETCH(double, minimum);
        QFETCH(QString, shown);
        // The share is 0, so the gigabytes inserted next are the partition's one measure, and a
        // split by share would have nothing to halve.
        QVariantMap sized = partitionEntry(2, "Sized", 0.0f, false, minimum);
        sized.insert("absoluteSize", gigabytes);
        auto opened = openAction(withPartitions({ sized, partitionEntry(2, "B", 100.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QCOMPARE(action.inspector().controls().sizeMenu->indexOfSelectedItem(), 1);

        QVERIFY(action.inspector().controls().splitButton->isEnabled());
        QTest::mouseClick(action.inspector().controls().splitButton, Qt::LeftButton);

        const auto &plan = *action.currentPartitionList();
        QCOMPARE(plan.size(), size_t(3));
        for (size_t k : { size_t(0), size_t(1) }) {
            // Halving a double of this size is exact, so the two halves add up to the old size
            // without a remainder: 3.625 + 3.625 = 7.25.
            QCOMPARE(plan[k]->absoluteSize(), gigabytes / 2);
            QCOMPARE(plan[k]->percentOfTotal(), 0.0f);
            // The minimum of 5 is dropped, not halved or copied, so it does not weigh twice on the
            // plan.
            QCOMPARE(plan[k]->minimumSize(), 0.0);
        }
        // B keeps its 100: the split is settled between the two halves and takes nothing from the
        // partitions after them.
        QCOMPARE(sharesOf(action), (QList<float>{ 0, 0, 100 }));
        // The first half is selected and shown in gigabytes.
        QCOMPARE(selectedIndex(action), 0);
        QCOMPARE(action.inspector().controls().sizeMenu->indexOfSelectedItem(), 1);
        QCOMPARE(action.inspector().controls().sizeTextField->stringValue(), shown);
        // What the run hands on still holds the whole size.
        QString error;
        // The run returns a list with one map for the one input, and the plan's summary is under
        // "partitionInfo". at(0) needs that list not to be empty.
        const QVariantMap summary = action.runWithInputFromActionError(QVariantList{ QVariantMap() }, nullptr, &error)
                                        .toVariant()
                                        .toList()
                                        .at(0)
                                        .toMap()
                                        .value("partitionInfo")
                                        .toMap();
        // Added up over all entries; B is sized by share and adds 0. A sum of 7.26 would mean that
        // the rounded 3.63 had been handed on in place of 3.625.
        double handedOn = 0;
        for (const QVariant &entry : summary.value("partitions").toList())
            handedOn += entry.toMap().value("absoluteSize").toDouble();
        QCOMPARE(handedOn, gigabytes);
    }

    void targetFieldFollowsItsBox()
    {
        auto opened = openAction();
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        auto *box = opened->window->findChild<deskframe::CheckBox *>("specifyTargetButton");
        // Looked up by object name and checked at once, since clickCheckBox uses the box without a
        // check.
        QVERIFY(box);
        // The default parameters leave the box off, so the field starts disabled, and two clicks
        // lead on and back again.
        QVERIFY(!action.inspector().controls().targetVolumeField->isEnabled());
        clickCheckBox(box);
        QVERIFY(action.inspector().controls().targetVolumeField->isEnabled());
        clickCheckBox(box);
        QVERIFY(!action.inspector().controls().targetVolumeField->isEnabled());
    }

    void targetFieldIsUsableWhenOpenedWithItsBoxOn()
    {
        // Both values are laid over the default parameters. No click happens here, so the field's
        // state has to be worked out from the parameters on opening and not only in the box's
        // handler.
        auto opened = openAction({ { "specifyTarget", true }, { "targetVolume", "Backup" } });
        QVERIFY(opened);
        QVERIFY(opened->action->inspector().controls().targetVolumeField->isEnabled());
    }
};

QTEST_MAIN(TestActionCommands)
#include "tst_action_commands.moc"
