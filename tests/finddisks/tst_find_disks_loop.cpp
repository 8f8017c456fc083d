// Find Disks on real loop devices, made on sparse files in a temporary folder and detached again
// whatever the outcome. They need root and a kernel that offers loop devices; elsewhere the tests
// are skipped and say why.
#include "BundleAction.h"
#include "LoopDevice.h"
#include "ProgramRun.h"
#include "TestFiles.h"

#include "finddisks/FindDisksAction.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <unistd.h>

using testfiles::sparseFile;

namespace {

// Being 64 bits wide, it keeps products such as 8192 * kMiB, which is 8589934592, from overflowing
// an int.
constexpr qint64 kMiB = qint64(1) << 20;
// The example is read from the source tree and left as it is; exampleFor writes changed copies
// elsewhere.
const QString kWorkflow = QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/plan-a-disk.workflow");

// A file system mounted on a folder, unmounted when it goes.
class Mount {
public:
    // An object exists only after mount has succeeded, so the destructor has no need to ask
    // whether there is anything to unmount. On failure the caller gets null and the reason.
    static std::unique_ptr<Mount> mount(const QString &device, const QString &folder, QString *reason)
    {
        const ProgramRun run = runTool("mount", { device, folder });
        if (run.exitCode != 0) {
            *reason = QStringLiteral("mount does not work here: %1").arg(QString::fromUtf8(run.errors).trimmed());
            return nullptr;
        }
        return std::unique_ptr<Mount>(new Mount(folder));
    }

    ~Mount()
    {
        // A busy folder makes the plain umount fail. The lazy one then takes the mount out of the
        // folder tree at once and lets the kernel finish when the last user is gone, so that the
        // temporary folder can be removed.
        if (runTool("umount", { m_folder }).exitCode != 0)
            runTool("umount", { "--lazy", m_folder });
    }

private:
    // Private, so that mount() is the one way to get an object.
    explicit Mount(QString folder)
        : m_folder(std::move(folder))
    {
    }

