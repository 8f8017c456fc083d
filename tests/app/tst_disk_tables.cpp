// The results pane's disks: each disk's resolved table, what applying it replaces, warnings first,
// from what Partition Script really gives.
#include "app/DiskSection.h"
#include "app/DiskTablesView.h"
#include "app/ResultsPane.h"
#include "partitionscript/ScriptGenerator.h"
#include "platform/deskbase/Bundle.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

using namespace partitionscript;

namespace {

// A double, so that 100 * kGiB is not worked out as an int: 107,374,182,400 is beyond 32 bits,
// while a double holds it exactly.
constexpr double kGiB = 1073741824.0;

// A plan entry sizes its partition by percent or by GB, and the callers leave the other at 0. The
// plan below asks for 0.5 GB, 8 GB and 91.5 percent, which on a 100 GB disk adds up to the whole
// disk.
QVariantMap entry(int fileSystem, const QString &name, double percent, double absoluteGB = 0.0)
{
    return { { "fileSystem", fileSystem }, { "volumeName", name }, { "percentSize", percent },
        { "absoluteSize", absoluteGB }, { "minimumSize", 0.0 }, { "locked", false } };
}

// A disk as Find Disks hands it on, with the script Partition Script adds for a plan of EFI 512 MB,
// swap 8 GB and the rest; `holding` are the partitions it holds now.
QVariantMap plannedDisk(const QString &path, const QVariantList &holding, const QStringList &diskWarnings = {})
{
    const QVariantMap info{ { "partitions",
        QVariantList{ entry(5, "EFI", 0.0, 0.5), entry(2, "Swap", 0.0, 8.0), entry(2, "Root", 91.5) } } };
    QVariantMap disk{ { "disk", path }, { "diskSize", 100 * kGiB }, { "logicalSectorSize", 4096 },
        { "partitionTable", "gpt" }, { "partitions", holding }, { "warnings", diskWarnings },
        { "partitionInfo", info } };
    // The options repeat the size and sector length given in the disk map. Change them together:
    // the section draws its heading and sector tooltips from this data, and the tests expect
    // numbers for 100 GB and 4,096-byte sectors.
    ScriptOptions options;
    options.diskSizeBytes = 100 * kGiB;
    options.sectors.logical = 4096;
    // Read from the map before the script is inserted into it. The held partitions reach the
    // generator this way, and with them what its warnings call lost.
    options.existing = ExistingDisk::fromDictionary(disk);
    auto bundle = deskbase::Bundle::open(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/src/partitionscript/bundle"), "en");
    const auto texts = [bundle](const QString &key) { return bundle->localizedStringForKey(key, {}, {}); };
    disk.insert("partitionScript", ScriptGenerator::generateOne(info, options, texts).toVariantMap());
    return disk;
}

// Reads one column from top to bottom, as shown text or under another role such as the tooltip.
// Each cell of the column must have an item, since the pointer is used unchecked.
QStringList column(const QTableWidget *table, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->data(role).toString();
    return texts;
}

// A disk that holds one partition, shown `width` wide: its section, when it has both tables.
const DiskSection *shownSection(DiskTablesView &view, int width)
{
    const QVariantList holding{ QVariantMap{
        { "path", "/dev/sdb1" }, { "size", 500 * kGiB }, { "fileSystem", "ext4" }, { "label", "data" } } };
    if (!view.setValue(QVariantList{ plannedDisk("/dev/sdb", holding) }))
        return nullptr;
    // Sized before it is shown, so the first layout already has the width under test. Waiting for
    // the exposure lets the geometry checks work on a window that is on screen.
    view.resize(width, 500);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return nullptr;
    const auto *section = view.findChild<DiskSection *>();
    // Null also when one of the two tables is missing, so a caller that has checked the section
    // may use both without a further check. The section is a child of the view and must not be
    // used after the view is gone.
    return section && section->table() && section->replaced() ? section : nullptr;
}

// What QToolTip draws of a tooltip: its markup, where Qt reads the text as rich text.
QString shownToolTip(const QString &toolTip)
{
    // A tooltip handed over raw loses its tags here: "<b>cut</b>" comes back as "cut". Only text
    // that was escaped, or that Qt takes for plain, returns unchanged, which is what the callers
    // compare.
    QTextDocument document;
    Qt::mightBeRichText(toolTip) ? document.setHtml(toolTip) : document.setPlainText(toolTip);
    return document.toPlainText();
}

QStringList labelTexts(const QWidget *section)
{
    // Asks isHidden() and not isVisible(), because some tests never show the window and
    // isVisible() is false for the children of an unshown one. Only labels that were hidden on
    // purpose are left out.
    QStringList texts;
    for (const QLabel *label : section->findChildren<QLabel *>())
        if (!label->isHidden())
            texts << label->text();
    return texts;
}

} // namespace

// Each test function builds its own pane or view, so no widget carries over from one to the next.
// The default locale is the one global setting changed, by the first function, which puts it back
// at its end.
class tst_DiskTables : public QObject {
    Q_OBJECT
private slots:
    void eachDiskShowsItsTableAndWhatItReplaces()
    {
        const QLocale saved;
        // German swaps the separators: 4.096 is four thousand and ninety-six, and 100,00 is one
        // hundred. This shows that the numbers follow the locale, and it has to be set before the
        // pane formats anything.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The label holds markup on purpose. It has to come out letter by letter in the warning
        // and in the replaced table.
        const QVariantList holding{ QVariantMap{ { "path", "/dev/sdb1" }, { "size", 500 * kGiB },
            { "fileSystem", "ext4" }, { "label", "<b>data</b>" }, { "mountPoints", QStringList{ "/srv" } } } };
        ResultsPane pane;
        // The second element of the result is no disk. It must be passed over without keeping the
        // disks tab from opening, so one disk is counted below.
        pane.showResult(
            QVariantList{ plannedDisk("/dev/sdb", holding, { "/dev/sdb is in use: /dev/sdb1 is mounted at /srv." }),
                QVariantMap{ { "other", 1 } } });
        auto *tabs = pane.findChild<QTabWidget *>("resultsTabs");
        QCOMPARE(tabs->currentWidget(), pane.diskTables());
        QCOMPARE(pane.diskTables()->diskCount(), 1);

        const auto sections = pane.diskTables()->findChildren<DiskSection *>();
        QCOMPARE(sections.size(), 1);
        const DiskSection *section = sections.first();
        // The heading, then the warnings: Find Disks' before the script's, the loss first of those.
        const QStringList labels = labelTexts(section);
        // The labels are read with value(), which gives an empty string for a missing index, so a
        // missing label fails the comparison instead of stopping the program.
        QCOMPARE(labels.value(0),
            QStringLiteral("/dev/sdb \u00b7 100,00 GB \u00b7 sectors of 4.096 bytes, boundaries "
                           "aligned to 1,00 MB"));
        QCOMPARE(labels.value(1), QStringLiteral("/dev/sdb is in use: /dev/sdb1 is mounted at /srv."));
        QCOMPARE(labels.value(2),
            QStringLiteral("Applying this script replaces the GPT table of /dev/sdb: /dev/sdb1 (ext4 \"<b>data</b>\", "
                           "500 GB) is lost."));
        for (const QLabel *label : section->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);

        const QTableWidget *table = section->table();
        QVERIFY(table);
        QCOMPARE(column(table, 0), (QStringList{ "1", "2", "3" }));
        QCOMPARE(column(table, 1), (QStringList{ "EFI", "Swap", "Root" }));
        QCOMPARE(column(table, 2), (QStringList{ "Microsoft basic data", "Linux filesystem", "Linux filesystem" }));
        // Each start is the end of the one before: 1 MB + 512 MB = 513 MB, and 513 MB + 8,192 MB =
        // 8,705 MB, shown as 8,50 GB.
        QCOMPARE(column(table, 3), (QStringList{ "1,00 MB", "513,00 MB", "8,50 GB" }));
        QCOMPARE(column(table, 4).mid(0, 2), (QStringList{ "512,00 MB", "8,00 GB" }));
        // 513 MB are 537,919,488 bytes, and divided by 4,096 that is sector 131,328. With 512-byte
        // sectors the number would be eight times as large, so this also checks that the disk's
        // own sector length is used.
        QCOMPARE(column(table, 3, Qt::ToolTipRole).value(1), QStringLiteral("sector 131.328, byte 537.919.488"));
        QCOMPARE(column(table, 4, Qt::ToolTipRole).value(0),
            QStringLiteral("131.072 sectors of 4.096 bytes, 536.870.912 bytes"));
        // Why the last differs from the plan, as a column and as every cell's tooltip.
        QVERIFY2(column(table, 6).value(2).contains("takes what is left"), qPrintable(column(table, 6).value(2)));
        // Root asks for 91.5 GB, or 93,696 MB, but starts at 8,705 MB of 102,400 MB. That leaves
        // at most 93,695 MB, so it is cut and a reason is given. EFI gets what it asked for and
        // has none.
        QCOMPARE(column(table, 1, Qt::ToolTipRole).value(2), column(table, 6).value(2));
        QCOMPARE(column(table, 6).value(0), QString());

        const QTableWidget *replaced = section->replaced();
        QVERIFY(replaced);
        QCOMPARE(column(replaced, 0), QStringList{ "/dev/sdb1" });
        QCOMPARE(column(replaced, 2), QStringList{ "<b>data</b>" });
        QCOMPARE(column(replaced, 3), QStringList{ "500,00 GB" });
        QCOMPARE(column(replaced, 4), QStringList{ "/srv" });
        QLocale::setDefault(saved);
    }

