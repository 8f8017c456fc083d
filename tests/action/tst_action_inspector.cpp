/*
 * Builds partition plans from literal entries, opens the disk layout action on them and compares
 * the inspector's controls, labels and painted colours with the expected values. Where a test is a
 * pair, the slot ending in _data fills a table and QtTest runs the slot without the suffix once
 * per row; columns are found by name and read back with the type they were added with, so both
 * slots have to change together. The usual path is entry maps, withPartitions, openAction, then
 * action.inspector().controls(), with partitionSelected in between when another record has to be
 * shown. Each test opens its own action, so no plan carries over from one row to the next. Tests
 * that depend on number formats set the locale before opening, and two further tests read the
 * string tables and the bundle directly.
 */
#include "ActionFixture.h"
#include "LocaleForTest.h"
#include "layout/PaneColors.h"
#include "layout/VKPartitionResizeView.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <limits>

using deskframe::ControlTextColor;

Q_DECLARE_METATYPE(ControlTextColor)

namespace {

// Gives an entry whose size is in gigabytes: the share stays 0 and absoluteSize carries the size.
// The inspector tests below rely on the zero share to get the gigabyte unit. For example, (12.0,
// 3.0) is shown as "12", "fixed", with a minimum of "3". A minimumSize of 0.0 means there is no
// minimum.
QVariantMap gigabyteEntry(double absoluteSize, double minimumSize)
{
    QVariantMap entry = partitionEntry(2, "Sized", 0.0f);
    entry.insert("absoluteSize", absoluteSize);
    entry.insert("minimumSize", minimumSize);
    return entry;
}

} // namespace

// What the inspector shows for the selected partition, and which of its controls may be used.
class TestActionInspector : public QObject {
    Q_OBJECT
private slots:
    // Two separate rules are tabulated. The column editable depends only on the selected
    // partition's own lock. The column deleteEnabled also needs an unlocked partition directly
    // beside it, because a deleted partition's share has to go somewhere.
    void editingControlsFollowTheLockAndTheNeighbours_data()
    {
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("deleteEnabled");

        // All entries carry 25 percent whatever their number, so these plans need not add up to
        // 100; only locks and positions matter here.
        const QVariantMap free = partitionEntry(2, "Free", 25.0f);
        const QVariantMap locked = partitionEntry(2, "Locked", 25.0f, true);
        QTest::newRow("one partition: nothing to give the share to") << QVariantList{ free } << 0 << true << false;
        QTest::newRow("selected partition locked") << QVariantList{ locked, free } << 0 << false << false;
        QTest::newRow("first, its only neighbour locked") << QVariantList{ free, locked } << 0 << true << false;
        QTest::newRow("last, its only neighbour locked") << QVariantList{ locked, free } << 1 << true << false;
        // Index 0 is unlocked but not adjacent to index 2, so it does not make deletion possible:
        // only direct neighbours count.
        QTest::newRow("last of three after a locked one") << QVariantList{ free, locked, free } << 2 << true << false;
        QTest::newRow("between two locked ones") << QVariantList{ locked, free, locked } << 1 << true << false;
        // The neighbour at index 1 is unlocked, which is enough. The locked last partition must
        // not be taken for a neighbour of the first.
        QTest::newRow("first before an unlocked one, last locked: no wrap")
            << QVariantList{ free, free, locked } << 0 << true << true;
        QTest::newRow("beside free space, which counts like any other")
            << QVariantList{ free, partitionEntry(-1, "", 25.0f) } << 0 << true << true;
    }