    QString m_folder;
};

// lsblk learns file systems and partition names from udev, when it runs, once it has settled.
bool udevRuns()
{
    // The ping fails both where udevadm is missing and where no daemon answers; callers then leave
    // out what depends on udev.
    if (runTool("udevadm", { "control", "--ping" }).exitCode != 0)
        return false;
    // Waits up to ten seconds for the events already queued. The outcome is not looked at: true
    // means that the daemon answers, not that its queue is empty.
    runTool("udevadm", { "settle", "--timeout=10" });
    return true;
}

// Writes the table and makes sure the kernel knows its partitions: where the kernel cannot read the
// table itself (a kernel without GPT support), partx adds them.
bool partition(const LoopDevice &loop, const QByteArray &script, QString *reason)
{
    // sfdisk takes the script on its standard input.
    const ProgramRun sfdisk = runTool("sfdisk", { "--quiet", loop.path() }, script);
    if (sfdisk.exitCode != 0) {
        *reason = QString::fromUtf8(sfdisk.errors);
        return false;
    }
    // The exit status is left aside because the check in sysfs that follows decides whether the
    // partitions are there.
    runTool("partx", { "--update", loop.path() });
    // Looks for the first partition, for loop0 the entry loop0p1. The kernel puts a "p" between
    // the two because the device name itself ends in a digit.
    if (!QFileInfo::exists(QStringLiteral("/sys/class/block/%1p1").arg(loop.name()))) {
        *reason = QStringLiteral("the kernel shows no partitions of %1").arg(loop.path());
        return false;
    }
    return true;
}

// Start and size in bytes of each partition, as sfdisk reads the table back.
QList<std::pair<qint64, qint64>> partitionsOf(const LoopDevice &loop)
{
    // Output that is no JSON gives an empty object at each step and so an empty list, which
    // callers notice by its size.
    const QJsonObject table = QJsonDocument::fromJson(runTool("sfdisk", { "--json", loop.path() }).output)
                                  .object()
                                  .value("partitiontable")
                                  .toObject();
    // sfdisk counts in logical sectors. Where its output names no sector size, 512 bytes are
    // assumed.
    const qint64 sector = table.value("sectorsize").toInteger(512);
    QList<std::pair<qint64, qint64>> partitions;
    // With 512-byte sectors, a start of 2048 becomes 1048576 bytes, which is 1 MiB.
    for (const QJsonValue partition : table.value("partitions").toArray())
        partitions.append({ partition["start"].toInteger() * sector, partition["size"].toInteger() * sector });
    return partitions;
}

// What Find Disks hands on, as JSON, for the devices the pattern matches.
QJsonArray foundDisks(const QString &pattern, QString *error)
{
    // Here the action runs the machine's own lsblk. The pattern keeps the machine's other disks
    // out of the result.
    auto action = makeBundleAction<FindDisksAction>(
        QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/FindDisks.action"), { { "namePattern", pattern } });
    // The caller sees an empty array and stops at its size check.
    if (!action)
        return {};
    const pipeworks::RunValue disks
        = action->runWithInputFromActionError(QVariantList{ QVariantMap() }, nullptr, error);
    // The result goes through the JSON writer, so the tests compare sizes and flags as the JSON
    // types a reader of the output would meet.
    return QJsonDocument::fromJson(pipeworks::JsonWriter::runValueToJson(disks)).array();
}

// A copy of the example in `dir` that lists only the loop device, with another plan where one is given.
QString exampleFor(const QTemporaryDir &dir, const QString &loopName, const QJsonArray &partitions = {})
{
    QFile example(kWorkflow);
    if (!example.open(QIODevice::ReadOnly))
        return {};
    QJsonObject workflow = QJsonDocument::fromJson(example.readAll()).object();
    QJsonArray actions = workflow.value("actions").toArray();
    // QJsonObject and QJsonArray hand out copies, so a change has to be put back level by level:
    // the parameters into the action, the action into the list, and the list into the workflow
    // further down.
    const auto changeParameter = [&actions](qsizetype index, const QString &key, const QJsonValue &value) {
        QJsonObject action = actions.at(index).toObject();
        QJsonObject parameters = action.value("parameters").toObject();
        parameters.insert(key, value);
        action.insert("parameters", parameters);
        actions.replace(index, action);
    };
    // The first action takes the name pattern, the second the partition plan. A change to the
    // order of actions in the example has to be followed here.
    changeParameter(0, "namePattern", loopName);
    // An empty plan means that the example's own one stays.
    if (!partitions.isEmpty())
        changeParameter(1, "partitions", partitions);
    workflow.insert("actions", actions);
    // The name is fixed, so a second call with the same folder overwrites the first copy.
    QFile copy(dir.filePath("plan-a-disk.workflow"));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(QJsonDocument(workflow).toJson()) < 0)
        return {};
    // The file is closed when this function returns, so the text is on disk before a program is
    // started on it.
    return copy.fileName();
}

// The one dictionary `pipeworks run` gives for the workflow, or an empty one, with the reason.
QJsonObject plannedDisk(const QString &workflow, QString *reason)
{
    // Runs the workflow in a process of its own, as a user would on the command line, so reading
    // the file and printing the result are tested too.
    const ProgramRun run = runProgram(PIPEWORKS_PROGRAM, { "run", workflow });
    const QJsonArray result = QJsonDocument::fromJson(run.output).array();
    // Exactly one dictionary is expected because the copy's pattern names one loop device. Output
    // that is no JSON counts as an empty list and fails here as well.
    if (run.exitCode != 0 || result.size() != 1) {
        *reason = QString::fromUtf8(run.errors);
        return {};
    }
    return result.first().toObject();
}

// An absolute size of 0.0 leaves the entry to its percentage; one above zero fixes it. The code
// for the file system is passed as text and stored as a number.
QJsonObject entryOf(const QString &fileSystem, const QString &name, double percent, double absoluteGB = 0.0)
{
    return { { "fileSystem", fileSystem.toInt() }, { "volumeName", name }, { "percentSize", percent },
        { "absoluteSize", absoluteGB }, { "minimumSize", 0.0 }, { "locked", false } };
}

} // namespace