    void aDiskThatHoldsTheTableSaysSo()
    {
        // Planned once for an empty disk, only to learn the table. Its rows then become the
        // partitions the disk holds, so the second plan meets exactly its own result. Only path,
        // start and size are handed over, and that has to be enough for the match.
        const QVariantMap first = plannedDisk("/dev/sdc", {});
        QVariantList holding;
        for (const QVariant &row : first.value("partitionScript").toMap().value("table").toList())
            holding.append(QVariantMap{ { "path", "/dev/sdc" + row.toMap().value("number").toString() },
                { "start", row.toMap().value("start") }, { "size", row.toMap().value("size") } });
        DiskTablesView view;
        QVERIFY(view.setValue(QVariantList{ plannedDisk("/dev/sdc", holding) }));
        const DiskSection *section = view.findChild<DiskSection *>();
        QVERIFY(section);
        // With nothing to replace there is no second table at all, and replaced() is null.
        QVERIFY(!section->replaced());
        QVERIFY(labelTexts(section).contains("The disk already holds this table: applying it changes nothing."));
    }

    // A result may carry any texts (run input passes through): a tooltip shows them as they stand.
    void tooltipsShowTheirTextsAsTheyStand()
    {
        const QString type = "<u>C12A7328</u>";
        const QString reason = "<img src=x> raised & <b>cut</b>";
        // Written by hand instead of generated, so that the texts can hold markup. The numbers
        // agree with each other: byte 1,048,576 is sector 2,048 at 512 bytes, and the ends are
        // inclusive, 2,097,151 and 4,095.
        const QVariantMap row{ { "number", 1 }, { "name", "<b>EFI</b>" }, { "typeName", "EFI System" },
            { "type", type }, { "start", 1048576 }, { "size", 1048576 }, { "end", 2097151 }, { "startSector", 2048 },
            { "sizeSectors", 2048 }, { "endSector", 4095 }, { "reasons", QStringList{ reason } } };
        DiskTablesView view;
        QVERIFY(view.setValue(QVariantList{ QVariantMap{ { "disk", "/dev/sdb" },
            { "partitionScript", QVariantMap{ { "table", QVariantList{ row } }, { "logicalSectorSize", 512 } } } } }));
        const DiskSection *section = view.findChild<DiskSection *>();
        QVERIFY(section && section->table());
        const QTableWidget *table = section->table();
        // The name cell carries the reason as its tooltip, while the type cell carries the raw
        // type behind the readable name.
        QCOMPARE(shownToolTip(table->item(0, 1)->toolTip()), reason);
        QCOMPARE(shownToolTip(table->item(0, 2)->toolTip()), type);
        QCOMPARE(shownToolTip(table->item(0, 6)->toolTip()), reason);
    }