    void editingControlsFollowTheLockAndTheNeighbours()
    {
        QFETCH(QVariantList, entries);
        QFETCH(int, selected);
        QFETCH(bool, editable);
        QFETCH(bool, deleteEnabled);

        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Selecting the record refreshes the controls for it. The index comes from the row and has
        // to lie within its entries.
        action.partitionSelected(action.currentPartitionList()->at(static_cast<size_t>(selected)));

        // Delete is compared with its own column because it can be disabled while everything else
        // is editable, as for a plan of one partition.
        QCOMPARE(action.inspector().controls().deleteButton->isEnabled(), deleteEnabled);
        QCOMPARE(action.inspector().controls().splitButton->isEnabled(), editable);
        QCOMPARE(action.inspector().controls().nameTextField->isEnabled(), editable);
        QCOMPARE(action.inspector().controls().formatMenu->isEnabled(), editable);
        QCOMPARE(action.inspector().controls().sizeMenu->isEnabled(), editable);
        QCOMPARE(action.inspector().controls().sizeTextField->isEnabled(), editable);
        QCOMPARE(action.inspector().controls().minimumSizeButton->isEnabled(), editable);
        // The unit texts are labels, so their state is read from the text colour instead of from
        // isEnabled().
        QCOMPARE(action.inspector().controls().sizeUnitText->textColor(),
            editable ? ControlTextColor::Control : ControlTextColor::Disabled);
        QCOMPARE(action.inspector().controls().minimumSizeUnits->textColor(),
            editable ? ControlTextColor::Control : ControlTextColor::Disabled);
        // Only the locked case is decided here. For an unlocked partition the field also depends
        // on the minimum size box, and these entries have no minimum, so the field may be disabled
        // although the partition is editable.
        if (!editable)
            QVERIFY(!action.inspector().controls().minimumSizeField->isEnabled());
        // The lock box always stays usable, so that a locked partition can be unlocked.
        QVERIFY(action.inspector().controls().lockedForEditingButton->isEnabled());
        QCOMPARE(action.inspector().controls().lockedForEditingButton->state(), editable ? 0 : 1);
    }

    // The rows follow two rules on position, with code 5 as FAT. The FAT warning needs a FAT
    // partition and at least one other partition. The first slot warning needs a FAT partition
    // with another after it: { 2, 5, 2 } shows it, { 2, 2, 5 } does not, and a single FAT
    // partition shows neither.
    void warningsFollowTheFatPartitions_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<bool>("firstSlotShown");
        QTest::addColumn<bool>("fatShown");