// The tests declare the temporary folder first, then the loop device, then a mount if there is
// one. Locals go in reverse order, so the file system is unmounted before its device is detached,
// and the device is detached before its image is deleted. Keep that order when adding a test.
class TestFindDisksLoop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase skips every test of the class, not just this function.
        if (geteuid() != 0)
            QSKIP("Loop devices need root: these tests run only as root");
        for (const char *name : { "losetup", "sfdisk", "partx", "lsblk" })
            if (systemTool(name).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (util-linux, fdisk)").arg(name)));
        // Tries one attachment with a 1 MiB image, since being root is not enough in, say, a
        // container without loop devices. The result is not kept, so the device is released again
        // at once.
        QTemporaryDir dir;
        QString reason;
        if (!LoopDevice::attach(sparseFile(dir, "probe.img", kMiB), false, &reason))
            QSKIP(qPrintable(reason));
    }

    void listsExactSizesAndPartitions()
    {
        QTemporaryDir dir;
        // Not a round size: the device's size is the file's, to the byte.
        const qint64 bytes = 1024 * kMiB + 5 * kMiB + 4096;
        QString reason;
        const auto loop = LoopDevice::attach(sparseFile(dir, "disk.img", bytes), false, &reason);
        QVERIFY2(loop, qPrintable(reason));
        // The third line gives no size, so sfdisk lets that partition take the space that is left.
        QVERIFY2(
            partition(*loop, "label: gpt\nsize=100MiB, name=\"first\"\nsize=300MiB, name=\"second ü\"\nname=\"rest\"\n",
                &reason),
            qPrintable(reason));
        // Asked after the partitions were made, so that udev has handled them before lsblk runs.
        const bool udev = udevRuns();

        QString error;
        const QJsonArray disks = foundDisks(loop->name(), &error);
        QCOMPARE(error, QString());
        QCOMPARE(disks.size(), 1);
        const QJsonObject disk = disks.first().toObject();
        QCOMPARE(disk.value("disk").toString(), loop->path());
        QCOMPARE(disk.value("diskSize").toInteger(), bytes);
        QCOMPARE(disk.value("inUse"), QJsonValue(false));
        QCOMPARE(disk.value("readOnly"), QJsonValue(false));
        QCOMPARE(disk.value("removable"), QJsonValue(false));
        QCOMPARE(disk.value("warnings").toArray(), QJsonArray());

        // sfdisk reads the table from the device itself, which gives a second source to hold the
        // sizes from lsblk against.
        const QList<std::pair<qint64, qint64>> table = partitionsOf(*loop);
        QCOMPARE(table.size(), 3);
        // The first two sizes are known from the script. The third depends on alignment and on the
        // room the table takes, so it is compared with sfdisk's figure alone.
        QCOMPARE(table.at(0).second, 100 * kMiB);
        QCOMPARE(table.at(1).second, 300 * kMiB);
        const QJsonArray partitions = disk.value("partitions").toArray();
        QCOMPARE(partitions.size(), 3);
        const QStringList names{ "first", "second ü", "rest" };
        for (qsizetype i = 0; i < partitions.size(); ++i) {
            const QJsonObject found = partitions.at(i).toObject();
            // Partitions count from 1: index 0 is the path ending in p1.
            QCOMPARE(found.value("path").toString(), QStringLiteral("%1p%2").arg(loop->path()).arg(i + 1));
            QCOMPARE(found.value("size").toInteger(), table.at(i).second);
            QCOMPARE(found.value("mountPoints").toArray(), QJsonArray());
            // Partition names reach lsblk through udev, while sizes and paths come from the
            // kernel, so the names alone depend on this condition.
            if (udev)
                QCOMPARE(found.value("partitionName").toString(), names.at(i));
        }
        if (!udev)
            qInfo("udev does not run here, so lsblk knows no partition names: they are not checked");
    }

    void aMountedPartitionPutsItInUse()
    {
        if (systemTool("mkfs.ext4").isEmpty())
            QSKIP("mkfs.ext4 is not installed (e2fsprogs)");
        QTemporaryDir dir;
        QString reason;
        const auto loop = LoopDevice::attach(sparseFile(dir, "disk.img", 64 * kMiB), false, &reason);
        QVERIFY2(loop, qPrintable(reason));
        QVERIFY2(partition(*loop, "label: gpt\nsize=32MiB\n\n", &reason), qPrintable(reason));
        const QString partitionPath = loop->path() + "p1";
        QCOMPARE(runTool("mkfs.ext4", { "-q", partitionPath }).exitCode, 0);
        // The space in the name checks that a mount point containing one arrives whole, in the
        // list and in the warning.
        const QString folder = dir.filePath("mount point");
        QVERIFY(QDir().mkpath(folder));
        // Declared last, so the file system is unmounted before the loop device is detached.
        const auto mounted = Mount::mount(partitionPath, folder, &reason);
        // Even root may be refused a mount, for instance in a container; the test is then skipped
        // with mount's own message.
        if (!mounted)
            QSKIP(qPrintable(reason));

        QString error;
        const QJsonArray disks = foundDisks(loop->name(), &error);
        QCOMPARE(error, QString());
        QCOMPARE(disks.size(), 1);
        const QJsonObject disk = disks.first().toObject();
        // The mount is on the partition, yet the whole disk has to count as in use.
        QCOMPARE(disk.value("inUse"), QJsonValue(true));
        QCOMPARE(disk.value("warnings").toArray(),
            QJsonArray(
                { QStringLiteral("%1 is in use: %2 is mounted at %3.").arg(loop->path(), partitionPath, folder) }));
        QCOMPARE(disk.value("partitions").toArray().first().toObject().value("mountPoints").toArray(),
            QJsonArray({ folder }));
    }

    void aReadOnlyDeviceIsFlagged()
    {
        QTemporaryDir dir;
        QString reason;
        // The second argument attaches the device read-only.
        const auto loop = LoopDevice::attach(sparseFile(dir, "disk.img", 16 * kMiB), true, &reason);
        QVERIFY2(loop, qPrintable(reason));
        QString error;
        const QJsonArray disks = foundDisks(loop->name(), &error);
        QCOMPARE(disks.size(), 1);
        QCOMPARE(disks.first().toObject().value("readOnly"), QJsonValue(true));
        // Nothing is mounted, so the one warning expected is the one about the device being
        // read-only.
        QCOMPARE(disks.first().toObject().value("warnings").toArray().size(), 1);
    }

    void theExampleWritesAScriptSfdiskAccepts()
    {
        QTemporaryDir dir;
        // 8 GiB, but the image is sparse and takes up almost no room until something is written.
        const qint64 bytes = 8192 * kMiB;
        const QString image = sparseFile(dir, "disk.img", bytes);
        QString reason;
        const auto loop = LoopDevice::attach(image, false, &reason);
        QVERIFY2(loop, qPrintable(reason));

        // The example, with the name pattern the walk-through has the user type.
        const QString workflow = exampleFor(dir, loop->name());
        QVERIFY(!workflow.isEmpty());
        const QJsonObject planned = plannedDisk(workflow, &reason);
        QVERIFY2(!planned.isEmpty(), qPrintable(reason));
        QCOMPARE(planned.value("disk").toString(), loop->path());
        QCOMPARE(planned.value("diskSize").toInteger(), bytes);
        const QJsonObject script = planned.value("partitionScript").toObject();
        // The disk is blank and unused, so there is nothing to warn about.
        QCOMPARE(script.value("warnings").toArray(), QJsonArray());
        const QByteArray sfdiskScript = script.value("sfdisk").toString().toUtf8();
        QVERIFY(sfdiskScript.startsWith("label: gpt"));

        // With --no-act, sfdisk checks the script against the real device and leaves the device
        // alone.
        const ProgramRun dryRun = runTool("sfdisk", { "--no-act", loop->path() }, sfdiskScript);
        QVERIFY2(dryRun.exitCode == 0, dryRun.errors.constData());
        // Neither the run nor the dry run wrote anything: the image is still all zeros.
        QFile written(image);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // A GPT header sits in the second sector, so a table written by mistake would show within
        // these first 4 MiB.
        QCOMPARE(written.read(4 * kMiB), QByteArray(4 * kMiB, '\0'));
        written.close();

        // Applied, the table is the one planned, and Find Disks now lists it.
        QVERIFY2(partition(*loop, sfdiskScript, &reason), qPrintable(reason));
        const QList<std::pair<qint64, qint64>> table = partitionsOf(*loop);
        // The example's own plan makes three partitions.
        QCOMPARE(table.size(), 3);
        QString error;
        const QJsonArray again = foundDisks(loop->name(), &error);
        QCOMPARE(again.size(), 1);
        const QJsonArray partitions = again.first().toObject().value("partitions").toArray();
        QCOMPARE(partitions.size(), 3);
        for (qsizetype i = 0; i < partitions.size(); ++i) {
            // lsblk reports what the kernel uses and sfdisk what the table says; the two have to
            // agree.
            QCOMPARE(partitions.at(i).toObject().value("size").toInteger(), table.at(i).second);
            // Each partition has to start on a whole MiB.
            QCOMPARE(table.at(i).first % kMiB, 0);
        }
    }
    void eachDiskGetsExactlyItsTable_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("sector");
        // Three sizes with two sector sizes make six rows. 2 TiB in 512-byte sectors is 4294967296
        // sectors, one more than the largest 32-bit number, so a sector count cut to 32 bits would
        // show.
        for (const auto &[size, name] : { std::pair{ qint64(8) << 30, "8 GiB" },
                 std::pair{ qint64(100) << 30, "100 GiB" }, std::pair{ qint64(2) << 40, "2 TiB" } })
            for (const int sector : { 512, 4096 })
                QTest::addRow("%s, %d-byte sectors", name, sector) << size << sector;
    }

    // The table Partition Script resolves is the one sfdisk writes and the one repart plans, to the
    // sector; run again on the disk that holds it, nothing changes.
    void eachDiskGetsExactlyItsTable()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, sector);
        QTemporaryDir dir;
        QString reason;
        // The last argument sets the logical sector size of the loop device, which every sector
        // count below depends on.
        const auto loop = LoopDevice::attach(sparseFile(dir, "disk.img", bytes), false, &reason, sector);
        QVERIFY2(loop, qPrintable(reason));
        // EFI and swap of fixed sizes, free space, and shares; the last takes what is left.
        const QString workflow = exampleFor(dir, loop->name(),
            { entryOf("5", "EFI", 0.5, 0.5), entryOf("2", "Swap", 2.0, 2.0), entryOf("-1", "", 1.0),
                entryOf("2", "Root", 30.0), entryOf("2", "Home", 66.5) });
        QVERIFY(!workflow.isEmpty());
        const QJsonObject planned = plannedDisk(workflow, &reason);
        QVERIFY2(!planned.isEmpty(), qPrintable(reason));
        // The sector size has to come through twice: with the disk that was found, and again in
        // the script worked out for it.
        QCOMPARE(planned.value("logicalSectorSize").toInt(), sector);
        const QJsonObject script = planned.value("partitionScript").toObject();
        QCOMPARE(script.value("logicalSectorSize").toInt(), sector);
        // A blank disk holds no table, so the script cannot find its own one there.
        QCOMPARE(script.value("unchanged"), QJsonValue(false));
        const QJsonArray table = script.value("table").toArray();
        // Five entries make four partitions, because the one with "-1" stands for free space and
        // leaves a gap.
        QCOMPARE(table.size(), 4);
        // In bytes, like the offsets it is compared with below.
        const qint64 alignment = script.value("alignment").toInteger();
        const QByteArray sfdiskScript = script.value("sfdisk").toString().toUtf8();
        const ProgramRun dryRun = runTool("sfdisk", { "--no-act", loop->path() }, sfdiskScript);
        QVERIFY2(dryRun.exitCode == 0, dryRun.errors.constData());

        // repart plans the same sizes on the device, within one unit of alignment of the same places.
        const QString repart = systemTool("systemd-repart");
        // systemd-repart is optional. Without it the test goes on and still checks the script
        // through sfdisk.
        if (repart.isEmpty()) {
            qInfo("systemd-repart is not installed (Debian package systemd): its definitions are not checked");
        } else {
            // A folder of their own keeps other files in the temporary folder from being read as
            // definitions.
            QVERIFY(QDir(dir.path()).mkdir("definitions"));
            for (const QJsonValue definition : script.value("repart").toArray())
                QVERIFY(testfiles::writeFile(dir.filePath("definitions/" + definition["fileName"].toString()),
                    definition["text"].toString().toUtf8()));
            // --empty=force has repart plan a fresh table whatever the device holds, and
            // --dry-run=yes keeps it from writing that table.
            const ProgramRun repartRun = runProgram(repart,
                { "--dry-run=yes", "--empty=force", "--json=short", "--no-pager",
                    "--definitions=" + dir.filePath("definitions"), loop->path() });
            QVERIFY2(repartRun.exitCode == 0, repartRun.errors.constData());
            const QJsonArray repartTable = QJsonDocument::fromJson(repartRun.output).array();
            // Sizes are compared by index below, so the number of partitions has to match first.
            QCOMPARE(repartTable.size(), table.size());
            for (qsizetype i = 0; i < table.size(); ++i) {
                // Both figures are in bytes and have to be equal; the slack of one alignment unit
                // applies to the position alone.
                QCOMPARE(repartTable.at(i)["raw_size"].toInteger(), table.at(i)["size"].toInteger());
                QVERIFY(
                    std::abs(repartTable.at(i)["offset"].toInteger() - table.at(i)["start"].toInteger()) <= alignment);
            }
        }

        // Applied, sfdisk reads back exactly the table, in the disk's sectors.
        QVERIFY2(partition(*loop, sfdiskScript, &reason), qPrintable(reason));
        // The table is read here without partitionsOf because the partition types are compared
        // too, and the sector numbers before any conversion to bytes.
        const QJsonObject written = QJsonDocument::fromJson(runTool("sfdisk", { "--json", loop->path() }).output)
                                        .object()
                                        .value("partitiontable")
                                        .toObject();
        QCOMPARE(written.value("sectorsize").toInt(), sector);
        const QJsonArray partitions = written.value("partitions").toArray();
        QCOMPARE(partitions.size(), table.size());
        for (qsizetype i = 0; i < table.size(); ++i) {
            // sfdisk's start and size are in sectors, so they are held against startSector and
            // sizeSectors, not against the byte values used for repart.
            QCOMPARE(partitions.at(i)["start"].toInteger(), table.at(i)["startSector"].toInteger());
            QCOMPARE(partitions.at(i)["size"].toInteger(), table.at(i)["sizeSectors"].toInteger());
            QCOMPARE(partitions.at(i)["type"].toString(), table.at(i)["type"].toString());
        }

        // Found again, the disk already holds the table.
        const QJsonObject again = plannedDisk(workflow, &reason);
        // This second run uses the same workflow file, but the disk now holds the partitions
        // written above.
        QVERIFY2(!again.isEmpty(), qPrintable(reason));
        const QJsonObject second = again.value("partitionScript").toObject();
        QCOMPARE(second.value("unchanged"), QJsonValue(true));
        // A table that is already in place replaces nothing, so no partition may be listed as
        // lost.
        QCOMPARE(second.value("replaces").toArray(), QJsonArray());
        // The plan must come out the same when worked out on a filled disk; otherwise each run
        // would move partitions a little.
        QCOMPARE(second.value("table"), script.value("table"));
        QVERIFY2(second.value("warnings").toArray().first().toString().startsWith(loop->path() + " already holds"),
            qPrintable(second.value("warnings").toArray().first().toString()));
    }

    void aDiskWithFileSystemsIsReplaced()
    {
        // Both programs are needed, since the warning has to name one ext4 partition and one swap
        // partition.
        if (systemTool("mkfs.ext4").isEmpty() || systemTool("mkswap").isEmpty())
            QSKIP("mkfs.ext4 or mkswap is not installed (e2fsprogs, util-linux)");
        QTemporaryDir dir;
        QString reason;
        const auto loop = LoopDevice::attach(sparseFile(dir, "disk.img", 256 * kMiB), false, &reason);
        QVERIFY2(loop, qPrintable(reason));
        // The two partitions take 96 of the 256 MiB; the sizes come back in the warning.
        QVERIFY2(partition(*loop, "label: gpt\nsize=64MiB\nsize=32MiB\n", &reason), qPrintable(reason));
        QCOMPARE(runTool("mkfs.ext4", { "-q", "-L", "data", loop->path() + "p1" }).exitCode, 0);
        QCOMPARE(runTool("mkswap", { loop->path() + "p2" }).exitCode, 0);
        // udev looks at a device again after mkfs or mkswap has written to it. Waiting here,
        // before the workflow runs lsblk, lets it learn both file systems.
        const bool udev = udevRuns();

        // No plan is passed, so the example's own is used, and its table differs from the one on
        // the disk.
        const QJsonObject planned = plannedDisk(exampleFor(dir, loop->name()), &reason);
        QVERIFY2(!planned.isEmpty(), qPrintable(reason));
        const QJsonObject script = planned.value("partitionScript").toObject();
        QCOMPARE(script.value("unchanged"), QJsonValue(false));
        const QJsonArray replaces = script.value("replaces").toArray();
        QCOMPARE(replaces.size(), 2);
        QCOMPARE(replaces.at(0)["path"].toString(), loop->path() + "p1");
        QCOMPARE(replaces.at(0)["size"].toInteger(), 64 * kMiB);
        QCOMPARE(replaces.at(1)["path"].toString(), loop->path() + "p2");
        // The warning about lost partitions has to be the first one; others may follow it.
        const QString first = script.value("warnings").toArray().first().toString();
        if (udev) {
            QCOMPARE(replaces.at(0)["fileSystem"].toString(), QStringLiteral("ext4"));
            // arg() fills in every %1, so for /dev/loop0 the text names /dev/loop0p1 and
            // /dev/loop0p2. The label "data" given to mkfs.ext4 appears next to the file system,
            // while the swap area has no label to show.
            QCOMPARE(first,
                QStringLiteral("Applying this script replaces the GPT table of %1: %1p1 (ext4 \"data\", 64 MiB) and "
                               "%1p2 (swap, 32 MiB) are lost.")
                    .arg(loop->path()));
        } else {
            qInfo("udev does not run here, so lsblk knows neither the table's type nor the file systems: the "
                  "warning names the partitions by path and size");
            // Without udev the table's type is missing too, so the text says "partition table"
            // where it otherwise says "GPT table".
            QCOMPARE(first,
                QStringLiteral("Applying this script replaces the partition table of %1: %1p1 (64 MiB) and %1p2 (32 "
                               "MiB) are lost.")
                    .arg(loop->path()));
        }
    }
};

// No widgets are used here, so a QCoreApplication is enough and the tests run as root without a
// display.
QTEST_GUILESS_MAIN(TestFindDisksLoop)
#include "tst_find_disks_loop.moc"