    void withoutTablesTheTreeStays()
    {
        ResultsPane pane;
        pane.showResult(QVariantList{ plannedDisk("/dev/sdb", {}) });
        auto *tabs = pane.findChild<QTabWidget *>("resultsTabs");
        const int disksTab = tabs->indexOf(pane.diskTables());
        QCOMPARE(tabs->currentIndex(), disksTab);
        // A result without disks disables the tab that is current at this moment, so the pane has
        // to move to the first tab.
        pane.showResult(QVariantList{ QVariantMap{ { "k", "v" } } });
        QVERIFY(!tabs->isTabEnabled(disksTab));
        QCOMPARE(tabs->currentIndex(), 0);
        // One who looks at the JSON stays there after the next run.
        tabs->setCurrentIndex(1);
        // The disks tab is enabled again but not brought to the front. The pane opened it unasked
        // in the first run, and here the tab chosen before the run wins.
        pane.showResult(QVariantList{ plannedDisk("/dev/sdb", {}) });
        QVERIFY(tabs->isTabEnabled(disksTab));
        QCOMPARE(tabs->currentIndex(), 1);
    }

    void theTableShowsWholeBesideOrAboveWhatItReplaces_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");
        QTest::newRow("wide: beside") << 1400 << true;
        QTest::newRow("narrow: below") << 720 << false;
    }

