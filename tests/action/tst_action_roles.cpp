/*
 * Opens a disk layout action for each case, works its partition type menu and its maximum size
 * controls, mostly with real keys, clicks and typing, and checks what follows in up to three
 * places: the selected record, the stored parameters and the text on the partition's pane. Tests
 * that act on the first partition rely on it being selected once the action is open. They share no
 * state, since each opens an action of its own. Expected texts are spelled out, so a change of
 * wording or of the menu's order shows here.
 */
#include "ActionFixture.h"
#include "LocaleForTest.h"
#include "layout/VKPartitionResizeView.h"
#include "model/PartitionRole.h"

#include <QAbstractItemView>
#include <QTest>

namespace {

// A key is written only when there is something to write, so an entry given an empty role and a
// maximum of 0 keeps just the keys it came with. The map is taken by value, and the caller's stays
// as it was.
QVariantMap withRole(QVariantMap entry, const QString &role, double maximum = 0.0)
{
    if (!role.isEmpty())
        entry.insert(QStringLiteral("partitionType"), role);
    if (maximum != 0.0)
        entry.insert(QStringLiteral("maximumSize"), maximum);
    return entry;
}

VKPartitionResizeView *pane(const DiskLayoutAction &action, int k)
{
    return qobject_cast<VKPartitionResizeView *>(action.layoutEditor().splitVolumeView()->subviews().value(k));
}

// The parameters are read only after updateParameters, so they hold the plan as it is now and not
// as it was opened. A missing list or entry gives an empty map, in which contains() is false for
// every key.
QVariantMap storedEntry(DiskLayoutAction &action, int k)
{
    action.updateParameters();
    return action.parameters().value(QStringLiteral("partitions")).toList().value(k).toMap();
}

// Opens the menu with the arrow key, as the user does, moves one item that way and takes it.
void chooseNeighbour(deskframe::PopUpButton *menu, Qt::Key arrow)
{
    // The first arrow goes to the button, which opens the list; the later keys go to the list's
    // own view. From item 0, Down therefore takes item 1 and not item 2.
    menu->setFocus();
    QTest::keyClick(menu, arrow);
    QTest::keyClick(menu->view(), arrow);
    QTest::keyClick(menu->view(), Qt::Key_Return);
}

} // namespace