        QTest::newRow("one FAT partition alone") << QList<int>{ 5 } << false << false;
        QTest::newRow("two, the second FAT") << QList<int>{ 2, 5 } << false << true;
        QTest::newRow("two, the first FAT") << QList<int>{ 5, 2 } << true << true;
        QTest::newRow("three, the second FAT") << QList<int>{ 2, 5, 2 } << true << true;
        QTest::newRow("three, the third FAT") << QList<int>{ 2, 2, 5 } << false << true;
        QTest::newRow("no FAT partition") << QList<int>{ 2, 1, -1 } << false << false;
    }

    void warningsFollowTheFatPartitions()
    {
        QFETCH(QList<int>, codes);
        QFETCH(bool, firstSlotShown);
        QFETCH(bool, fatShown);

        QVariantList entries;
        // Equal shares keep the plan at about 100 percent for any number of codes, for example
        // 33.33 each for three.
        for (int code : codes)
            entries.append(partitionEntry(code, "P", 100.0f / static_cast<float>(codes.size())));
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Opening hides both until the inspector is next refreshed.
        QVERIFY(action.inspector().controls().firstSlotWarningText->isHidden());
        QVERIFY(action.inspector().controls().ppcWarningText->isHidden());

        // Selecting the partition that is already selected changes nothing in the plan but
        // refreshes the inspector, which is what brings the warnings up to date.
        action.partitionSelected(action.selectedPartition());
        // isHidden() reports whether the label itself was hidden explicitly. isVisible() would
        // also depend on its parents being on screen.
        QCOMPARE(!action.inspector().controls().firstSlotWarningText->isHidden(), firstSlotShown);
        QCOMPARE(!action.inspector().controls().ppcWarningText->isHidden(), fatShown);
    }

    // In the unit column 0 is percent and 1 is gigabytes, the item positions in the size menu. The
    // box state is kept apart from whether the box is enabled, since a size in gigabytes can show
    // its minimum without letting it be changed.
    void minimumSizeControlsFollowTheUnit_data()
    {
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<int>("boxState");
        QTest::addColumn<bool>("boxEnabled");
        QTest::addColumn<bool>("fieldEnabled");
        QTest::addColumn<QString>("minimumText");
        QTest::addColumn<QString>("unitText");

        QTest::newRow("percent with a minimum: box on")
            << partitionEntry(2, "A", 40.0f, false, 2.5) << 0 << "40" << 1 << true << true << "2.5"
            << "of the disk";
        QTest::newRow("percent without a minimum: box off")
            << partitionEntry(2, "A", 40.0f) << 0 << "40" << 0 << true << false << "0"
            << "of the disk";
        QTest::newRow("no share: shown in gigabytes, box on for its minimum but disabled")
            << gigabyteEntry(12.0, 3.0) << 1 << "12" << 1 << false << false << "3"
            << "fixed";
        QTest::newRow("no share and no minimum: box off and disabled")
            << gigabyteEntry(12.0, 0.0) << 1 << "12" << 0 << false << false << "0"
            << "fixed";
    }

    void minimumSizeControlsFollowTheUnit()
    {
        QFETCH(QVariantMap, entry);
        QFETCH(int, unit);
        QFETCH(QString, sizeText);
        QFETCH(int, boxState);
        QFETCH(bool, boxEnabled);
        QFETCH(bool, fieldEnabled);
        QFETCH(QString, minimumText);
        QFETCH(QString, unitText);

        // The controls are read straight after opening, with no selection made, so this also
        // relies on the first partition being the selected one and on opening having filled in its
        // values.
        auto opened = openAction(withPartitions({ entry, partitionEntry(2, "B", 60.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QCOMPARE(action.inspector().controls().sizeMenu->indexOfSelectedItem(), unit);
        QCOMPARE(action.inspector().controls().sizeTextField->stringValue(), sizeText);
        QCOMPARE(action.inspector().controls().sizeUnitText->stringValue(), unitText);
        QCOMPARE(action.inspector().controls().minimumSizeButton->state(), boxState);
        QCOMPARE(action.inspector().controls().minimumSizeButton->isEnabled(), boxEnabled);
        QCOMPARE(action.inspector().controls().minimumSizeField->isEnabled(), fieldEnabled);
        QCOMPARE(action.inspector().controls().minimumSizeField->stringValue(), minimumText);
    }

    // The lists of expected values are one longer than the plan, since the first partition is
    // visited twice. That last visit shows whether anything of the partition selected before is
    // left in the controls.
    void minimumSizeBoxAndFieldFollowTheSelectedPartition_data()
    {
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<QList<int>>("boxStates");
        QTest::addColumn<QList<bool>>("fieldsEnabled");
        const QVariantMap withMinimum = partitionEntry(2, "A", 25.0f, false, 2.5);
        const QVariantMap without = partitionEntry(2, "B", 25.0f);
        const QVariantMap lockedWithMinimum = partitionEntry(2, "L", 25.0f, true, 4.0);
        // Each partition is selected in turn, top to bottom, then the first again.
        QTest::newRow("with a minimum, then without")
            << QVariantList{ withMinimum, without } << QList<int>{ 1, 0, 1 } << QList<bool>{ true, false, true };
        QTest::newRow("without, then with")
            << QVariantList{ without, withMinimum } << QList<int>{ 0, 1, 0 } << QList<bool>{ false, true, false };
        // The visits are A, L, B, A. At L the box stays on because the record has a minimum of
        // 4.0, but the lock disables the field; back at A the field has to be enabled again.
        QTest::newRow("locked with a minimum: box on, field disabled") << QVariantList{ withMinimum, lockedWithMinimum,
            without } << QList<int>{ 1, 1, 0, 1 } << QList<bool>{ true, false, false, true };
        QTest::newRow("in gigabytes with a minimum: box on, field disabled")
            << QVariantList{ without, gigabyteEntry(12.0, 3.0), withMinimum } << QList<int>{ 0, 1, 1, 0 }
            << QList<bool>{ false, false, true, false };
    }

    void minimumSizeBoxAndFieldFollowTheSelectedPartition()
    {
        QFETCH(QVariantList, entries);
        QFETCH(QList<int>, boxStates);
        QFETCH(QList<bool>, fieldsEnabled);
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const auto &plan = *action.currentPartitionList();
        for (qsizetype step = 0; step < boxStates.size(); ++step) {
            // Wraps round after the last partition: with three partitions, step 3 gives 3 % 3 = 0,
            // the first again.
            const size_t k = size_t(step) % plan.size();
            action.partitionSelected(plan[k]);
            QCOMPARE(action.inspector().controls().minimumSizeButton->state(), boxStates[step]);
            // Ties the box to the record itself and not just to the table: it is on exactly when
            // the stored minimum is above zero, even for a locked partition or one in gigabytes.
            QCOMPARE(action.inspector().controls().minimumSizeButton->state() == 1, plan[k]->minimumSize() > 0.0);
            QCOMPARE(action.inspector().controls().minimumSizeField->isEnabled(), fieldsEnabled[step]);
            // The field may be used only when the box is both enabled and on. For the gigabyte
            // entry the box is on but disabled, so the field is disabled as well.
            QCOMPARE(action.inspector().controls().minimumSizeField->isEnabled(),
                action.inspector().controls().minimumSizeButton->isEnabled()
                    && action.inspector().controls().minimumSizeButton->state() == 1);
        }
    }

    void numbersAreShownInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("minimum");
        QTest::newRow("C") << "C"
                           << "33.33"
                           << "2.5";
        QTest::newRow("German") << "de_DE"
                                << "33,33"
                                << "2,5";
    }

    void numbersAreShownInTheUsersLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, size);
        QFETCH(QString, minimum);
        // Has to exist before the action is opened, since the texts compared below are already
        // formatted during opening.
        const LocaleForTest user(locale);
        // A share with no exact decimal form: 100 / 3 has to be shown as 33.33, cut to two
        // decimals. The second partition takes 100 minus this value, so the plan is still
        // complete.
        const float third = 100.0f / 3.0f;
        auto opened = openAction(
            withPartitions({ partitionEntry(2, "A", third, false, 2.5), partitionEntry(2, "B", 100.0f - third) }));
        QVERIFY(opened);
        QCOMPARE(opened->action->inspector().controls().sizeTextField->stringValue(), size);
        QCOMPARE(opened->action->inspector().controls().minimumSizeField->stringValue(), minimum);
    }

    void formatMenuListsTheFileSystemsWithTheirCodes()
    {
        auto opened = openAction(withPartitions({ partitionEntry(3, "A", 50.0f), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        const deskframe::PopUpButton &menu = *opened->action->inspector().controls().formatMenu;
        QCOMPARE(menu.itemTitles(),
            (QStringList{ "Extended (Journaled)", "Extended", "Extended (Case-sensitive, Journaled)",
                "Extended (Case-sensitive)", "MS-DOS (FAT)", "Free Space" }));
        // The menu order is not the order of the codes, so an item's position must not be used as
        // its code. Each item carries its code as its represented object, and reordering the menu
        // means changing titles and codes together.
        const QList<int> codes{ 2, 1, 4, 3, 5, -1 };
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(menu.representedObjectAtIndex(i).toInt(), codes[i]);
        // The first partition has code 3, which stands fourth in the list above and so has index
        // 3. That the two numbers are equal here is a coincidence: code 4, for instance, has index
        // 2.
        QCOMPARE(menu.indexOfSelectedItem(), 3);
    }

    void formatMenuChoosesTheRecordsItem_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("nameShown");

        // Free space ignores the name stored in its record: the entry is called "Named" but the
        // field shows "Free Space". For a code the menu does not know, the name is kept and only
        // the menu falls back to item 0.
        QTest::newRow("free space: its item, and its text as the name") << -1 << 5 << "Free Space";
        QTest::newRow("FAT") << 5 << 4 << "Named";
        QTest::newRow("a code outside the table: the first item") << 0 << 0 << "Named";
    }

    void formatMenuChoosesTheRecordsItem()
    {
        QFETCH(int, code);
        QFETCH(int, item);
        QFETCH(QString, nameShown);
        auto opened
            = openAction(withPartitions({ partitionEntry(code, "Named", 50.0f), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        QCOMPARE(opened->action->inspector().controls().formatMenu->indexOfSelectedItem(), item);
        QCOMPARE(opened->action->inspector().controls().nameTextField->stringValue(), nameShown);
    }

    void partitionCountMenuNamesEveryCount()
    {
        auto opened = openAction();
        QVERIFY(opened);
        // The singular has a text of its own, so it is written out; the loop adds the plural texts
        // for 2 to 16, which makes 16 items.
        QStringList expected{ "1 Partition" };
        for (int n = 2; n <= 16; ++n)
            expected.append(QStringLiteral("%1 Partitions").arg(n));
        QCOMPARE(opened->action->inspector().controls().volumeSchemeMenu->itemTitles(), expected);
    }

    void namesAreShownAsPlainText()
    {
        // The name contains both a tag and an entity, so it would look different if either were
        // interpreted on its way to the field.
        auto opened = openAction(withPartitions({ partitionEntry(2, "<b>Data</b> &amp;", 100.0f) }));
        QVERIFY(opened);
        QCOMPARE(
            opened->action->inspector().controls().nameTextField->stringValue(), QStringLiteral("<b>Data</b> &amp;"));
        // A QLabel guesses the format by default and would render text that looks like markup, so
        // each label in the window has to be set to plain text explicitly.
        for (auto *label : opened->window->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void everyStringKeyHasItsGermanText()
    {
        // Reads one language's string table as a JSON object. A file that cannot be opened marks
        // the test as failed and then yields an empty object.
        const auto read = [](const QString &language) {
            QFile file(QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/DiskLayout.action/strings/%1.json").arg(language));
            // QVERIFY2 expands to a bare return, which does not compile in a lambda that returns a
            // value, so it is wrapped in a void lambda called on the spot. A failure leaves only
            // that inner lambda, and the reading below still runs.
            [&] { QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName())); }();
            return QJsonDocument::fromJson(file.readAll()).object();
        };
        const QJsonObject english = read("en");
        const QJsonObject german = read("de");
        // Needed before the comparison of keys, because two empty tables would compare equal.
        // QJsonObject::keys() returns the keys sorted, so the order within the files does not
        // matter.
        QVERIFY(!english.isEmpty());
        QCOMPARE(german.keys(), english.keys());
        // Equal key sets alone would not notice a key absent from both files, so these texts are
        // asked for by name, and the loop below does the same for the key of every file system in
        // the code table.
        for (const char *key : { "freeSpace", "freeSpace*", "onePartition", "nPartitionsFormat", "untitled",
                 "untitledFormat", "sizePercent", "sizeGB" })
            QVERIFY2(english.contains(QLatin1String(key)), key);
        for (const auto &entry : FileSystemCode::table())
            QVERIFY2(english.contains(QLatin1String(entry.stringKey)), entry.stringKey);
    }

    // Goes through the bundle instead of the fixture, to show that the German texts reach the plan
    // itself: the first partition of the plan made on opening gets a German name, not just the
    // controls around it.
    void germanTablesNameThePlan()
    {
        QString error;
        auto bundle
            = deskbase::Bundle::open(QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/DiskLayout.action"), "de_DE", &error);
        QVERIFY2(bundle, qPrintable(error));
        DiskLayoutAction action(bundle, {});
        // Called by hand because no fixture does it here; the plan is read only after it.
        action.opened();
        QCOMPARE(action.currentPartitionList()->front()->volumeName(), QStringLiteral("Ohne Titel 1"));
    }

    // The warning colour stands for more than a wrong sum. 64.5 + 40 is 4.5 over and 59.68 is
    // 40.32 under, but 80 percent beside 25 GB also warns: the 25 GB have to fit into the
    // remaining 20 percent, and 25 / 0.2 gives a disk of 125 GB.
    void planTotalIsDrawnInTheColourOfItsBalance_data()
    {
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warning");
        QTest::newRow("complete") << QVariantList{ partitionEntry(2, "A", 60.0f), partitionEntry(5, "B", 40.0f) }
                                  << "2 partitions · 100\u00a0% allocated" << false;
        QTest::newRow("over") << QVariantList{ partitionEntry(2, "A", 64.5f), partitionEntry(5, "B", 40.0f) }
                              << "2 partitions · 104.5\u00a0% allocated: 4.5\u00a0% over" << true;
        QTest::newRow("under") << QVariantList{ partitionEntry(2, "A", 59.68f) }
                               << "1 partition · 59.68\u00a0% allocated: 40.32\u00a0% under" << true;
        QTest::newRow("gigabytes beside shares")
            << QVariantList{ partitionEntry(2, "A", 80.0f), gigabyteEntry(25.0, 0.0) }
            << "2 partitions · 80\u00a0% + 25\u00a0GB allocated: fits a disk of 125\u00a0GB or more" << true;
    }

    void planTotalIsDrawnInTheColourOfItsBalance()
    {
        QFETCH(QVariantList, entries);
        QFETCH(bool, warning);
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        deskframe::Label &total = *opened->action->inspector().controls().planTotalLabel;
        // QTEST reads the expected value from the named column itself, which is why text has no
        // QFETCH above.
        QTEST(total.stringValue(), "text");
        QCOMPARE(total.textColor(), warning ? ControlTextColor::Warning : ControlTextColor::Control);
        // What the label shows: ink of the warning colour exactly where the balance is off, of the
        // ordinary text colour where it is not.
        const QImage image = total.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The pixels are compared for exact equality, so only those fully covered by a letter
        // count; smoothed edges are blends with the background. The image is converted to RGB32
        // first so that its pixels can be compared with these opaque colours.
        const QRgb warningInk = deskframe::warningColorFor(total.palette()).rgb();
        const QRgb textInk = QApplication::palette().color(QPalette::WindowText).rgb();
        bool hasWarningInk = false;
        bool hasTextInk = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                hasWarningInk = hasWarningInk || image.pixel(x, y) == warningInk;
                hasTextInk = hasTextInk || image.pixel(x, y) == textInk;
            }
        QCOMPARE(hasWarningInk, warning);
        // Each of the two inks has to be absent when the other is present, so a label painted
        // partly in both colours fails.
        QCOMPARE(hasTextInk, !warning);
    }

    // The disk needed is the minimum divided by the share: 99999 / 0.4 = 249997.5, shown as
    // 249,998, and 5 / 0.01 = 500. A minimum of 30 on 40 percent needs only 75 GB, which the
    // nominal 100 GB disk already offers, so the total says nothing about it.
    void planTotalSaysTheDiskTheMinimumsNeed_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<float>("share");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warning");
        QTest::newRow("met on the nominal disk") << "C" << 40.0f << "30"
                                                 << "2 partitions · 100\u00a0% allocated" << false;
        QTest::newRow("99,999 GB on 40 percent")
            << "C" << 40.0f << "99999"
            << "2 partitions · 100\u00a0% allocated; minimums need a disk of 249,998\u00a0GB or more" << true;
        QTest::newRow("5 GB on 1 percent")
            << "C" << 1.0f << "5"
            << "2 partitions · 100\u00a0% allocated; minimums need a disk of 500\u00a0GB or more" << true;
        QTest::newRow("German: 99.999 GB on 40 percent")
            << "de_DE" << 40.0f << "99999"
            << "2 Partitionen · 100\u00a0% verteilt; die Mindestgrößen brauchen eine Platte ab 249.998\u00a0GB" << true;
    }

    // Typed into the minimum field of the first partition, beside a second one that takes the rest.
    void planTotalSaysTheDiskTheMinimumsNeed()
    {
        QFETCH(QString, locale);
        QFETCH(float, share);
        QFETCH(QString, minimum);
        QFETCH(bool, warning);
        const LocaleForTest user(locale);
        auto opened = openAction(
            withPartitions({ partitionEntry(2, "A", share), partitionEntry(2, "B", 100.0f - share) }), locale);
        QVERIFY(opened);
        const InspectorControls &controls = opened->action->inspector().controls();
        // The box comes first: without a minimum the field is disabled and takes no input.
        clickCheckBox(controls.minimumSizeButton);
        typeInto(controls.minimumSizeField, minimum);
        QTEST(controls.planTotalLabel->stringValue(), "text");
        QCOMPARE(controls.planTotalLabel->textColor(), warning ? ControlTextColor::Warning : ControlTextColor::Control);
        // Without the minimum the total is as before.
        clickCheckBox(controls.minimumSizeButton);
        QCOMPARE(controls.planTotalLabel->textColor(), ControlTextColor::Control);
    }

    // The pane, onDisk and total columns hold grouped numbers, while the field column has no group
    // separators, since that text is edited. An empty onDisk means that the row makes no claim
    // about it, as for sizes in gigabytes.
    void numbersAreShownReadablyEverywhere_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariantList>("plan");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("total");
        const float largestShare = std::numeric_limits<float>::max();
        // With two decimals, as used for ordinary shares, 0.003 would read as 0. The second
        // partition takes the other 99.997, so the plan still counts as complete.
        const QVariantList tiny{ partitionEntry(2, "A", 0.003f), partitionEntry(2, "B", 99.997f) };
        const QVariantList tinyBesideSwap{ partitionEntry(2, "A", 0.003f), gigabyteEntry(8.0, 0.0) };
        // The largest size a field takes, and 1.8e19 bytes, near what a disk and the scripts carry.
        const QVariantList largest{ gigabyteEntry(17179869183.0, 0.0), partitionEntry(2, "B", 100.0f) };
        // A gigabyte is 1073741824 bytes here, so 1.8e19 bytes come to about 16763806343.08 GB.
        const QVariantList bytes{ gigabyteEntry(1.8e19 / 1073741824.0, 0.0), partitionEntry(2, "B", 100.0f) };
        const QVariantList hugeShare{ partitionEntry(2, "A", largestShare), partitionEntry(2, "B", 50.0f) };
        QTest::newRow("a share below half a hundredth") << "C" << tiny << "0.003"
                                                        << "0.003\u00a0%"
                                                        << "0.003\u00a0GB of 100\u00a0GB"
                                                        << "2 partitions · 100\u00a0% allocated";
        QTest::newRow("German: a share below half a hundredth") << "de_DE" << tiny << "0,003"
                                                                << "0,003\u00a0%"
                                                                << "0,003\u00a0GB von 100\u00a0GB"
                                                                << "2 Partitionen · 100\u00a0% verteilt";
        // The 8 GB need 8 / (1 - 0.00003), about 8.0002 GB. The text says 8.01 because the figure
        // is rounded up; rounded to the nearest hundredth it would name a disk that is slightly
        // too small.
        QTest::newRow("a tiny share beside gigabytes")
            << "C" << tinyBesideSwap << "0.003"
            << "0.003\u00a0%"
            << "0.003\u00a0GB of 100\u00a0GB"
            << "2 partitions · 0.003\u00a0% + 8\u00a0GB allocated: fits a disk of 8.01\u00a0GB or more";
        QTest::newRow("German: a tiny share beside gigabytes")
            << "de_DE" << tinyBesideSwap << "0,003"
            << "0,003\u00a0%"
            << "0,003\u00a0GB von 100\u00a0GB"
            << "2 Partitionen · 0,003\u00a0% + 8\u00a0GB verteilt: passt auf eine Platte ab 8,01\u00a0GB";
        // The shares already take the whole disk, so a larger disk leaves no more room for the
        // fixed size. That is why the total speaks of any disk and gives the full size as the
        // excess.
        QTest::newRow("the largest size in gigabytes")
            << "C" << largest << "17179869183"
            << "17,179,869,183\u00a0GB" << QString()
            << "2 partitions · 100\u00a0% + 17,179,869,183\u00a0GB allocated: 17,179,869,183\u00a0GB over on any disk";
        QTest::newRow("German: the largest size in gigabytes")
            << "de_DE" << largest << "17179869183"
            << "17.179.869.183\u00a0GB" << QString()
            << "2 Partitionen · 100\u00a0% + 17.179.869.183\u00a0GB verteilt: 17.179.869.183\u00a0GB zu viel auf "
               "jeder Platte";
        QTest::newRow("1.8e19 bytes")
            << "C" << bytes << "16763806343.08"
            << "16,763,806,343.08\u00a0GB" << QString()
            << "2 partitions · 100\u00a0% + 16,763,806,343.08\u00a0GB allocated: 16,763,806,343.08\u00a0GB over on any "
               "disk";
        QTest::newRow("German: 1.8e19 bytes")
            << "de_DE" << bytes << "16763806343,08"
            << "16.763.806.343,08\u00a0GB" << QString()
            << "2 Partitionen · 100\u00a0% + 16.763.806.343,08\u00a0GB verteilt: 16.763.806.343,08\u00a0GB zu viel auf "
               "jeder Platte";
        // At this magnitude the other partition's 50 percent and the 100 percent subtracted for
        // the excess vanish in the rounding, so the allocated share and the excess read the same.
        QTest::newRow("the largest share a plan can store")
            << "C" << hugeShare << "3.4e+38"
            << "3.4e+38\u00a0%"
            << "3.4e+38\u00a0GB of 100\u00a0GB"
            << "2 partitions · 3.4e+38\u00a0% allocated: 3.4e+38\u00a0% over";
        QTest::newRow("German: the largest share a plan can store")
            << "de_DE" << hugeShare << "3,4E+38"
            << "3,4E+38\u00a0%"
            << "3,4E+38\u00a0GB von 100\u00a0GB"
            << "2 Partitionen · 3,4E+38\u00a0% verteilt: 3,4E+38\u00a0% zu viel";
    }

    // The first partition selected: its size field, its pane's size line and tooltip, what its share
    // stands for on the editor's disk, and the plan total. No number reads as 0 that is not, and none
    // is a long run of digits.
    void numbersAreShownReadablyEverywhere()
    {
        QFETCH(QString, locale);
        QFETCH(QVariantList, plan);
        QFETCH(QString, pane);
        QFETCH(QString, onDisk);
        const LocaleForTest user(locale);
        auto opened = openAction(withPartitions(plan), locale);
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QTEST(action.inspector().controls().sizeTextField->stringValue(), "field");
        // The subviews stand in plan order, so the first belongs to the partition whose size field
        // was just read. The cast gives null for another kind of widget, hence the check before it
        // is used.
        auto *view = qobject_cast<VKPartitionResizeView *>(action.layoutEditor().splitVolumeView()->subviews().at(0));
        QVERIFY(view);
        QCOMPARE(view->sizeText(), pane);
        QVERIFY2(view->accessibleTexts().toolTip.contains(pane), qPrintable(view->accessibleTexts().toolTip));
        // A share says what it stands for on the editor's disk; a size in gigabytes is that size.
        if (!onDisk.isEmpty())
            QVERIFY2(view->accessibleTexts().name.contains(onDisk), qPrintable(view->accessibleTexts().name));
        QTEST(action.inspector().controls().planTotalLabel->stringValue(), "total");
    }

    // The plan lists codes 5, 4 and -1, but the legend has to show 4, 5 and -1, the order of the
    // menu. Both the label texts and the painted colours are checked, before and after a change of
    // format for the texts.
    void legendShowsTheColoursOfThePlansFileSystems()
    {
        auto opened = openAction(withPartitions(
            { partitionEntry(5, "EFI", 10.0f), partitionEntry(4, "System", 60.0f), partitionEntry(-1, "", 30.0f) }));
        QVERIFY(opened);
        QWidget &legend = *opened->action->inspector().controls().fileSystemLegend;
        QStringList names;
        // Labels without text are passed over, so only the ones that name a file system are
        // compared.
        for (const auto *label : legend.findChildren<deskframe::Label *>())
            if (!label->stringValue().isEmpty())
                names << label->stringValue();
        // In the format menu's order.
        QCOMPARE(names, (QStringList{ "Extended (Case-sensitive, Journaled)", "MS-DOS (FAT)", "Free Space" }));
        const QImage image = legend.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.contains(PaneColors::bandColor(4)->rgb()));
        QVERIFY(colours.contains(PaneColors::bandColor(5)->rgb()));
        // Code 2 is not in the plan yet, so its colour must not be painted. This also keeps the
        // two checks above from passing on a legend that simply shows every colour.
        QVERIFY(!colours.contains(PaneColors::bandColor(2)->rgb()));

        // A file system the plan no longer has leaves the legend.
        opened->action->partitionSelected(opened->action->currentPartitionList()->at(0));
        // Item 0 has code 2, so the selected FAT partition becomes "Extended (Journaled)". As it
        // was the only FAT partition, that name has to go, and the new one comes first because it
        // leads the menu.
        chooseItem(opened->action->inspector().controls().formatMenu, 0);
        names.clear();
        // The labels are looked up afresh, since pointers from the first search could be stale
        // once the legend has changed.
        for (const auto *label : legend.findChildren<deskframe::Label *>())
            if (!label->stringValue().isEmpty())
                names << label->stringValue();
        QCOMPARE(names, (QStringList{ "Extended (Journaled)", "Extended (Case-sensitive, Journaled)", "Free Space" }));
    }
};

// Supplies main() with the application object that widgets need before any test runs. The moc
// output is included after it because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(TestActionInspector)
#include "tst_action_inspector.moc"
