// Plans with partition roles, minimum and maximum sizes on disks of 32 GiB, 256 GiB and 4 TiB: the
// resolved table everywhere; as root, also the sfdisk script applied to a loop device over a sparse
// file and read back with sfdisk --json, and systemd-repart's plan of the definitions on that device.
// The loop device is found free, is never another's, and is detached whatever the outcome.
#include "LoopDevice.h"
#include "PlanFixtures.h"
#include "TestFiles.h"

#include "partitionscript/PartitionScript.h"
#include "partitionscript/PartitionType.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace partitionscript;
using namespace PlanFixtures;

namespace {

constexpr double kTiB = 1024.0 * kGiB;

// A partition as the tools name its type: the GUID sfdisk shows, the name systemd-repart gives it.
struct Role {
    QString shortName;
    QString guid;
    QString repartName;
};

const Role kEsp{ "esp", "C12A7328-F81F-11D2-BA4B-00A0C93EC93B", "esp" };
const Role kSwap{ "swap", "0657FD6D-A4AB-43C4-84E5-0933C84B4F4F", "swap" };
const Role kHome{ "home", "933AC7E1-2EB4-4F13-B844-0E14E2AEF915", "home" };
const Role kVar{ "var", "4D21B016-B534-45C2-A9FB-5C16E091FD2D", "var" };

// Root is the machine's own; on x86-64, as CI runs, it is known here by its number.
Role rootRole()
{
    const QString architecture = machineArchitecture();
    if (architecture == QLatin1String("x86_64"))
        return { "root", "4F68BCE3-E8CD-4DB1-96E7-FBCAF984B709", "root-x86-64" };
    return { "root", rootTypeGuid(architecture, QSysInfo::ByteOrder == QSysInfo::LittleEndian).value_or(QString()),
        QString() };
}

struct Row {
    Role role;
    qint64 sizeMiB;
};

} // namespace

Q_DECLARE_METATYPE(QList<Row>)

