/*
 * Runs the output of PartitionScript through the real sfdisk and systemd-repart on image files in
 * a temporary folder and compares the tables they report with the plan. The rows of plans_data
 * feed one test for each tool: it generates the script, hands it over, parses the JSON that comes
 * back and checks it against plannedPartitions, worked out here from the entries, and
 * script.table(), the generator's own result. sfdisk really writes to its image, while repart only
 * plans. Two more tests cover names that a tool refuses and names that contain script syntax.
 */
#include "PlanFixtures.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include "partitionscript/PartitionScript.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace partitionscript;
using namespace PlanFixtures;
using testfiles::sparseFile;

namespace {

// GPT type GUIDs in upper case. The sfdisk tests compare them as exact strings, so the spelling
// matters there; the repart test ignores case.
const QString kLinuxData = QStringLiteral("0FC63DAF-8483-4772-8E79-3D69D8477DE4");
const QString kBasicData = QStringLiteral("EBD0A0A2-B9E5-4433-87C0-68B6B72699C7");
const QString kEsp = QStringLiteral("C12A7328-F81F-11D2-BA4B-00A0C93EC93B");

// The partitions of the table sfdisk reads from the image.
QJsonArray partitionsOn(const QString &image)
{
    // Unreadable output falls through the whole chain to an empty array instead of an error, so
    // callers compare the number of partitions before they look at one.
    return QJsonDocument::fromJson(runProgram("sfdisk", { "--json", image }).output)
        .object()
        .value("partitiontable")
        .toObject()
        .value("partitions")
        .toArray();
}

// Writes the definitions into the folder "definitions" of `dir`; false when one cannot be written.
bool writeDefinitions(const QTemporaryDir &dir, const QList<RepartDefinition> &definitions)
{
    // mkdir also returns false when the folder already exists, so this works once for each
    // temporary folder.
    if (!QDir(dir.path()).mkdir("definitions"))
        return false;
    for (const RepartDefinition &definition : definitions)
        if (!testfiles::writeFile(dir.filePath("definitions/" + definition.fileName), definition.text.toUtf8()))
            return false;
    return true;
}

// What systemd-repart plans for the image from the definitions in `dir`. --empty=force on an image of
// its own with --dry-run=yes plans a new table and writes nothing (--empty=create would write and
// format, which needs every mkfs).
ProgramRun planWithRepart(const QString &repart, const QTemporaryDir &dir, const QString &image)
{
    // Reads the folder that writeDefinitions fills, so that has to run first. The plan arrives as
    // JSON in `output` and the tool's messages in `errors`; the caller checks the exit code.
    return runProgram(repart,
        { "--dry-run=yes", "--empty=force", "--json=short", "--no-pager",
            "--definitions=" + dir.filePath("definitions"), image });
}

// One partition as the entries ask for it. Free space gets no element of its own, so index i here
// matches the i-th partition a tool reports.
struct PlannedPartition {
    QString type;
    QString name;
    // True when the entry gives an absolute size, false when its size is a share of the disk.
    bool fixed;
    double bytes; // what the entry asks for on the disk
    double minimumBytes;
    double gapBeforeBytes; // free space the plan puts right before it
};

// What the plan asks for, worked out from the entries alone.
QList<PlannedPartition> plannedPartitions(const QVariantList &entries, double diskBytes)
{
    QList<PlannedPartition> planned;
    double gap = 0.0;
    for (const QVariant &value : entries) {
        const QVariantMap e = value.toMap();
        const double absolute = e.value("absoluteSize").toDouble() * kGiB;
        // An absolute size wins over the share. On the 100 GiB disk, Root with 20.0 takes 20 GiB,
        // while Data, which has none, takes 79.5 / 100 * 100 = 79.5 GiB.
        const double bytes = absolute > 0.0 ? absolute : e.value("percentSize").toDouble() / 100.0 * diskBytes;
        const int code = e.value("fileSystem").toInt();
        if (code == -1) {
            // Code -1 marks free space. It is only added up here and handed to the next partition,
            // so several free entries in a row count as one gap.
            gap += bytes;
            continue;
        }
        // The role is asked before the file system code: the EFI entries carry code 5 as well and
        // would otherwise be expected as basic data.
        const QString type = e.value(PlanParameters::kPartitionTypeKey) == QLatin1String("esp") ? kEsp
            : code == 5                                                                         ? kBasicData
                                                                                                : kLinuxData;
        planned.append({ type, e.value("volumeName").toString(), absolute > 0.0, bytes,
            e.value("minimumSize").toDouble() * kGiB, gap });
        gap = 0.0;
    }
    // A gap after the last partition is dropped here, because no partition follows to carry it.
    return planned;
}

} // namespace

class TestPartitionScriptTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The sbin folders are searched too, since they are often not on the PATH of an ordinary
        // user. A failure in initTestCase keeps Qt Test from running the other tests.
        if (QStandardPaths::findExecutable("sfdisk").isEmpty()
            && QStandardPaths::findExecutable("sfdisk", { "/usr/sbin", "/sbin" }).isEmpty())
            QFAIL("sfdisk (Debian package fdisk) is needed: scripts/setup installs it");
    }

    void plans_data()
    {
        // Sizes are shares in percent unless an entry also has an absolute size, and diskGB is
        // multiplied by kGiB in the tests.
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<double>("diskGB");
        QTest::newRow("shares") << QVariantList{ entry(2, "System", 60.0f), entry(1, "Home", 30.0f),
            entry(4, "Scratch", 10.0f) }
                                << 64.0;
        QTest::newRow("gigabyte sizes") << QVariantList{ withRole(entry(5, "EFI", 0.5f, 0.5), "esp"),
            entry(2, "Root", 20.0f, 20.0), entry(2, "Data", 79.5f) }
                                        << 100.0; // the editor's nominal disk, on which sizes and shares agree
        // On 32 GiB the free 15 % are 4.8 GiB, so SHARED has to start that far behind the end of
        // System. The tests see this through the start positions in script.table().
        QTest::newRow("free space") << QVariantList{ withRole(entry(5, "EFI", 5.0f), "esp"), entry(2, "System", 60.0f),
            freeSpace(15.0f), entry(5, "SHARED", 20.0f) }
                                    << 32.0;
        QTest::newRow("free space at the end") << QVariantList{ entry(2, "System", 70.0f), freeSpace(30.0f) } << 8.0;
        // The shares already exceed the minimums: 2 % of 64 GiB is 1.28 GiB against 1, and 48 % is
        // 30.72 GiB against 10. The row must therefore pass without a warning.
        QTest::newRow("minimum sizes") << QVariantList{ withRole(entry(5, "EFI", 2.0f, 0.0, 1.0), "esp"),
            entry(2, "Root", 48.0f, 0.0, 10.0), entry(2, "Data", 50.0f, 0.0, 5.0) }
                                       << 64.0;
        QTest::newRow("16 partitions") << equalShares(16) << 64.0;
        // A sixteenth of 1 GiB is only 64 MiB, so the loss to alignment weighs far more here than
        // in the row above.
        QTest::newRow("16 partitions on a small disk") << equalShares(16) << 1.0;
    }

    // Qt Test finds the rows of a test by its name plus _data, so each test needs a function of
    // its own to share plans_data. plans_data itself is not run as a test because of the same
    // ending.
    void sfdiskAppliesTheScript_data() { plans_data(); }

    void sfdiskAppliesTheScript()
    {
        QFETCH(QVariantList, entries);
        QFETCH(double, diskGB);
        const double diskBytes = diskGB * kGiB;
        const PartitionScript script = generated(entries, diskGB, OutputFormat::Sfdisk);
        // Each plan in the rows must be expressible in full; a warning would mean the script
        // departs from the entries.
        QCOMPARE(keysOf(script.warnings()), QStringList{});

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString image = sparseFile(dir, "disk.img", qint64(diskBytes));
        QVERIFY(!image.isEmpty());
        const QByteArray input = script.sfdisk().toUtf8();
        // The dry run parses the script without touching the image, so a refused script shows up
        // here with sfdisk's own message before anything is written.
        const ProgramRun dryRun = runProgram("sfdisk", { "--no-act", image }, input);
        QVERIFY2(dryRun.exitCode == 0, dryRun.errors.constData());
        const ProgramRun apply = runProgram("sfdisk", { "--quiet", image }, input);
        QVERIFY2(apply.exitCode == 0, apply.errors.constData());
        const ProgramRun report = runProgram("sfdisk", { "--json", image });
        QCOMPARE(report.exitCode, 0);

        const QJsonObject table = QJsonDocument::fromJson(report.output).object().value("partitiontable").toObject();
        QCOMPARE(table.value("label").toString(), QStringLiteral("gpt"));
        const double sector = table.value("sectorsize").toDouble();
        const QJsonArray partitions = table.value("partitions").toArray();
        const QList<PlannedPartition> planned = plannedPartitions(entries, diskBytes);
        QCOMPARE(partitions.size(), planned.size());

        // Exactly the table, sector for sector, and the table is the plan within one unit of alignment.
        const QVariantList resolved = script.table();
        QCOMPARE(resolved.size(), planned.size());
        // startSector and sizeSectors are counts, so they only compare with sfdisk's numbers when
        // both use the same sector size.
        QCOMPARE(sector, 512.0);
        for (qsizetype i = 0; i < planned.size(); ++i) {
            const QJsonObject partition = partitions.at(i).toObject();
            const QVariantMap row = resolved.at(i).toMap();
            QCOMPARE(partition.value("start").toInteger(), row.value("startSector").toLongLong());
            QCOMPARE(partition.value("size").toInteger(), row.value("sizeSectors").toLongLong());
            const double size = partition.value("size").toDouble() * sector;
            const PlannedPartition &plan = planned.at(i);
            QCOMPARE(partition.value("type").toString(), plan.type);
            QCOMPARE(partition.value("name").toString(), plan.name);
            // True only for a partition that ends the plan. In the row with free space at the end,
            // the last entry has code -1, so System is still held to the tighter limit.
            const bool last = i == planned.size() - 1 && entries.last().toMap().value("fileSystem").toInt() != -1;
            // The GPT keeps its own data at both ends of the disk, so a plan that fills the disk
            // cannot get every byte. The final partition may fall up to 3 MiB short and has no
            // upper limit.
            if (last)
                QVERIFY(size >= plan.bytes - 3 * kMiB);
            else
                QVERIFY2(std::fabs(size - plan.bytes) <= kMiB, qPrintable(QString::number(size - plan.bytes)));
            // Minimum sizes get no tolerance, unlike the planned size.
            QVERIFY(size >= plan.minimumBytes);
        }
    }

    void repartPlansTheDefinitions_data() { plans_data(); }

    void repartPlansTheDefinitions()
    {
        QFETCH(QVariantList, entries);
        QFETCH(double, diskGB);
        const QString repart = QStandardPaths::findExecutable("systemd-repart");
        if (repart.isEmpty())
            QSKIP("systemd-repart is not on PATH (Debian package systemd); its definitions are not checked");
        const double diskBytes = diskGB * kGiB;
        const PartitionScript script = generated(entries, diskGB, OutputFormat::Repart);
        QCOMPARE(keysOf(script.warnings()), QStringList{});

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeDefinitions(dir, script.repart()));
        const QString image = sparseFile(dir, "disk.img", qint64(diskBytes));
        const ProgramRun run = planWithRepart(repart, dir, image);
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        const QJsonArray partitions = QJsonDocument::fromJson(run.output).array();
        const QList<PlannedPartition> planned = plannedPartitions(entries, diskBytes);
        QCOMPARE(partitions.size(), planned.size());
        // With no table on the image, sfdisk has no JSON to print, so empty output shows that the
        // dry run left the image alone.
        QCOMPARE(runProgram("sfdisk", { "--json", image }).output, QByteArray()); // nothing was written

        // The same table as the sfdisk script's: every size exactly, every start within one unit.
        const QVariantList resolved = script.table();
        for (qsizetype i = 0; i < planned.size(); ++i) {
            const QJsonObject partition = partitions.at(i).toObject();
            const PlannedPartition &plan = planned.at(i);
            const QVariantMap row = resolved.at(i).toMap();
            const QString type = partition.value("type").toString();
            // repart may report a type as a GUID or by name, so the names of the Linux and ESP
            // types are accepted too. Basic data has to match as a GUID.
            QVERIFY2(type.compare(plan.type, Qt::CaseInsensitive) == 0
                    || (plan.type == kLinuxData && type == QLatin1String("linux-generic"))
                    || (plan.type == kEsp && type == QLatin1String("esp")),
                qPrintable(type));
            QCOMPARE(partition.value("label").toString(), plan.name);
            QCOMPARE(partition.value("raw_size").toDouble(), row.value("size").toDouble());
            QVERIFY(std::fabs(partition.value("offset").toDouble() - row.value("start").toDouble()) <= kMiB);
        }
    }

    void namesReachEachToolAsWritten()
    {
        // The last character lies outside the 16-bit range and takes two UTF-16 units. sfdisk's
        // script has to leave this name out, while repart takes it.
        const QString backup = QString::fromUtf8("Backup \xF0\x9F\x92\xBE");
        // 19 letters are 19 UTF-16 units, well within the 36 of a GPT name, but 38 bytes in UTF-8.
        // Here it is the other way round: sfdisk stores the name and repart's definitions do not
        // carry it unchanged.
        const QString umlauts = QString::fromUtf8("\xc3\x84").repeated(19);
        const QVariantList entries{ entry(2, backup, 30.0f), entry(2, umlauts, 30.0f), entry(2, "Daten", 40.0f) };
        const PartitionScript script = generated(entries, 8.0);
        // One warning for each of the two names that a tool cannot take; Daten raises none.
        QCOMPARE(keysOf(script.warnings()), QStringList({ "warningNameRefused", "warningNameRefused" }));

        QTemporaryDir dir;
        const QString image = sparseFile(dir, "disk.img", qint64(8 * kGiB));
        QCOMPARE(runProgram("sfdisk", { "--quiet", image }, script.sfdisk().toUtf8()).exitCode, 0);
        const QJsonArray partitions = partitionsOn(image);
        QCOMPARE(partitions.size(), 3);
        // The name sfdisk cannot store is not written; the others arrive as they are.
        QVERIFY(!partitions.at(0).toObject().contains("name"));
        QCOMPARE(partitions.at(1).toObject().value("name").toString(), umlauts);
        QCOMPARE(partitions.at(2).toObject().value("name").toString(), QStringLiteral("Daten"));

        const QString repart = QStandardPaths::findExecutable("systemd-repart");
        // By now the sfdisk half has been checked, so a missing repart skips only the rest.
        if (repart.isEmpty())
            QSKIP("systemd-repart is not on PATH (Debian package systemd); its labels are not checked");
        QVERIFY(writeDefinitions(dir, script.repart()));
        // A second image is used because disk.img already holds the table sfdisk wrote.
        const ProgramRun run = planWithRepart(repart, dir, sparseFile(dir, "empty.img", qint64(8 * kGiB)));
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        // Every Label= was taken: none was refused with a message.
        QVERIFY2(!run.errors.contains("Label="), run.errors.constData());
        const QJsonArray planned = QJsonDocument::fromJson(run.output).array();
        QCOMPARE(planned.size(), 3);
        QCOMPARE(planned.at(0).toObject().value("label").toString(), backup);
        QVERIFY(planned.at(1).toObject().value("label").toString() != umlauts);
        QCOMPARE(planned.at(2).toObject().value("label").toString(), QStringLiteral("Daten"));
    }

    void injectedFieldsNeverReachTheTable()
    {
        // Written out raw, the first name would close its quotes and set a type, the second would
        // start a line with a size of its own, and the third would open a new section in a repart
        // definition.
        const QVariantList entries{ entry(2, "x\", type=EF00", 40.0f), entry(2, "a\nsize=1MiB", 30.0f),
            entry(5, "\n[Partition]\nType=swap", 30.0f) };
        const PartitionScript script = generated(entries, 8.0, OutputFormat::Sfdisk);
        QCOMPARE(keysOf(script.warnings()),
            QStringList({ "warningNameRefused", "warningNameRefused", "warningNameRefused" }));

        QTemporaryDir dir;
        const QString image = sparseFile(dir, "disk.img", qint64(8 * kGiB));
        QCOMPARE(runProgram("sfdisk", { "--quiet", image }, script.sfdisk().toUtf8()).exitCode, 0);
        const QJsonArray partitions = partitionsOn(image);
        QCOMPARE(partitions.size(), 3);
        // The types that follow from the file system codes 2, 2 and 5, so a type taken from a name
        // would show.
        const QStringList types{ kLinuxData, kLinuxData, kBasicData };
        for (qsizetype i = 0; i < partitions.size(); ++i) {
            const QJsonObject partition = partitions.at(i).toObject();
            QCOMPARE(partition.value("type").toString(), types.at(i));
            QVERIFY(!partition.contains("name"));
            // The smallest share is 30 % of 8 GiB, about 2.4 GiB. A limit of 2 GiB leaves room for
            // alignment and still catches a size of 1 MiB taken from the second name.
            QVERIFY(partition.value("size").toDouble() * 512.0 > 2 * kGiB);
        }
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPartitionScriptTools)
#include "tst_partition_script_tools.moc"