// The inspector's Type menu and maximum size, through the real controls.
class TestActionRoles : public QObject {
    Q_OBJECT
private slots:
    void typeMenuNamesEveryRole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("English") << "en"
                                 << QStringList{ "Automatic", "EFI System", "Linux swap", "Linux root", "Linux home",
                                        "Linux /var", "Linux /srv", "Linux data", "Microsoft basic data" };
        QTest::newRow("German") << "de"
                                << QStringList{ "Automatisch", "EFI-System", "Linux-Swap", "Linux-Root", "Linux-Home",
                                       "Linux /var", "Linux /srv", "Linux-Daten", "Microsoft-Basisdaten" };
    }
    void typeMenuNamesEveryRole()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        auto opened
            = openAction(withPartitions({ partitionEntry(2, "A", 50.0f), partitionEntry(2, "B", 50.0f) }), language);
        QVERIFY(opened);
        const deskframe::PopUpButton &menu = *opened->action->inspector().controls().typeMenu;
        QCOMPARE(menu.itemTitles(), titles);
        // Each item must carry the short name of the role at the same index in the table. The
        // titles differ between the two languages, while these names are the same in both rows.
        const auto roles = PartitionRole::table();
        for (int i = 0; i < int(roles.size()); ++i)
            QCOMPARE(menu.representedObjectAtIndex(i).toString(), QLatin1String(roles[size_t(i)].shortName));
        QCOMPARE(menu.indexOfSelectedItem(), 0);
        QVERIFY(!menu.toolTip().isEmpty());
        QVERIFY(!menu.accessibleName().isEmpty());
    }

    void typeMenuShowsTheSelectedPartitionsRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("items");
        QTest::newRow("none: Automatic") << "" << 0 << 9;
        QTest::newRow("root") << "root" << 3 << 9;
        // Nine items have the indexes 0 to 8, so basic data is the last of the known roles. An
        // unknown role is added after it as item 9, which makes ten.
        QTest::newRow("basic data") << "basic-data" << 8 << 9;
        // A role from a newer program is shown by its name, not as one it is not.
        QTest::newRow("a role this program does not know") << "future" << 9 << 10;
    }
    void typeMenuShowsTheSelectedPartitionsRole()
    {
        QFETCH(QString, role);
        QFETCH(int, item);
        QFETCH(int, items);
        auto opened = openAction(
            withPartitions({ withRole(partitionEntry(2, "A", 50.0f), role), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QCOMPARE(action.inspector().controls().typeMenu->indexOfSelectedItem(), item);
        QCOMPARE(action.inspector().controls().typeMenu->numberOfItems(), items);
        if (item == 9)
            QCOMPARE(action.inspector().controls().typeMenu->itemTitles().last(), role);
        // The other partition has its own.
        action.partitionSelected(action.currentPartitionList()->at(1));
        // The extra item is there only for the partition that needs it: with the second one
        // selected the menu is back to nine items and stands on Automatic.
        QCOMPARE(action.inspector().controls().typeMenu->indexOfSelectedItem(), 0);
        QCOMPARE(action.inspector().controls().typeMenu->numberOfItems(), 9);
        // Nothing changed by showing it: the stored role is handed on as it was.
        QCOMPARE(storedEntry(action, 0).value("partitionType").toString(), role);
    }

    // One step down from Automatic must reach the record, the stored entry and the pane, and one
    // step up must undo it in all three. Item 1 is titled EFI System and stored as esp.
    void theKeyboardChoosesARole()
    {
        auto opened = openAction(withPartitions({ partitionEntry(5, "EFI", 1.0f), partitionEntry(2, "Root", 99.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        deskframe::PopUpButton *menu = action.inspector().controls().typeMenu;
        QVERIFY(menu->isEnabled());
        chooseNeighbour(menu, Qt::Key_Down);
        QCOMPARE(action.selectedPartition()->partitionType(), QStringLiteral("esp"));
        QCOMPARE(storedEntry(action, 0).value("partitionType").toString(), QStringLiteral("esp"));
        // The number and the percent sign are joined by a no-break space, so an ordinary space in
        // the expected text would not match.
        QCOMPARE(pane(action, 0)->sizeText(), QStringLiteral("1\u00a0% · EFI System"));
        QVERIFY(pane(action, 0)->accessibleTexts().toolTip.contains(QStringLiteral("EFI System")));
        // Back to Automatic: the entry is stored as it was before, without the key.
        chooseNeighbour(menu, Qt::Key_Up);
        QCOMPARE(action.selectedPartition()->partitionType(), QString());
        // Asked with contains, because an empty string under the key would compare equal to no
        // role and yet be a change to the stored entry.
        QVERIFY(!storedEntry(action, 0).contains("partitionType"));
        QCOMPARE(pane(action, 0)->sizeText(), QStringLiteral("1\u00a0%"));
    }

    // An empty reason stands for a menu that can be used; any other text is the tool tip that says
    // why it cannot. The code -1 makes the entry free space.
    void typeMenuFollowsLockAndFreeSpace_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unlocked") << 2 << false << "";
        QTest::newRow("locked") << 2 << true << "A is locked";
        QTest::newRow("free space") << -1 << false << "Free space has no partition type";
    }
    void typeMenuFollowsLockAndFreeSpace()
    {
        QFETCH(int, code);
        QFETCH(bool, locked);
        QFETCH(QString, reason);
        auto opened
            = openAction(withPartitions({ partitionEntry(code, "A", 50.0f, locked), partitionEntry(2, "B", 50.0f) }));
        QVERIFY(opened);
        const deskframe::PopUpButton &menu = *opened->action->inspector().controls().typeMenu;
        QCOMPARE(menu.isEnabled(), reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(menu.toolTip(), reason);
    }

    // Splitting Data, which has the role srv and a maximum of 40, gives entries 0 and 1, and B
    // moves to entry 2. Both halves keep the role, neither keeps the maximum, and B must not pick
    // up a role from its neighbour.
    void splitAndRunKeepTheRole()
    {
        auto opened = openAction(
            withPartitions({ withRole(partitionEntry(2, "Data", 60.0f), "srv", 40.0), partitionEntry(2, "B", 40.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QTest::mouseClick(action.inspector().controls().splitButton, Qt::LeftButton);
        QCOMPARE(action.currentPartitionList()->size(), size_t(3));
        pipeworks::RunValue result
            = action.runWithInputFromActionError(pipeworks::RunValue(QVariantList{ QVariantMap() }), nullptr, nullptr);
        // A level that is missing turns into an empty value on the way down, so a wrong result
        // ends as a wrong count below and not as a crash.
        const QVariantList entries
            = result.toVariant().toList().value(0).toMap().value("partitionInfo").toMap().value("partitions").toList();
        QCOMPARE(entries.size(), 3);
        for (int k : { 0, 1 }) {
            QCOMPARE(entries[k].toMap().value("partitionType").toString(), QStringLiteral("srv"));
            QVERIFY(!entries[k].toMap().contains("maximumSize"));
        }
        QVERIFY(!entries[2].toMap().contains("partitionType"));
    }

    void maximumControlsFollowTheRecord_data()
    {
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<int>("boxState");
        QTest::addColumn<bool>("boxEnabled");
        QTest::addColumn<bool>("fieldEnabled");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("fieldReason");
        // A share of 0 together with an absolute size is how an entry is sized in gigabytes.
        QVariantMap sized = partitionEntry(2, "Sized", 0.0f);
        sized.insert("absoluteSize", 12.0);
        QTest::newRow("a maximum: box on")
            << withRole(partitionEntry(2, "A", 30.0f), "", 100.0) << 1 << true << true << "100"
            << "";
        QTest::newRow("none: box off, field waits for it") << partitionEntry(2, "A", 30.0f) << 0 << true << false << "0"
                                                           << "Tick Maximum size to enter one";
        QTest::newRow("locked") << withRole(partitionEntry(2, "A", 30.0f, true), "", 100.0) << 1 << false << false
                                << "100"
                                << "A is locked";
        QTest::newRow("sized in gigabytes") << sized << 0 << false << false << "0"
                                            << "A maximum size applies to a partition sized in percent";
    }
    void maximumControlsFollowTheRecord()
    {
        QFETCH(QVariantMap, entry);
        QFETCH(QString, fieldReason);
        auto opened = openAction(withPartitions({ entry, partitionEntry(2, "B", 70.0f) }));
        QVERIFY(opened);
        const InspectorControls &controls = opened->action->inspector().controls();
        QTEST(controls.maximumSizeButton->state(), "boxState");
        QTEST(controls.maximumSizeButton->isEnabled(), "boxEnabled");
        QTEST(controls.maximumSizeField->isEnabled(), "fieldEnabled");
        QTEST(controls.maximumSizeField->stringValue(), "shown");
        if (!fieldReason.isEmpty())
            QCOMPARE(controls.maximumSizeField->toolTip(), fieldReason);
    }

    // The total names the disk size from which the maximum holds the share down. 100 GB is 30 % of
    // 333.33 and a bit, and the text rounds up to 333.34, because 30 % of 333.33 is still only
    // 99.999. With 99.5 it is 331.67. The last row types 2^34, which in units of 2^30 bytes is
    // 2^64 bytes, and is itself refused.
    void maximumIsTypedInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("paneText");
        QTest::addColumn<QString>("total");
        const QString exact = QStringLiteral("2 partitions · 100\u00a0% allocated");
        const QString german = QStringLiteral("2 Partitionen · 100\u00a0% verteilt");
        const QString from = QStringLiteral("; maximum sizes leave space over on a disk of %1\u00a0GB or more");
        QTest::newRow("a whole number") << "C"
                                        << "100" << 100.0 << "100"
                                        << "30\u00a0% · max 100\u00a0GB" << exact + from.arg("333.34");
        QTest::newRow("a decimal point") << "C"
                                         << "99.5" << 99.5 << "99.5"
                                         << "30\u00a0% · max 99.5\u00a0GB" << exact + from.arg("331.67");
        QTest::newRow("German: a decimal comma")
            << "de_DE"
            << "99,5" << 99.5 << "99,5"
            << "30\u00a0% · max. 99,5\u00a0GB"
            << german + QStringLiteral("; Höchstgrößen lassen auf einer Platte ab 331,67\u00a0GB Platz übrig");
        // Refused like a minimum: the field shows the old value, nothing is stored.
        QTest::newRow("letters") << "C"
                                 << "abc" << 0.0 << "0"
                                 << "30\u00a0%" << exact;
        QTest::newRow("a negative number") << "C"
                                           << "-5" << 0.0 << "0"
                                           << "30\u00a0%" << exact;
        QTest::newRow("with its unit") << "C"
                                       << "100 GB" << 0.0 << "0"
                                       << "30\u00a0%" << exact;
        // In German the point separates groups of thousands, so this text is refused; it must be
        // taken neither for 995 nor for 99.5.
        QTest::newRow("German: a decimal point") << "de_DE"
                                                 << "99.5" << 0.0 << "0"
                                                 << "30\u00a0%" << german;
        // The bound of every size: 2^64 bytes.
        QTest::newRow("2^64 bytes") << "C"
                                    << "17179869184" << 0.0 << "0"
                                    << "30\u00a0%" << exact;
    }

    void maximumIsTypedInTheUsersLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        // Set up before the action is opened and kept in a named variable, so it lasts to the end
        // of the test and is destroyed after the action.
        const LocaleForTest user(locale);
        auto opened = openAction(withPartitions({ partitionEntry(2, "Root", 30.0f), partitionEntry(2, "Home", 70.0f) }),
            locale == QLatin1String("C") ? QStringLiteral("en") : QStringLiteral("de"));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickCheckBox(action.inspector().controls().maximumSizeButton);
        QVERIFY(action.inspector().controls().maximumSizeField->isEnabled());
        typeInto(action.inspector().controls().maximumSizeField, typed);
        QCOMPARE(action.selectedPartition()->maximumSize(), stored);
        QCOMPARE(action.inspector().controls().maximumSizeField->stringValue(), shown);
        QCOMPARE(storedEntry(action, 0).value("maximumSize").toDouble(), stored);
        QTEST(pane(action, 0)->sizeText(), "paneText");
        // The total says from which disk on the maximum holds root below its share.
        QTEST(action.inspector().controls().planTotalLabel->stringValue(), "total");
        // The minimum is a bound of its own.
        QCOMPARE(action.selectedPartition()->minimumSize(), 0.0);
    }

    // The entry starts with a minimum and a role as well, to show that clearing the maximum leaves
    // both of them alone.
    void maximumBoxOffClearsTheMaximum()
    {
        auto opened
            = openAction(withPartitions({ withRole(partitionEntry(2, "Root", 30.0f, false, 20.0), "root", 100.0),
                partitionEntry(2, "Home", 70.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QCOMPARE(
            pane(action, 0)->sizeText(), QStringLiteral("30\u00a0% · min 20\u00a0GB · max 100\u00a0GB · Linux root"));
        clickCheckBox(action.inspector().controls().maximumSizeButton);
        QCOMPARE(action.inspector().controls().maximumSizeButton->state(), 0);
        QVERIFY(!action.inspector().controls().maximumSizeField->isEnabled());
        QCOMPARE(action.selectedPartition()->maximumSize(), 0.0);
        QVERIFY(!storedEntry(action, 0).contains("maximumSize"));
        QCOMPARE(action.selectedPartition()->minimumSize(), 20.0);
        QCOMPARE(pane(action, 0)->sizeText(), QStringLiteral("30\u00a0% · min 20\u00a0GB · Linux root"));
        // A maximum of 0 typed is none as well: the box goes off with it.
        clickCheckBox(action.inspector().controls().maximumSizeButton);
        // A real maximum has to be typed first, or the 0 below would change nothing and the box
        // going off would prove little.
        typeInto(action.inspector().controls().maximumSizeField, "50");
        QCOMPARE(action.inspector().controls().maximumSizeButton->state(), 1);
        typeInto(action.inspector().controls().maximumSizeField, "0");
        QCOMPARE(action.inspector().controls().maximumSizeButton->state(), 0);
        QVERIFY(!storedEntry(action, 0).contains("maximumSize"));
    }

    // A maximum applies to a share in percent, so the change of unit must drop the 100 and disable
    // the box. Otherwise a bound would remain that the user could no longer reach.
    void aGigabyteSizeClearsTheMaximum()
    {
        auto opened = openAction(withPartitions(
            { withRole(partitionEntry(2, "Root", 30.0f), "", 100.0), partitionEntry(2, "Home", 70.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        chooseItem(action.inspector().controls().sizeMenu, 1);
        QCOMPARE(action.selectedPartition()->maximumSize(), 0.0);
        QCOMPARE(action.inspector().controls().maximumSizeButton->state(), 0);
        QVERIFY(!action.inspector().controls().maximumSizeButton->isEnabled());
    }
};

// Builds a main function with an application object, which the widgets need. The moc output is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestActionRoles)
#include "tst_action_roles.moc"