class TestPartitionRolesOnDisks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(!rootRole().guid.isEmpty(), "no root type for this architecture"); }

    void plansOnDisks_data()
    {
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<double>("diskBytes");
        QTest::addColumn<QList<Row>>("expected");
        QTest::addColumn<QStringList>("warnings");
        const Role root = rootRole();

        // EFI 512 MB and swap 8 GB fixed, root 30 % with 20 GB at least and 100 GB at most, home the rest.
        const QVariantList linux{ withRole(entry(5, "EFI", 0.0f, 0.5), kEsp.shortName),
            withRole(entry(2, "swap", 0.0f, 8.0), kSwap.shortName),
            withRole(entry(2, "root", 30.0f, 0.0, 20.0), root.shortName, 100.0),
            withRole(entry(2, "home", 70.0f), kHome.shortName) };
        // The minimum raises root (9.6 GB of 32); home takes what is left.
        QTest::newRow("EFI, swap, root, home on 32 GiB")
            << linux << 32 * kGiB << QList<Row>{ { kEsp, 512 }, { kSwap, 8192 }, { root, 20480 }, { kHome, 3582 } }
            << QStringList{ "warningRaisedToMinimum", "warningDoesNotFit" };
        // Neither bound: root is 30 % (76.8 GiB, to the MiB).
        QTest::newRow("EFI, swap, root, home on 256 GiB")
            << linux << 256 * kGiB << QList<Row>{ { kEsp, 512 }, { kSwap, 8192 }, { root, 78643 }, { kHome, 174795 } }
            << QStringList{ "warningDoesNotFit" };
        // The maximum holds root at 100 GiB; home, last and without one, takes what it leaves.
        QTest::newRow("EFI, swap, root, home on 4 TiB")
            << linux << 4 * kTiB << QList<Row>{ { kEsp, 512 }, { kSwap, 8192 }, { root, 102400 }, { kHome, 4083198 } }
            << QStringList{ "warningMaximumsLeaveTo" };

        // The last partition has a maximum: what the maximums leave goes to home, before it.
        const QVariantList lastCapped{ withRole(entry(2, "root", 30.0f), root.shortName, 100.0),
            withRole(entry(2, "home", 60.0f), kHome.shortName),
            withRole(entry(2, "var", 10.0f), kVar.shortName, 20.0) };
        QTest::newRow("last capped on 32 GiB")
            << lastCapped << 32 * kGiB << QList<Row>{ { root, 9830 }, { kHome, 19661 }, { kVar, 3275 } }
            << QStringList{};
        QTest::newRow("last capped on 256 GiB")
            << lastCapped << 256 * kGiB << QList<Row>{ { root, 78643 }, { kHome, 163019 }, { kVar, 20480 } }
            << QStringList{ "warningMaximumsLeaveTo" };
        QTest::newRow("last capped on 4 TiB")
            << lastCapped << 4 * kTiB << QList<Row>{ { root, 102400 }, { kHome, 4071422 }, { kVar, 20480 } }
            << QStringList{ "warningMaximumsLeaveTo" };

        // Every partition has a maximum: on a disk large enough, what they leave stays free at the end.
        const QVariantList allCapped{ withRole(entry(2, "root", 30.0f), root.shortName, 100.0),
            withRole(entry(2, "home", 70.0f), kHome.shortName, 1000.0) };
        QTest::newRow("all capped on 32 GiB")
            << allCapped << 32 * kGiB << QList<Row>{ { root, 9830 }, { kHome, 22936 } } << QStringList{};
        QTest::newRow("all capped on 256 GiB")
            << allCapped << 256 * kGiB << QList<Row>{ { root, 78643 }, { kHome, 183499 } } << QStringList{};
        QTest::newRow("all capped on 4 TiB")
            << allCapped << 4 * kTiB << QList<Row>{ { root, 102400 }, { kHome, 1024000 } }
            << QStringList{ "warningMaximumsLeaveFree" };
    }

    void plansOnDisks()
    {
        QFETCH(QVariantList, entries);
        QFETCH(double, diskBytes);
        QFETCH(QList<Row>, expected);
        QFETCH(QStringList, warnings);
        const PartitionScript script = generated(entries, diskBytes / kGiB);
        const QStringList keys = keysOf(script.warnings());
        for (const QString &key : warnings)
            QVERIFY2(keys.contains(key), qPrintable(keys.join(u' ')));
        for (const char *key : { "warningMaximumsLeaveTo", "warningMaximumsLeaveFree", "warningRaisedToMinimum" })
            QVERIFY2(warnings.contains(QLatin1String(key)) || !keys.contains(QLatin1String(key)), key);

        // The resolved table: each partition's type and size, one after the other from 1 MiB on.
        const QVariantList table = script.table();
        QCOMPARE(table.size(), expected.size());
        qint64 start = 1;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QVariantMap row = table.at(i).toMap();
            QCOMPARE(row.value("type").toString(), expected.at(i).role.guid);
            QCOMPARE(row.value("start").toLongLong(), qint64(start * kMiB));
            QCOMPARE(row.value("size").toLongLong(), qint64(expected.at(i).sizeMiB * kMiB));
            start += expected.at(i).sizeMiB;
        }
        // EFI is made as FAT and swap as swap; the rest as the file system planned.
        for (const RepartDefinition &definition : script.repart()) {
            const bool swap = definition.text.contains("Type=" + kSwap.guid);
            const bool esp = definition.text.contains("Type=" + kEsp.guid);
            QVERIFY2(definition.text.contains(swap ? QStringLiteral("Format=swap\n")
                             : esp                 ? QStringLiteral("Format=vfat\n")
                                                   : QStringLiteral("Format=ext4\n")),
                qPrintable(definition.text));
        }

        if (geteuid() != 0)
            QSKIP("not root: the scripts are not applied to a loop device");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString reason;
        const auto loop = LoopDevice::attach(testfiles::sparseFile(dir, "disk.img", qint64(diskBytes)), false, &reason);
        if (!loop)
            QSKIP(qPrintable(reason));

        const ProgramRun apply
            = runTool("sfdisk", { "--quiet", "--wipe", "always", loop->path() }, script.sfdisk().toUtf8());
        QVERIFY2(apply.exitCode == 0, apply.errors.constData());
        const QJsonObject read = QJsonDocument::fromJson(runTool("sfdisk", { "--json", loop->path() }).output)
                                     .object()
                                     .value("partitiontable")
                                     .toObject();
        const QJsonArray partitions = read.value("partitions").toArray();
        QCOMPARE(partitions.size(), expected.size());
        const double sector = read.value("sectorsize").toDouble();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QJsonObject partition = partitions.at(i).toObject();
            QCOMPARE(partition.value("type").toString(), expected.at(i).role.guid);
            QCOMPARE(qint64(partition.value("size").toDouble() * sector), qint64(expected.at(i).sizeMiB * kMiB));
            QCOMPARE(partition.value("start").toInteger(), table.at(i).toMap().value("startSector").toLongLong());
        }

        const QString repart = systemTool("systemd-repart");
        if (repart.isEmpty())
            QSKIP("systemd-repart is not installed (Debian package systemd): its definitions are not checked");
        QVERIFY(QDir(dir.path()).mkdir("definitions"));
        for (const RepartDefinition &definition : script.repart())
            QVERIFY(testfiles::writeFile(dir.filePath("definitions/" + definition.fileName), definition.text.toUtf8()));
        const ProgramRun planned = runProgram(repart,
            { "--dry-run=yes", "--empty=force", "--json=short", "--no-pager",
                "--definitions=" + dir.filePath("definitions"), loop->path() });
        QVERIFY2(planned.exitCode == 0, planned.errors.constData());
        const QJsonArray plannedPartitions = QJsonDocument::fromJson(planned.output).array();
        QCOMPARE(plannedPartitions.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QJsonObject partition = plannedPartitions.at(i).toObject();
            if (!expected.at(i).role.repartName.isEmpty())
                QCOMPARE(partition.value("type").toString(), expected.at(i).role.repartName);
            QCOMPARE(partition.value("raw_size").toInteger(), qint64(expected.at(i).sizeMiB * kMiB));
            QCOMPARE(partition.value("offset").toInteger(), table.at(i).toMap().value("start").toLongLong());
        }
    }

    // The type table against sfdisk's own: every GUID the roles write is a type sfdisk knows by that name.
    void sfdiskKnowsEveryRolesType_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("fileSystem");
        QTest::addColumn<QString>("name");
        QTest::newRow("EFI") << "esp" << 5 << "EFI System";
        QTest::newRow("swap") << "swap" << 2 << "Linux swap";
        QTest::newRow("home") << "home" << 2 << "Linux home";
        QTest::newRow("/var") << "var" << 2 << "Linux variable data";
        QTest::newRow("/srv") << "srv" << 2 << "Linux server data";
        QTest::newRow("Linux data") << "linux-generic" << 2 << "Linux filesystem";
        QTest::newRow("basic data") << "basic-data" << 5 << "Microsoft basic data";
        QTest::newRow("root on x86-64") << "root" << 2 << "Linux root (x86-64)";
    }
    void sfdiskKnowsEveryRolesType()
    {
        QFETCH(QString, role);
        QFETCH(int, fileSystem);
        QFETCH(QString, name);
        const QString architecture = role == QLatin1String("root") ? QStringLiteral("x86_64") : machineArchitecture();
        const std::optional<PartitionType> type = PartitionType::forRole(role, fileSystem, architecture);
        QVERIFY(type);
        const ProgramRun types = runTool("sfdisk", { "--list-types", "--label", "gpt" });
        if (types.exitCode != 0)
            QSKIP("sfdisk is not installed (Debian package fdisk)");
        QVERIFY2(
            QString::fromUtf8(types.output).contains(type->typeGuid + "  " + name + "\n"), qPrintable(type->typeGuid));
    }
};

QTEST_GUILESS_MAIN(TestPartitionRolesOnDisks)
#include "tst_partition_roles_on_disks.moc"