    void theTableShowsWholeBesideOrAboveWhatItReplaces()
    {
        QFETCH(int, width);
        QFETCH(bool, beside);
        DiskTablesView view;
        const DiskSection *section = shownSection(view, width);
        QVERIFY(section);
        // Gives a widget's rectangle in the section's coordinates. The two tables may have
        // different parents, so their own geometry could not be compared directly.
        const auto place
            = [section](const QWidget *widget) { return QRect(widget->mapTo(section, QPoint(0, 0)), widget->size()); };
        // Retried, because the arrangement may settle only after the window is exposed. Once it
        // has, the plain comparison after it is enough.
        QTRY_COMPARE(place(section->replaced()).top() > place(section->table()).bottom(), !beside);
        QCOMPARE(place(section->replaced()).left() > place(section->table()).right(), beside);
        // Every column of the table and its header shows: none is scrolled out of sight.
        QCOMPARE(section->table()->horizontalScrollBar()->maximum(), 0);
    }

    // Each table is as tall as its rows, with the scroll bar below them only where the columns do not fit.
    void everyRowShowsAndNothingBelowIt_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("wide") << 1400 << false;
        QTest::newRow("narrow") << 720 << false;
        QTest::newRow("narrower than the columns") << 300 << true;
    }

    void everyRowShowsAndNothingBelowIt()
    {
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        DiskTablesView view;
        const DiskSection *section = shownSection(view, width);
        QVERIFY(section);
        QTRY_COMPARE(section->table()->horizontalScrollBar()->maximum() > 0, scrolls);
        // The viewport leaves out the header and the scroll bar, and the length of the vertical
        // header is the sum of the row heights. Equal values mean that no row is cut and no space
        // is left over; with a scroll bar the table itself has to be taller.
        for (const QTableWidget *table : { section->table(), section->replaced() })
            QTRY_COMPARE(table->viewport()->height(), table->verticalHeader()->length());
    }

    void manyDisksShowTheFirstOnes()
    {
        const QVariantMap disk = plannedDisk("/dev/sdb", {});
        DiskTablesView view;
        // Parentheses, not braces: this makes a list of mostDisks + 7 copies of the disk, where
        // braces would make a list of two values. The count covers them all, sections are built up
        // to the limit, and the note names the 7 left over.
        QVERIFY(view.setValue(QVariantList(DiskTablesView::mostDisks + 7, disk)));
        QCOMPARE(view.diskCount(), DiskTablesView::mostDisks + 7);
        QCOMPARE(view.findChildren<DiskSection *>().size(), DiskTablesView::mostDisks);
        QVERIFY(labelTexts(view.widget()).contains("Disks not shown here, in the tree and the JSON: 7."));
    }
};

QTEST_MAIN(tst_DiskTables)
#include "tst_disk_tables.moc"
