/*
 * Checks what the generator makes of a plan: the warnings, the resolved table, the sfdisk script,
 * the repart definitions and the dictionary that carries them. Most tests are pairs, where a slot
 * ending in _data fills rows and the slot of the same name runs once per row, builds a script
 * through PlanFixtures and compares the results. Warnings are compared by key and in order, while
 * table reasons are matched against the English string table. Nothing here touches a disk; what a
 * disk holds is passed in as a dictionary. The tests share no state, so they can run in any order.
 */
#include "PlanFixtures.h"

#include "partitionscript/PartitionType.h"
#include "partitionscript/ScriptGenerator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace partitionscript;
using namespace PlanFixtures;

namespace {

// Keeps the lines that begin with "start=", which drops the script's header, so an index into the
// result is the index of a placed partition.
QStringList partitionLines(const QString &script)
{
    QStringList lines;
    for (const QString &line : script.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("start=")))
            lines.append(line);
    }
    return lines;
}

// Whether the text is the string-table text of `key` with some arguments filled in.
bool isTextOf(const QString &text, const QString &key)
{
    // escape() puts a backslash before the percent sign, so a placeholder %1 reads \%1 by the time
    // it is replaced, and the raw pattern has to match backslash, percent and one digit. Replacing
    // before escaping would turn the inserted .* into literal characters.
    const QString pattern
        = QRegularExpression::escape(textsOf("en")(key)).replace(QRegularExpression(R"(\\%\d)"), ".*");
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// The start and size of each partition line of an sfdisk script, in its sectors.
QList<std::pair<qulonglong, qulonglong>> sfdiskSectors(const QString &script)
{
    // Compiled once for all calls. A line that does not match still adds a pair, of two zeros,
    // because a failed match captures empty text; the list therefore stays as long as the list of
    // lines and a malformed line shows up as a wrong value.
    static const QRegularExpression line("^start=(\\d+), size=(\\d+), ");
    QList<std::pair<qulonglong, qulonglong>> sectors;
    for (const QString &text : partitionLines(script)) {
        const QRegularExpressionMatch match = line.match(text);
        sectors.append({ match.captured(1).toULongLong(), match.captured(2).toULongLong() });
    }
    return sectors;
}

// A missing key reads as 0, so callers compare the result with a value or check the key itself
// where absence matters.
qulonglong number(const QVariantMap &entry, const char *key)
{
    return entry.value(QLatin1String(key)).toULongLong();
}

// The partitions Find Disks would report for a disk that holds the table, with or without types.
QVariantList partitionsHolding(const QVariantList &table, bool withTypes)
{
    // Types are handed over in lower case although the generator writes GUIDs in upper case, so a
    // disk that already holds the table is recognized only if the comparison ignores case.
    QVariantList partitions;
    for (const QVariant &row : table) {
        const QVariantMap entry = row.toMap();
        QVariantMap partition{ { "path", QStringLiteral("/dev/sdb%1").arg(entry.value("number").toInt()) },
            { "size", entry.value("size") }, { "start", entry.value("start") }, { "mountPoints", QStringList{} } };
        if (withTypes)
            partition.insert("partitionType", entry.value("type").toString().toLower());
        partitions.append(partition);
    }
    return partitions;
}

// The plan of the tests of what a disk holds, on a disk of 600 GB.
PartitionScript scriptOnDisk(const QVariantMap &disk)
{
    // With 600 GB the plan resolves to EFI of 512 MiB from 1 MiB on and Root from 513 MiB to
    // 614399 MiB. That is 613886 MiB, which the warnings round to 599.5 GB. The expected texts
    // below depend on these figures.
    ScriptOptions options;
    options.diskSizeBytes = 600 * kGiB;
    options.existing = ExistingDisk::fromDictionary(disk);
    return ScriptGenerator::generateOne(info({ withRole(entry(5, "EFI", 0.5f, 0.5), "esp"), entry(2, "Root", 99.5f) }),
        options, textsOf(QStringLiteral("en")));
}

// QJsonObject returns its keys sorted, so two languages compare equal whatever the order in their
// files. An unreadable file gives an empty list, which the caller has to rule out.
QStringList keysOfTable(const QString &language)
{
    QFile file(bundleSourceDir() + QStringLiteral("/strings/%1.json").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().keys();
}

} // namespace

// Each slot builds its own scripts. Adding a row to a _data slot adds a case to the slot of the
// same name, and its columns must be fetched there with the types declared here.
class TestPartitionScript : public QObject {
    Q_OBJECT
private slots:
    void warnings_data()
    {
        // The keys column is the complete list in the order the generator reports them, not a
        // selection: a row with an empty list states that the plan is accepted without a word.
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<double>("diskGB");
        QTest::addColumn<double>("alignmentBytes");
        QTest::addColumn<QStringList>("keys");
        const double mib = 1048576.0;

        QTest::newRow("shares of 100 percent")
            << QVariantList{ entry(2, "A", 60.0f), entry(5, "B", 40.0f) } << 64.0 << mib << QStringList{};
        // Three floats of 100/3 add up to slightly less than 100, so the check of the total needs
        // a tolerance; an exact comparison would warn about plain equal shares.
        QTest::newRow("three single-precision thirds") << equalShares(3) << 64.0 << mib << QStringList{};
        QTest::newRow("sixteen partitions") << equalShares(16) << 64.0 << mib << QStringList{};
        // 50 + 30 = 80 percent with no size in gigabytes beside them to account for the rest,
        // hence the warning. The same shortfall beside a fixed size is accepted further down.
        QTest::newRow("shares short of 100") << QVariantList{ entry(2, "A", 50.0f), entry(2, "B", 30.0f) } << 64.0
                                             << mib << QStringList{ "warningSharesTotal" };
        // Big asks for 100 GB of 64 and is cut to what the disk has, which leaves no unit for
        // Rest. The two warnings belong to two different partitions.
        QTest::newRow("fixed size beyond the disk") << QVariantList{ entry(2, "Big", 50.0f, 100.0),
            entry(2, "Rest", 50.0f) } << 64.0 << mib << QStringList{ "warningDoesNotFit", "warningLeftOut" };
        // A takes 32 GB, so just under 32 GB is left for the 40 GB that B wants. B is cut but
        // still placed, so nothing is left out.
        QTest::newRow("last partition asks for more than is left") << QVariantList{ entry(2, "A", 50.0f),
            entry(2, "B", 50.0f, 40.0) } << 64.0 << mib << QStringList{ "warningDoesNotFit" };
        // A minimum raises the share, and the partition that takes the rest gets less.
        QTest::newRow("minimum a share cannot meet")
            << QVariantList{ entry(2, "A", 10.0f, 0.0, 8.0), entry(2, "B", 90.0f) } << 64.0 << mib
            << QStringList{ "warningMinimumsNeedDisk", "warningRaisedToMinimum", "warningDoesNotFit" };
        // Raising A to its minimum overruns the disk, so A is cut again and misses the minimum
        // after all, and nothing remains for B. This is the longest chain of consequences in these
        // rows, and it fixes their order.
        QTest::newRow("minimum of 99,999 GB on 40 percent")
            << QVariantList{ entry(2, "A", 40.0f, 0.0, 99999.0), entry(2, "B", 60.0f) } << 64.0 << mib
            << QStringList{ "warningMinimumsNeedDisk", "warningRaisedToMinimum", "warningDoesNotFit",
                   "warningMinimumNotMet", "warningLeftOut" };
        // A size in gigabytes is not raised to the minimum as a share is: A stays at 10 GB, and no
        // larger disk would help. That is why the key differs from the one for shares, where a
        // larger disk does help.
        QTest::newRow("size in gigabytes below its minimum")
            << QVariantList{ entry(2, "A", 0.0f, 10.0, 20.0), entry(2, "B", 0.0f, 50.0) } << 64.0 << mib
            << QStringList{ "warningMinimumsNeverMet", "warningMinimumNotMet" };
        // The shares come to 70 percent, which would be short on their own. Here they leave 30 GB
        // of 100 for the 20 GB of C, so the total is not reported.
        QTest::newRow("shares below 100 beside gigabytes leave them room")
            << QVariantList{ entry(2, "A", 40.0f), entry(2, "B", 30.0f), entry(2, "C", 0.0f, 20.0) } << 100.0 << mib
            << QStringList{};
        // C has both a share and a size, and the size counts. The shares that matter are 40 +
        // 10.92 = 50.92 percent, which leaves ample room for 20 GB.
        QTest::newRow("a share beside a size in gigabytes is not counted")
            << QVariantList{ entry(2, "A", 40.0f), entry(2, "B", 10.92f), entry(2, "C", 19.08f, 20.0) } << 100.0 << mib
            << QStringList{};
        // 60 + 40 percent claim the whole disk, so the 12 GB of C have no place on a disk of any
        // size. The first key says so about the plan, the second about this disk.
        QTest::newRow("shares of 100 beside gigabytes") << QVariantList{ entry(2, "A", 60.0f), entry(2, "B", 40.0f),
            entry(2, "C", 0.0f, 12.0) } << 100.0 << mib << QStringList{ "warningSharesLeaveNoRoom", "warningLeftOut" };
        // 10 percent of 64 GB is 6.4 GB, above the minimum of 6. With the minimum of 8 two rows up
        // the same share had to be raised.
        QTest::newRow("minimum the share meets")
            << QVariantList{ entry(2, "A", 10.0f, 0.0, 6.0), entry(2, "B", 90.0f) } << 64.0 << mib << QStringList{};
        // 0.5 percent of 4 GB is about 20.5 MiB, which is too small. The next row gives the same
        // partition 33 MiB and gets no warning, so the two rows enclose the limit.
        QTest::newRow("FAT too small for FAT32")
            << QVariantList{ withRole(entry(5, "EFI", 0.5f), "esp"), entry(2, "Root", 99.5f) } << 4.0 << mib
            << QStringList{ "warningFatTooSmall" };
        QTest::newRow("FAT of 33 MiB") << QVariantList{ withRole(entry(5, "EFI", 1.0f, 33.0 / 1024.0), "esp"),
            entry(2, "Root", 99.0f) } << 4.0
                                       << mib << QStringList{};
        // Named as the firmware's partition but left Automatic: it would be basic data.
        QTest::newRow("FAT named EFI with the type Automatic") << QVariantList{ entry(5, "EFI", 1.0f, 0.5),
            entry(2, "Root", 99.0f) } << 64.0 << mib << QStringList{ "warningEspByNameOnly" };
        // The name is compared without regard to case, and Boot counts as well as EFI. An explicit
        // role or another file system silences the warning, as the rows after this one show.
        QTest::newRow("FAT named Boot, in any case") << QVariantList{ entry(5, "Boot", 1.0f, 0.5),
            entry(2, "Root", 99.0f) } << 64.0 << mib << QStringList{ "warningEspByNameOnly" };
        QTest::newRow("FAT named ESP that is basic data on purpose")
            << QVariantList{ withRole(entry(5, "ESP", 1.0f, 0.5), "basic-data"), entry(2, "Root", 99.0f) } << 64.0
            << mib << QStringList{};
        // Code 2 is not FAT, so the name alone does not suggest a firmware partition. The warning
        // needs both the name and the file system.
        QTest::newRow("an extended file system named EFI")
            << QVariantList{ entry(2, "EFI", 1.0f, 0.5), entry(2, "Root", 99.0f) } << 64.0 << mib << QStringList{};
        // The role is checked against the file system in both directions: esp needs FAT, and in
        // the next row a Linux role refuses it.
        QTest::newRow("EFI on an extended file system") << QVariantList{ withRole(entry(2, "EFI", 1.0f, 0.5), "esp"),
            entry(2, "Root", 99.0f) } << 64.0 << mib << QStringList{ "warningRoleDoesNotFit" };
        QTest::newRow("a Linux role on FAT") << QVariantList{ withRole(entry(5, "Home", 100.0f), "home") } << 64.0
                                             << mib << QStringList{ "warningRoleDoesNotFit" };
        // A plan may carry a role name this version has no type for. It is reported and does not
        // count as an unfit file system.
        QTest::newRow("a role this program does not know")
            << QVariantList{ withRole(entry(2, "Data", 100.0f), "future") } << 64.0 << mib
            << QStringList{ "warningUnknownRole" };
        // The maximum wins over the minimum. A's share is 32 GB, the maximum holds it at 10 GB,
        // below its minimum of 20, and B receives what A may not take.
        QTest::newRow("a maximum below the minimum")
            << QVariantList{ withRole(entry(2, "A", 50.0f, 0.0, 20.0), "", 10.0), entry(2, "B", 50.0f) } << 64.0 << mib
            << QStringList{ "warningMaximumBelowMinimum", "warningMaximumsLeaveTo", "warningMinimumNotMet" };
        QTest::newRow("unknown file-system code") << QVariantList{ entry(2, "A", 50.0f), entry(7, "Odd", 50.0f) }
                                                  << 64.0 << mib << QStringList{ "warningUnknownFileSystem" };
        // A missing code is treated as an unknown one; it does not fall back to a default file
        // system.
        QTest::newRow("entry without a file system")
            << QVariantList{ entry(2, "A", 50.0f), QVariantMap{ { "percentSize", 50.0 } } } << 64.0 << mib
            << QStringList{ "warningUnknownFileSystem" };
        // Neither a share nor a size in gigabytes is set, so there is nothing to compute from. A's
        // 100 percent stays a valid total.
        QTest::newRow("partition without a size") << QVariantList{ entry(2, "A", 100.0f), entry(2, "Empty", 0.0f) }
                                                  << 64.0 << mib << QStringList{ "warningNoSize" };
        // The negative number is reported and then counts as unset, which brings the second
        // warning. It does not lower the total: 100 - 5 would otherwise also warn about the
        // shares.
        QTest::newRow("negative share") << QVariantList{ entry(2, "A", 100.0f), entry(2, "B", -5.0f) } << 64.0 << mib
                                        << QStringList{ "warningInvalidNumber", "warningNoSize" };
        // Qt converts the text "nan" to a double that is not a number, so a check for failed
        // conversion alone would let it through. The outcome must be that of the negative share.
        QTest::newRow("share that reads as no number") << QVariantList{
            entry(2, "A", 100.0f), QVariantMap{ { "fileSystem", 2 }, { "percentSize", QStringLiteral("nan") } }
        } << 64.0 << mib << QStringList{ "warningInvalidNumber", "warningNoSize" };
        // repart expresses gaps as padding after a partition, so a gap before the first one has no
        // definition that could carry it.
        QTest::newRow("free space before the first partition") << QVariantList{ freeSpace(10.0f), entry(2, "A", 90.0f) }
                                                               << 64.0 << mib << QStringList{ "warningFreeSpaceFirst" };
        QTest::newRow("no partitions") << QVariantList{} << 64.0 << mib << QStringList{ "warningNoPartitions" };
        // 0.001 GB is about 1.02 MiB. The first partition starts at 1 MiB, so no whole unit of
        // alignment remains for it.
        QTest::newRow("disk too small") << QVariantList{ entry(2, "A", 100.0f) } << 0.001 << mib
                                        << QStringList{ "warningDiskTooSmall" };
        // A size that is not positive means unknown. The definitions can still be written with
        // weights, which is what the second key tells the user.
        QTest::newRow("no disk size") << QVariantList{ entry(2, "A", 100.0f) } << -1.0 << mib
                                      << QStringList{ "warningDiskSize", "warningRepartWeights" };
        QTest::newRow("alignment below 1 MiB")
            << QVariantList{ entry(2, "A", 100.0f) } << 64.0 << 4096.0 << QStringList{ "warningAlignment" };
        // A GPT has 128 entries by default. The two surplus partitions give one warning together,
        // not one each and not as left out.
        QTest::newRow("more partitions than GPT holds")
            << equalShares(130) << 64.0 << mib << QStringList{ "warningTooManyPartitions" };
    }

    void warnings()
    {
        QFETCH(QVariantList, entries);
        QFETCH(double, diskGB);
        QFETCH(double, alignmentBytes);
        QFETCH(QStringList, keys);
        const PartitionScript script = generated(entries, diskGB, OutputFormat::Both, alignmentBytes);
        // The lists are compared whole, so an additional warning, a repeated one or a changed
        // order fails the row as well as a missing one.
        QCOMPARE(keysOf(script.warnings()), keys);
        // A lookup returns the key itself when it has no text, so a text equal to its key is
        // missing from the string table. A remaining percent sign is a placeholder that got no
        // argument.
        for (const ScriptWarning &warning : script.warnings())
            QVERIFY2(warning.text != warning.key && !warning.text.contains(u'%'), qPrintable(warning.text));
    }

    // An entry that cannot be made must not let later ones move forward, as that would change the
    // places the user planned.
    void leftOutEntriesKeepTheOthersInPlace()
    {
        // On 64 GB, A takes 16 GB from 1 MiB on and the unknown entry 16 GB after it, so B starts
        // at 1 + 16384 + 16384 = 32769 MiB. At 2048 sectors per MiB that is the start expected
        // below.
        const QVariantList entries{ entry(2, "A", 25.0f), entry(9, "Odd", 25.0f), entry(2, "B", 50.0f) };
        const PartitionScript script = generated(entries);
        const QStringList lines = partitionLines(script.sfdisk());
        QCOMPARE(lines.size(), 2);
        // The unknown entry's quarter stays free: B starts at half the disk past the GPT header.
        QVERIFY2(
            lines.at(1).startsWith(QStringLiteral("start=%1,").arg((32 * 1024 + 1) * 2048)), qPrintable(lines.at(1)));
        // The gap goes into the definition before it: A's padding is 16 GiB, or 17179869184 bytes.
        // Without it repart would place B directly after A.
        QCOMPARE(script.repart().size(), 2);
        QVERIFY(script.repart().at(0).text.contains(QLatin1String("\nPaddingMinBytes=17179869184\n")));
    }

    void tableOnDisksOfEachSectorSize_data()
    {
        QTest::addColumn<double>("logical");
        QTest::addColumn<double>("physical");
        QTest::addColumn<double>("optimalIO");
        QTest::addColumn<double>("diskGB");
        QTest::addColumn<qulonglong>("alignment");
        QTest::newRow("512-byte sectors") << 512.0 << 512.0 << 0.0 << 100.0 << qulonglong(kMiB);
        QTest::newRow("512 on 4096-byte physical sectors") << 512.0 << 4096.0 << 0.0 << 100.0 << qulonglong(kMiB);
        QTest::newRow("4096-byte sectors") << 4096.0 << 4096.0 << 0.0 << 100.0 << qulonglong(kMiB);
        // The optimal I/O size is larger than 1 MiB and a multiple of it, so it becomes the unit
        // of alignment itself.
        QTest::newRow("optimal I/O of 4 MiB") << 4096.0 << 4096.0 << 4.0 * kMiB << 2048.0 << qulonglong(4 * kMiB);
        // Three stripes of 64 KiB are 192 KiB, which does not divide 1 MiB. The smallest size that
        // is a multiple of both is 3 MiB, and starts on 1 MiB would fall inside a stripe.
        QTest::newRow("optimal I/O of three stripes of 64 KiB")
            << 512.0 << 4096.0 << 196608.0 << 100.0 << qulonglong(3 * kMiB);
        // Zero means that the size is not known. The script is then written for 512-byte sectors,
        // without a warning.
        QTest::newRow("no sizes in the input") << 0.0 << 0.0 << 0.0 << 100.0 << qulonglong(kMiB);
    }

    // Checks the arithmetic of the table and that both outputs agree with it. One plan is resolved
    // on each disk, and the checks are relations between the values, so they hold for any sector
    // size and alignment.
    void tableOnDisksOfEachSectorSize()
    {
        QFETCH(double, logical);
        QFETCH(double, physical);
        QFETCH(double, optimalIO);
        QFETCH(double, diskGB);
        QFETCH(qulonglong, alignment);
        const qulonglong sector = logical > 0.0 ? qulonglong(logical) : 512;
        // The shares add up to 100, fixed sizes included. The free space lies between Swap and
        // Root and has no row, so the table's indexes are EFI 0, Swap 1, Root 2 and Home 3.
        const QVariantList entries{ withRole(entry(5, "EFI", 0.5f, 0.5), "esp"), entry(2, "Swap", 8.0f, 8.0),
            freeSpace(2.0f), entry(2, "Root", 30.0f), entry(2, "Home", 59.5f) };
        const PartitionScript script
            = generated(entries, diskGB, OutputFormat::Both, kMiB, { logical, physical, optimalIO });
        QCOMPARE(keysOf(script.warnings()), QStringList{});
        const QVariantMap map = script.toVariantMap();
        QCOMPARE(map.value("logicalSectorSize").toULongLong(), sector);
        QCOMPARE(map.value("alignment").toULongLong(), alignment);
        QVERIFY(script.sfdisk().contains(QStringLiteral("\nsector-size: %1\n").arg(sector)));

        const QVariantList table = script.table();
        QCOMPARE(table.size(), 4);
        const QList<std::pair<qulonglong, qulonglong>> lines = sfdiskSectors(script.sfdisk());
        QCOMPARE(lines.size(), table.size());
        QCOMPARE(script.repart().size(), table.size());
        // Ends are inclusive, so this is the byte before the first usable unit. It makes the gap
        // before the first partition come out as 0 when that partition starts at one unit of
        // alignment.
        qulonglong previousEnd = alignment - 1;
        for (qsizetype i = 0; i < table.size(); ++i) {
            const QVariantMap partition = table.at(i).toMap();
            QCOMPARE(partition.value("number").toInt(), int(i + 1));
            const qulonglong start = number(partition, "start");
            const qulonglong size = number(partition, "size");
            QCOMPARE(start % alignment, 0ull);
            QCOMPARE(size % alignment, 0ull);
            // Byte and sector ends name the last one that belongs to the partition. A start of 1
            // MiB and a size of 512 MiB end at 513 MiB - 1, and the next partition may start at
            // 513 MiB.
            QCOMPARE(number(partition, "end"), start + size - 1);
            QCOMPARE(number(partition, "startSector") * sector, start);
            QCOMPARE(number(partition, "sizeSectors") * sector, size);
            QCOMPARE((number(partition, "endSector") + 1) * sector, start + size);
            // The script is the table, in the disk's sectors; repart gets the same sizes.
            QCOMPARE(lines.at(i), std::make_pair(number(partition, "startSector"), number(partition, "sizeSectors")));
            const QString definition = script.repart().at(i).text;
            QVERIFY2(definition.contains(QStringLiteral("\nSizeMinBytes=%1\nSizeMaxBytes=%1\n").arg(size)),
                qPrintable(definition));
            // Only the plan's free space lies between partitions, and repart gets it as padding.
            const qulonglong gap = start - previousEnd - 1;
            // A gap is expected before index 2 and nowhere else. If rounding left a hole between
            // two neighbours, or swallowed the free space, this comparison would fail.
            QCOMPARE(gap == 0, i != 2);
            // The gap before a partition is written as the padding of the one before it, hence i -
            // 1. Where there is no gap, a padding line of 0 must not appear either.
            if (i > 0)
                QCOMPARE(script.repart().at(i - 1).text.contains(QStringLiteral("\nPaddingMinBytes=%1\n").arg(gap)),
                    gap > 0);
            // Has to follow the gap checks, which need the end of the preceding partition.
            previousEnd = number(partition, "end");
        }
        // Fixed sizes are kept where they are whole units, and within one unit elsewhere.
        for (const auto &[index, bytes] : { std::pair{ 0, 512 * kMiB }, std::pair{ 1, 8 * kGiB } }) {
            const double size = double(number(table.at(index).toMap(), "size"));
            // With units of 3 MiB neither size is whole, as 512 and 8192 both leave a remainder of
            // 2. With units of 1 or 4 MiB both are, and must come out to the byte.
            const bool whole = std::fmod(bytes, double(alignment)) == 0.0;
            if (whole)
                QCOMPARE(size, bytes);
            else
                QVERIFY(std::fabs(size - bytes) <= double(alignment));
            // A reason is given exactly where the size differs from the plan, so a size kept as
            // entered must have none.
            QCOMPARE(table.at(index).toMap().value("reasons").toStringList().isEmpty(), whole);
        }
        QCOMPARE(table.at(0).toMap().value("type").toString(), kEfiSystemGuid);
        QCOMPARE(table.at(0).toMap().value("typeName").toString(), QStringLiteral("EFI System"));
        QCOMPARE(table.at(3).toMap().value("name").toString(), QStringLiteral("Home"));
        // The last partition ends on the last aligned boundary before the backup table.
        const qulonglong backup = sector + std::max<qulonglong>(16384, sector);
        // At the end of a GPT disk lie a header of one sector and 16384 bytes of entries. On 100
        // GiB with 512-byte sectors these 16896 bytes cost the whole last unit: rounding down
        // gives 102399 MiB, for units of 1 MiB and of 3 MiB alike.
        const qulonglong diskBytes = qulonglong(diskGB * kGiB);
        QCOMPARE(previousEnd + 1, (diskBytes - backup) / alignment * alignment);
        // Home absorbs the rounding of the partitions before it, so its size is explained as the
        // rest of the disk and not also as aligned.
        const QStringList lastReasons = table.at(3).toMap().value("reasons").toStringList();
        QCOMPARE(lastReasons.size(), 1);
        QVERIFY2(isTextOf(lastReasons.first(), "reasonTakesRest"), qPrintable(lastReasons.first()));
    }

    void reasonsWhereThePlanChanges_data()
    {
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<double>("diskGB");
        // An empty key stands for a partition that is placed just as planned. Free space has no
        // row in the table and so no element in this list.
        QTest::addColumn<QStringList>("reasons"); // the key of each entry's one reason, "" for none
        // 33.3 percent of 64 GB is about 21823.5 MiB, so A is moved to a whole MiB. The last
        // partition is given the rest, whatever its share comes to.
        QTest::newRow("shares that are no whole unit are aligned") << QVariantList{ entry(2, "A", 33.3f),
            entry(2, "B", 66.7f) } << 64.0 << QStringList{ "reasonAligned", "reasonTakesRest" };
        QTest::newRow("a fixed size of whole units is kept") << QVariantList{ entry(2, "A", 0.0f, 2.0),
            entry(2, "B", 90.0f) } << 64.0 << QStringList{ "", "reasonTakesRest" };
        // 0.0001 percent of 64 GB is about 69 kB. Rounding down would make the partition vanish,
        // so it gets the smallest size that can be aligned, 1 MiB.
        QTest::newRow("a tiny share gets one unit") << QVariantList{ entry(2, "A", 0.0001f), entry(2, "B", 99.9999f) }
                                                    << 64.0 << QStringList{ "reasonRaisedToUnit", "reasonTakesRest" };
        // A's 32 GB is whole units and needs no reason. B would take the rest, but as it asked for
        // a fixed 40 GB the reason is that it was cut.
        QTest::newRow("the last asks for more than is left") << QVariantList{ entry(2, "A", 50.0f),
            entry(2, "B", 50.0f, 40.0) } << 64.0 << QStringList{ "", "reasonCut" };
        QTest::newRow("one that does not fit is left out") << QVariantList{ entry(2, "Big", 50.0f, 100.0),
            entry(2, "Rest", 50.0f) } << 64.0 << QStringList{ "reasonCut", "reasonLeftOut" };
        // A is the last partition, yet free space follows it in the plan, so it does not grow into
        // the rest: 50 percent is exactly 32 GB, and there is nothing to explain.
        QTest::newRow("free space at the end leaves the last partition as planned")
            << QVariantList{ entry(2, "A", 50.0f), freeSpace(50.0f) } << 64.0 << QStringList{ "" };
    }

    void reasonsWhereThePlanChanges()
    {
        QFETCH(QVariantList, entries);
        QFETCH(double, diskGB);
        QFETCH(QStringList, reasons);
        const PartitionScript script = generated(entries, diskGB);
        const QVariantList table = script.table();
        QCOMPARE(table.size(), reasons.size());
        for (qsizetype i = 0; i < table.size(); ++i) {
            const QVariantMap partition = table.at(i).toMap();
            const QStringList texts = partition.value("reasons").toStringList();
            // A partition has one reason at most, even where two could apply, so a size that is
            // both rounded and cut names the cut alone.
            QCOMPARE(texts.size(), reasons.at(i).isEmpty() ? 0 : 1);
            if (!texts.isEmpty())
                QVERIFY2(isTextOf(texts.first(), reasons.at(i)), qPrintable(texts.first()));
            // A partition left out has no place on the disk and no line in the script.
            const bool leftOut = reasons.at(i) == QLatin1String("reasonLeftOut");
            // The row of a partition left out stays in the table to carry its reason, but has
            // neither number nor start. Code that reads the table must check for these keys.
            QCOMPARE(partition.contains("number"), !leftOut);
            QCOMPARE(partition.contains("start"), !leftOut);
        }
        // The script has one line for each row that was placed, so the rows left out account for
        // the whole difference.
        QCOMPARE(partitionLines(script.sfdisk()).size(), reasons.size() - reasons.count("reasonLeftOut"));
    }

    void sectorSizesThatCannotBeUsed_data()
    {
        QTest::addColumn<double>("logical");
        QTest::addColumn<double>("physical");
        QTest::addColumn<double>("optimalIO");
        QTest::addColumn<QStringList>("keys");
        // False where the logical sector size is unusable: the sfdisk script counts in sectors, so
        // a wrong one would shift each start. The other two sizes affect alignment alone, so the
        // generator can go on without them.
        QTest::addColumn<bool>("texts");
        // 1000 is no power of two, and in the next row 256 is one but lies below 512, so the two
        // rows test separate conditions.
        QTest::newRow("a logical sector of 1000 bytes")
            << 1000.0 << 0.0 << 0.0 << QStringList{ "warningSectorSize" } << false;
        QTest::newRow("a logical sector of 256 bytes")
            << 256.0 << 0.0 << 0.0 << QStringList{ "warningSectorSize" } << false;
        // Not a number differs from 0 here: 0 says nothing is known and falls back to 512, while
        // this value stops the output.
        QTest::newRow("a logical sector that could not be read")
            << qQNaN() << 0.0 << 0.0 << QStringList{ "warningSectorSize" } << false;
        QTest::newRow("a physical sector smaller than the logical")
            << 4096.0 << 512.0 << 0.0 << QStringList{ "warningSizeNotFollowed" } << true;
        // 1000 bytes is not a multiple of the 512-byte sector, so an alignment taken from it would
        // not fall on sector boundaries.
        QTest::newRow("an optimal I/O size of no whole sectors")
            << 512.0 << 512.0 << 1000.0 << QStringList{ "warningSizeNotFollowed" } << true;
        QTest::newRow("an optimal I/O size beyond 1 GiB")
            << 512.0 << 512.0 << 2.0 * kGiB << QStringList{ "warningSizeNotFollowed" } << true;
    }

    void sectorSizesThatCannotBeUsed()
    {
        QFETCH(double, logical);
        QFETCH(double, physical);
        QFETCH(double, optimalIO);
        QFETCH(QStringList, keys);
        QFETCH(bool, texts);
        const PartitionScript script
            = generated({ entry(2, "A", 100.0f) }, 64.0, OutputFormat::Both, kMiB, { logical, physical, optimalIO });
        QCOMPARE(keysOf(script.warnings()), keys);
        QCOMPARE(!script.sfdisk().isEmpty(), texts);
        QCOMPARE(!script.repart().isEmpty(), texts);
        QCOMPARE(script.table().size(), texts ? 1 : 0);
        // The size that was not followed must have no effect on the alignment, which stays at the
        // 1 MiB asked for.
        if (texts)
            QCOMPARE(script.toVariantMap().value("alignment").toULongLong(), qulonglong(kMiB));
    }

    void withoutADiskSizeRepartSizesByWeights()
    {
        // The size 0 is treated as the -1 of the warnings test: both mean that the disk is not
        // known.
        const PartitionScript script = generated({ entry(2, "A", 40.0f), entry(2, "B", 60.0f) }, 0.0);
        QCOMPARE(keysOf(script.warnings()), (QStringList{ "warningDiskSize", "warningRepartWeights" }));
        // Starts cannot be computed without a disk size, so the table and the sfdisk script stay
        // empty. repart places partitions itself and still gets its two definitions.
        QCOMPARE(script.table(), QVariantList{});
        QCOMPARE(script.sfdisk(), QString());
        QCOMPARE(script.repart().size(), 2);
        // Weights are hundredths of a percent: 40 percent gives 4000 and 60 percent gives 6000, so
        // two decimals of a share survive as whole numbers.
        QVERIFY(script.repart().at(0).text.contains(QLatin1String("\nWeight=4000\n")));
        QVERIFY(script.repart().at(1).text.contains(QLatin1String("\nWeight=6000\n")));

        // The bounds go to repart, which sizes on the disk it runs on: a maximum as SizeMaxBytes=, in
        // whole units of alignment no larger than it; the role's type, and swap made as swap.
        const PartitionScript bounded = generated(
            { withRole(entry(2, "Root", 30.0f, 0.0, 20.0), "root", 100.3), withRole(entry(2, "Swap", 70.0f), "swap") },
            0.0);
        // The minimum of 20 GB is 21474836480 bytes. The maximum of 100.3 GB is 102707.2 MiB,
        // which is rounded down to 102707 MiB, or 107696095232 bytes; rounding up would exceed
        // what the plan allows.
        const QString root = bounded.repart().at(0).text;
        QVERIFY2(root.contains(QLatin1String("\nWeight=3000\nSizeMinBytes=21474836480\nSizeMaxBytes=107696095232\n")),
            qPrintable(root));
        // The file-system code says 2, but the role decides: the definition carries the swap type
        // and is formatted as swap.
        QVERIFY2(bounded.repart().at(1).text.contains(QLatin1String("Type=0657FD6D-A4AB-43C4-84E5-0933C84B4F4F\n")),
            qPrintable(bounded.repart().at(1).text));
        QVERIFY(bounded.repart().at(1).text.contains(QLatin1String("\nFormat=swap\n")));
    }

    void whatTheDiskHoldsNow_data()
    {
        QTest::addColumn<QVariantMap>("disk");
        QTest::addColumn<QString>("firstWarning"); // empty: no warning about the disk
        QTest::addColumn<int>("replaced");
        QTest::addColumn<bool>("unchanged");
        // The table the plan resolves to on an empty description. The rows about a disk that
        // already holds it are derived from this, so they follow if the layout changes.
        const QVariantList resolved = scriptOnDisk({}).table();
        const QVariantMap data{ { "path", "/dev/sdb1" }, { "size", 500 * kGiB }, { "fileSystem", "ext4" },
            { "label", "data" }, { "mountPoints", QStringList{} } };
        const QVariantMap swap{ { "path", "/dev/sdb2" }, { "size", 8 * kGiB }, { "fileSystem", "swap" } };
        // Nothing but a path and a size, as for a partition without a file system. Its warning
        // text then has the size alone in brackets, in MiB because it is below 1 GB.
        const QVariantMap bare{ { "path", "/dev/sdb3" }, { "size", 1.5 * kMiB } };
        const QVariantMap sdb{ { "disk", "/dev/sdb" }, { "partitions", QVariantList{} } };
        // Works on a copy, and inserting a map replaces the keys that exist, so a row that gives
        // its own partitions overrides the empty list.
        const auto with = [&sdb](const QVariantMap &more) {
            QVariantMap disk = sdb;
            disk.insert(more);
            return disk;
        };
        // Places and sizes match the plan and one type differs, here Linux swap in place of
        // Root's. That has to count as another table.
        QVariantList otherType = partitionsHolding(resolved, true);
        QVariantMap changed = otherType[1].toMap();
        changed.insert("partitionType", "0657fd6d-a4ab-43c4-84e5-0933c84b4f4f");
        otherType[1] = changed;
        QVariantList moved = partitionsHolding(resolved, true);
        QVariantMap shifted = moved[1].toMap();
        // One sector of 512 bytes, the smallest shift a table can express on such a disk, so the
        // comparison of starts must be exact and not within a unit of alignment.
        shifted.insert("start", shifted.value("start").toDouble() + 512.0);
        moved[1] = shifted;

        // Partitions are listed, but without the disk's name the warning could not say whose table
        // is replaced, so there is none and nothing is counted as lost.
        QTest::newRow("no disk named") << QVariantMap{ { "partitions", QVariantList{ data } } } << "" << 0 << false;
        QTest::newRow("a blank disk") << sdb << "" << 0 << false;
        // An empty table is still a table that gets replaced, so there is a warning although no
        // partition is lost.
        QTest::newRow("an empty GPT table")
            << with({ { "partitionTable", "gpt" } })
            << "Applying this script replaces the GPT table of /dev/sdb, which holds no partitions." << 0 << false;
        QTest::newRow("one partition") << with({ { "partitionTable", "gpt" }, { "partitions", QVariantList{ data } } })
                                       << "Applying this script replaces the GPT table of /dev/sdb: /dev/sdb1 (ext4 "
                                          "\"data\", 500 GB) is lost."
                                       << 1 << false;
        QTest::newRow("partitions with and without file systems")
            << with({ { "partitionTable", "gpt" }, { "partitions", QVariantList{ data, swap, bare } } })
            << "Applying this script replaces the GPT table of /dev/sdb: /dev/sdb1 (ext4 \"data\", 500 GB), /dev/sdb2 "
               "(swap, 8 GB) and /dev/sdb3 (1.5 MiB) are lost."
            << 3 << false;
        QTest::newRow("a DOS table") << with({ { "partitionTable", "dos" }, { "partitions", QVariantList{ swap } } })
                                     << "Applying this script replaces the DOS (MBR) table of /dev/sdb: /dev/sdb2 "
                                        "(swap, 8 GB) is lost."
                                     << 1 << false;
        QTest::newRow("a table lsblk did not name") << with({ { "partitions", QVariantList{ swap } } })
                                                    << "Applying this script replaces the partition table of "
                                                       "/dev/sdb: /dev/sdb2 (swap, 8 GB) is lost."
                                                    << 1 << false;
        // The device itself is what is lost, so it is counted as one although the list of
        // partitions is empty.
        QTest::newRow("a file system on the whole device")
            << with({ { "fileSystem", "ext4" }, { "label", "whole" }, { "diskSize", 600 * kGiB } })
            << "Applying this script replaces the file system on the whole of /dev/sdb: /dev/sdb (ext4 \"whole\", 600 "
               "GB) is lost."
            << 1 << false;
        QTest::newRow("a label that would start a new line")
            << with({ { "partitions",
                   QVariantList{ QVariantMap{
                       { "path", "/dev/sdb1" }, { "size", kGiB }, { "fileSystem", "ext4" }, { "label", "a\nb" } } } } })
            << "Applying this script replaces the partition table of /dev/sdb: /dev/sdb1 (ext4 \"a\\u000ab\", 1 GB) is "
               "lost."
            << 1 << false;
        QTest::newRow("the table already")
            << with({ { "partitionTable", "gpt" }, { "partitions", partitionsHolding(resolved, true) } })
            << "/dev/sdb already holds this table: applying the script changes nothing." << 0 << true;
        // Without types the places still decide: the table counts as unchanged, but the text
        // admits what was not compared. The table's kind is not given in this row either.
        QTest::newRow("the table already, types not known")
            << with({ { "partitions", partitionsHolding(resolved, false) } })
            << "/dev/sdb already holds partitions of these starts and sizes: applying the script writes the same "
               "table again. lsblk did not report their types (udev does not run), so the types were not compared."
            << 0 << true;
        QTest::newRow("the same places, another type")
            << with({ { "partitionTable", "gpt" }, { "partitions", otherType } })
            << "Applying this script replaces the GPT table of /dev/sdb: /dev/sdb1 (512 MiB) and /dev/sdb2 (599.5 GB) "
               "are lost."
            << 2 << false;
        QTest::newRow("a start one sector off") << with({ { "partitionTable", "gpt" }, { "partitions", moved } })
                                                << "Applying this script replaces the GPT table of /dev/sdb: /dev/sdb1 "
                                                   "(512 MiB) and /dev/sdb2 (599.5 GB) are lost."
                                                << 2 << false;
        // A DOS table with the same places is not the same table, since the script writes a GPT.
        // The missing types must not lead to the answer of the row about unknown types.
        QTest::newRow("the same places on a DOS table")
            << with({ { "partitionTable", "dos" }, { "partitions", partitionsHolding(resolved, false) } })
            << "Applying this script replaces the DOS (MBR) table of /dev/sdb: /dev/sdb1 (512 MiB) and /dev/sdb2 "
               "(599.5 GB) are lost."
            << 2 << false;
        // The first two partitions match, but the third would disappear, so the disk is not
        // unchanged, and the matching ones are listed as lost too.
        QTest::newRow("one partition more")
            << with({ { "partitions", partitionsHolding(resolved, true) << QVariant(bare) } })
            << "Applying this script replaces the partition table of /dev/sdb: /dev/sdb1 (512 MiB), /dev/sdb2 (599.5 "
               "GB) and /dev/sdb3 (1.5 MiB) are lost."
            << 3 << false;
    }

    void whatTheDiskHoldsNow()
    {
        QFETCH(QVariantMap, disk);
        QFETCH(QString, firstWarning);
        QFETCH(int, replaced);
        QFETCH(bool, unchanged);
        const PartitionScript script = scriptOnDisk(disk);
        const QVariantMap map = script.toVariantMap();
        QCOMPARE(map.value("unchanged").toBool(), unchanged);
        const QVariantList replaces = map.value("replaces").toList();
        QCOMPARE(replaces.size(), replaced);
        const QVariantList partitions = disk.value("partitions").toList();
        // Checks the order of the list where each partition is lost. The file system on the whole
        // device is skipped here, as it replaces one thing while the list of partitions is empty.
        if (replaced == partitions.size() && replaced > 0)
            QCOMPARE(replaces.first().toMap().value("path"), partitions.first().toMap().value("path"));
        const QStringList warnings = map.value("warnings").toStringList();
        // value(0) gives an empty text when there are no warnings, which is how rows without one
        // are written. The size check below then makes sure that no other warning follows.
        QCOMPARE(warnings.value(0), firstWarning);
        QCOMPARE(warnings.size(), firstWarning.isEmpty() ? 0 : 1);
    }

    void unsafeNamesAreLeftOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // Written as it stands, the quote would end the name field and the rest would be read as a
        // field of its own, setting a type.
        QTest::newRow("quote that opens another field") << "x\", type=EF00"
                                                        << "reasonQuote";
        QTest::newRow("single quote") << "it's"
                                      << "reasonQuote";
        QTest::newRow("backslash") << "back\\slash"
                                   << "reasonBackslash";
        QTest::newRow("trailing backslash continues a line") << "data\\"
                                                             << "reasonBackslash";
        QTest::newRow("newline") << "a\nb"
                                 << "reasonControl";
        // In a definition the line break would end Label= and open a second section, so one file
        // would describe two partitions.
        QTest::newRow("new repart section") << "\n[Partition]"
                                            << "reasonControl";
        QTest::newRow("carriage return") << "a\rType=swap"
                                         << "reasonControl";
        QTest::newRow("tab") << "a\tb"
                             << "reasonControl";
        QTest::newRow("escape character") << "a\x1b[31m"
                                          << "reasonControl";
        QTest::newRow("delete character") << "a\x7f"
                                          << "reasonControl";
        // Line separators, direction overrides and lone surrogates are refused with the same
        // reason as ASCII control characters, though none of them is below U+0020.
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b") << "reasonControl";
        QTest::newRow("right-to-left override") << QString::fromUtf16(u"abc\u202Egpj.exe") << "reasonControl";
        QTest::newRow("unpaired surrogate") << QString(QChar(0xD800)) << "reasonControl";
        // A GPT name holds 36 UTF-16 units, so this is one too many.
        QTest::newRow("37 units") << QString(37, u'n') << "reasonTooLong";
        // Nineteen characters are 38 UTF-16 units and 76 bytes of UTF-8, too long for either
        // output. The reason given is still the one about the BMP, which comes before the length.
        QTest::newRow("19 characters outside the BMP")
            << QString::fromUtf8(QByteArray("\xF0\x9F\x92\xBE").repeated(19)) << "reasonOutsideBmp";
        // 36 units would fit the GPT field, but sfdisk's output takes no character outside the
        // BMP, and 72 bytes of UTF-8 exceed the 36 that repart's takes. So this name too is left
        // out of both.
        QTest::newRow("18 characters outside the BMP")
            << QString::fromUtf8(QByteArray("\xF0\x9F\x92\xBE").repeated(18)) << "reasonOutsideBmp";
        QTest::newRow("leading space") << " Data"
                                       << "reasonOuterSpace";
        QTest::newRow("trailing space") << "Data "
                                        << "reasonOuterSpace";
    }

    void unsafeNamesAreLeftOut()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // The partition with the safe name goes first, to show that refusing one name leaves its
        // neighbour's alone.
        const PartitionScript script = generated({ entry(2, "Safe", 50.0f), entry(2, name, 50.0f) });

        // The name is refused for both outputs, yet there is a single warning. The partition
        // itself stays, only without a name.
        QCOMPARE(keysOf(script.warnings()), QStringList{ "warningNameRefused" });
        QVERIFY(script.warnings().first().text.contains(textsOf("en")(reason)));
        QVERIFY2(!script.warnings().first().text.contains(name), "a refused name is never echoed");

        const QStringList sfdiskLines = partitionLines(script.sfdisk());
        // Two partition lines and five lines in all: a name that brought its own line break would
        // raise the second count even if the first still held.
        QCOMPARE(sfdiskLines.size(), 2);
        QCOMPARE(script.sfdisk().split(u'\n', Qt::SkipEmptyParts).size(), 5); // the header's three lines too
        QVERIFY(sfdiskLines.at(0).contains(QLatin1String("name=\"Safe\"")));
        QVERIFY2(!sfdiskLines.at(1).contains(QLatin1String("name=")), qPrintable(sfdiskLines.at(1)));
        QVERIFY(!script.sfdisk().contains(QLatin1String("EF00")));

        QCOMPARE(script.repart().size(), 2);
        const QString text = script.repart().at(1).text;
        QVERIFY2(!text.contains(QLatin1String("Label=")), qPrintable(text));
        // Section and type must each occur once; a name that got through could add a second of
        // either.
        QCOMPARE(text.count(QLatin1String("[Partition]")), 1);
        QCOMPARE(text.count(QLatin1String("Type=")), 1);
        // The number is 10 plus the entry's index, here 1, and "partition" stands in for the name
        // that cannot be used.
        QCOMPARE(script.repart().at(1).fileName, QStringLiteral("11-partition.conf"));
    }

    void safeNamesPassUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("comma inside the quoted field") << "EFI, boot"
                                                       << "EFI, boot";
        QTest::newRow("equals and semicolon") << "a=b; c"
                                              << "a=b; c";
        // A percent sign starts a specifier in repart's files, so it is doubled there, while
        // sfdisk's name field gets it as it is. That is why name and label are separate columns.
        QTest::newRow("percent is doubled for repart") << "100% data"
                                                       << "100%% data";
        QTest::newRow("repart specifier") << "%m"
                                          << "%%m";
        QTest::newRow("umlaut") << QString::fromUtf8("Daten-Ü") << QString::fromUtf8("Daten-Ü");
        // At both limits at once: 36 UTF-16 units and, since x is one byte, 36 bytes of UTF-8.
        QTest::newRow("36 units") << QString(36, u'x') << QString(36, u'x');
        // The character is two bytes long, so 18 of them reach the byte limit at half the number
        // of units. One more is refused for repart, as the test of each output shows.
        QTest::newRow("36 bytes of UTF-8")
            << QString::fromUtf8("\xc3\x9c").repeated(18) << QString::fromUtf8("\xc3\x9c").repeated(18);
        QTest::newRow("inner spaces") << "My  Data"
                                      << "My  Data";
    }

    void safeNamesPassUnchanged()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        const PartitionScript script = generated({ entry(2, name, 100.0f) });
        QCOMPARE(keysOf(script.warnings()), QStringList{});
        // The name is the last field of the line, so the match at the end also shows that nothing
        // follows the closing quote.
        QVERIFY(partitionLines(script.sfdisk()).value(0).endsWith(QStringLiteral("name=\"%1\"").arg(name)));
        QVERIFY(script.repart().value(0).text.contains(QStringLiteral("\nLabel=%1\n").arg(label)));
        // File names are stricter than labels: spaces, commas and percent signs of the name must
        // not reach them, though letters such as Ü may.
        for (const QChar c : script.repart().value(0).fileName)
            QVERIFY2(
                c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.', qPrintable(script.repart()[0].fileName));
    }

    void eachOutputLeavesOutWhatItsToolCannotStore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<bool>("inSfdisk");
        QTest::addColumn<bool>("inRepart");
        QTest::addColumn<QStringList>("warnings");
        // One character outside the BMP, 11 bytes in all, so sfdisk's output has to drop the name
        // and repart's can keep it.
        const QString backup = QString::fromUtf8("Backup \xF0\x9F\x92\xBE");
        // 19 UTF-16 units but 38 bytes of UTF-8: short enough for sfdisk's output, two bytes too
        // long for repart's. It is the mirror image of the other name.
        const QString umlauts = QString::fromUtf8("\xc3\x84").repeated(19);
        QTest::newRow("outside the BMP, both")
            << backup << OutputFormat::Both << false << true << QStringList{ "warningNameRefused" };
        // The warning depends on the format asked for: an output that is not written cannot lose a
        // name, so there is nothing to report.
        QTest::newRow("outside the BMP, repart only")
            << backup << OutputFormat::Repart << false << true << QStringList{};
        QTest::newRow("38 bytes of UTF-8, both")
            << umlauts << OutputFormat::Both << true << false << QStringList{ "warningNameRefused" };
        QTest::newRow("38 bytes of UTF-8, sfdisk only")
            << umlauts << OutputFormat::Sfdisk << true << false << QStringList{};
    }

    void eachOutputLeavesOutWhatItsToolCannotStore()
    {
        QFETCH(QString, name);
        QFETCH(OutputFormat, format);
        QFETCH(bool, inSfdisk);
        QFETCH(bool, inRepart);
        QFETCH(QStringList, warnings);
        const PartitionScript script = generated({ entry(2, name, 100.0f) }, 64.0, format);
        QCOMPARE(keysOf(script.warnings()), warnings);
        // With one format the other text is empty, so its contains() is false. The rows for a
        // single format expect just that.
        QCOMPARE(script.sfdisk().contains(QStringLiteral("name=\"%1\"").arg(name)), inSfdisk);
        QCOMPARE(script.repart().value(0).text.contains(QStringLiteral("\nLabel=%1\n").arg(name)), inRepart);
    }

    void outputFormatChoosesTheTexts()
    {
        const QVariantList entries{ entry(2, "A", 100.0f) };
        QVERIFY(!generated(entries, 64.0, OutputFormat::Sfdisk).sfdisk().isEmpty());
        QVERIFY(generated(entries, 64.0, OutputFormat::Sfdisk).repart().isEmpty());
        QVERIFY(generated(entries, 64.0, OutputFormat::Repart).sfdisk().isEmpty());
        QCOMPARE(generated(entries, 64.0, OutputFormat::Repart).repart().size(), 1);
        // The names have to survive the round trip, as a format is passed on by name. An unknown
        // name gives no value instead of a default format.
        for (const auto format : { OutputFormat::Sfdisk, OutputFormat::Repart, OutputFormat::Both })
            QCOMPARE(outputFormatNamed(nameOfOutputFormat(format)), format);
        QCOMPARE(outputFormatNamed("fdisk"), std::nullopt);
    }

    void resultAsDictionary()
    {
        // 50 percent without anything beside it falls short of 100, which supplies the one warning
        // that is counted at the end.
        const QVariantMap map = generated({ entry(2, "A", 50.0f) }).toVariantMap();
        // A QVariantMap sorts its keys, so the expected list is alphabetical. A key added to the
        // result has to be added here in its place.
        QCOMPARE(map.keys(),
            (QStringList{
                "alignment", "logicalSectorSize", "repart", "replaces", "sfdisk", "table", "unchanged", "warnings" }));
        QVERIFY(map.value("sfdisk").toString().startsWith(QLatin1String("label: gpt\n")));
        const QVariantMap definition = map.value("repart").toList().value(0).toMap();
        QCOMPARE(definition.value("fileName").toString(), QStringLiteral("10-A.conf"));
        QVERIFY(definition.value("text").toString().startsWith(QLatin1String("[Partition]\n")));
        QCOMPARE(map.value("warnings").toList().size(), 1);
    }

    // repart reads its definitions in the order of their file names, so that order decides where
    // the partitions land.
    void definitionFileNamesSortInPlanOrder()
    {
        // With 100 partitions, numbers counted from 10 run to 109, and as text "100" sorts before
        // "11". The prefixes must therefore be of equal width, which a short plan would not show.
        const PartitionScript script = generated(equalShares(100));
        QCOMPARE(script.repart().size(), 100);
        QStringList names;
        for (const RepartDefinition &definition : script.repart())
            names.append(definition.fileName);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(sorted, names);
    }

    void everyLanguageHasEveryText()
    {
        // Checked first, because two files that cannot be read would give two empty lists and
        // compare equal.
        const QStringList english = keysOfTable("en");
        QVERIFY(!english.isEmpty());
        QCOMPARE(keysOfTable("de"), english);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class is declared in a
// source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestPartitionScript)
#include "tst_partition_script.moc"
