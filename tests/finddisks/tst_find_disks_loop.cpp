// Find Disks on real loop devices, made on sparse files in a temporary folder and detached again
// whatever the outcome. They need root and a kernel that offers loop devices; elsewhere the tests
// are skipped and say why.
#include "BundleAction.h"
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

#include <memory>
#include <unistd.h>

using testfiles::sparseFile;

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
const QString kWorkflow = QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/plan-a-disk.workflow");

QString tool(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, { "/usr/sbin", "/sbin" }) : onPath;
}

ProgramRun runTool(const QString &name, const QStringList &arguments, const QByteArray &input = {})
{
    const QString program = tool(name);
    return program.isEmpty() ? ProgramRun{} : runProgram(program, arguments, input);
}

// A loop device on a file, detached when it goes. It scans its partition table, so that the kernel
// drops the partitions with it: partitions that partx added to a loop device without the scan
// outlive it on the next device of that number.
class LoopDevice {
public:
    // None, with the reason, when the machine gives no loop device.
    static std::unique_ptr<LoopDevice> attach(const QString &file, bool readOnly, QString *reason)
    {
        QStringList arguments{ "--find", "--show", "--partscan" };
        if (readOnly)
            arguments << "--read-only";
        const ProgramRun run = runTool("losetup", arguments << file);
        const QString path = QString::fromUtf8(run.output).trimmed();
        if (run.exitCode != 0 || !path.startsWith("/dev/loop")) {
            *reason
                = QStringLiteral("losetup gives no loop device here: %1").arg(QString::fromUtf8(run.errors).trimmed());
            return nullptr;
        }
        return std::unique_ptr<LoopDevice>(new LoopDevice(path));
    }

    ~LoopDevice()
    {
        runTool("partx", { "--delete", m_path });
        runTool("losetup", { "--detach", m_path });
    }

    const QString &path() const { return m_path; }
    QString name() const { return QFileInfo(m_path).fileName(); }

private:
    explicit LoopDevice(QString path)
        : m_path(std::move(path))
    {
    }

    QString m_path;
};

// A file system mounted on a folder, unmounted when it goes.
class Mount {
public:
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
        if (runTool("umount", { m_folder }).exitCode != 0)
            runTool("umount", { "--lazy", m_folder });
    }

private:
    explicit Mount(QString folder)
        : m_folder(std::move(folder))
    {
    }

    QString m_folder;
};

// lsblk learns file systems and partition names from udev, when it runs, once it has settled.
bool udevRuns()
{
    if (runTool("udevadm", { "control", "--ping" }).exitCode != 0)
        return false;
    runTool("udevadm", { "settle", "--timeout=10" });
    return true;
}

// Writes the table and makes sure the kernel knows its partitions: where the kernel cannot read the
// table itself (a kernel without GPT support), partx adds them.
bool partition(const LoopDevice &loop, const QByteArray &script, QString *reason)
{
    const ProgramRun sfdisk = runTool("sfdisk", { "--quiet", loop.path() }, script);
    if (sfdisk.exitCode != 0) {
        *reason = QString::fromUtf8(sfdisk.errors);
        return false;
    }
    runTool("partx", { "--update", loop.path() });
    if (!QFileInfo::exists(QStringLiteral("/sys/class/block/%1p1").arg(loop.name()))) {
        *reason = QStringLiteral("the kernel shows no partitions of %1").arg(loop.path());
        return false;
    }
    return true;
}

// Start and size in bytes of each partition, as sfdisk reads the table back.
QList<std::pair<qint64, qint64>> partitionsOf(const LoopDevice &loop)
{
    const QJsonObject table = QJsonDocument::fromJson(runTool("sfdisk", { "--json", loop.path() }).output)
                                  .object()
                                  .value("partitiontable")
                                  .toObject();
    const qint64 sector = table.value("sectorsize").toInteger(512);
    QList<std::pair<qint64, qint64>> partitions;
    for (const QJsonValue partition : table.value("partitions").toArray())
        partitions.append({ partition["start"].toInteger() * sector, partition["size"].toInteger() * sector });
    return partitions;
}

// What Find Disks hands on, as JSON, for the devices the pattern matches.
QJsonArray foundDisks(const QString &pattern, QString *error)
{
    auto action = makeBundleAction<FindDisksAction>(
        QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/FindDisks.action"), { { "namePattern", pattern } });
    if (!action)
        return {};
    const pipeworks::RunValue disks
        = action->runWithInputFromActionError(QVariantList{ QVariantMap() }, nullptr, error);
    return QJsonDocument::fromJson(pipeworks::JsonWriter::runValueToJson(disks)).array();
}

} // namespace

class TestFindDisksLoop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("Loop devices need root: these tests run only as root");
        for (const char *name : { "losetup", "sfdisk", "partx", "lsblk" })
            if (tool(name).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (util-linux, fdisk)").arg(name)));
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
        QVERIFY2(
            partition(*loop, "label: gpt\nsize=100MiB, name=\"first\"\nsize=300MiB, name=\"second ü\"\nname=\"rest\"\n",
                &reason),
            qPrintable(reason));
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

        const QList<std::pair<qint64, qint64>> table = partitionsOf(*loop);
        QCOMPARE(table.size(), 3);
        QCOMPARE(table.at(0).second, 100 * kMiB);
        QCOMPARE(table.at(1).second, 300 * kMiB);
        const QJsonArray partitions = disk.value("partitions").toArray();
        QCOMPARE(partitions.size(), 3);
        const QStringList names{ "first", "second ü", "rest" };
        for (qsizetype i = 0; i < partitions.size(); ++i) {
            const QJsonObject found = partitions.at(i).toObject();
            QCOMPARE(found.value("path").toString(), QStringLiteral("%1p%2").arg(loop->path()).arg(i + 1));
            QCOMPARE(found.value("size").toInteger(), table.at(i).second);
            QCOMPARE(found.value("mountPoints").toArray(), QJsonArray());
            if (udev)
                QCOMPARE(found.value("partitionName").toString(), names.at(i));
        }
        if (!udev)
            qInfo("udev does not run here, so lsblk knows no partition names: they are not checked");
    }

    void aMountedPartitionPutsItInUse()
    {
        if (tool("mkfs.ext4").isEmpty())
            QSKIP("mkfs.ext4 is not installed (e2fsprogs)");
        QTemporaryDir dir;
        QString reason;
        const auto loop = LoopDevice::attach(sparseFile(dir, "disk.img", 64 * kMiB), false, &reason);
        QVERIFY2(loop, qPrintable(reason));
        QVERIFY2(partition(*loop, "label: gpt\nsize=32MiB\n\n", &reason), qPrintable(reason));
        const QString partitionPath = loop->path() + "p1";
        QCOMPARE(runTool("mkfs.ext4", { "-q", partitionPath }).exitCode, 0);
        const QString folder = dir.filePath("mount point");
        QVERIFY(QDir().mkpath(folder));
        const auto mounted = Mount::mount(partitionPath, folder, &reason);
        if (!mounted)
            QSKIP(qPrintable(reason));

        QString error;
        const QJsonArray disks = foundDisks(loop->name(), &error);
        QCOMPARE(error, QString());
        QCOMPARE(disks.size(), 1);
        const QJsonObject disk = disks.first().toObject();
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
        const auto loop = LoopDevice::attach(sparseFile(dir, "disk.img", 16 * kMiB), true, &reason);
        QVERIFY2(loop, qPrintable(reason));
        QString error;
        const QJsonArray disks = foundDisks(loop->name(), &error);
        QCOMPARE(disks.size(), 1);
        QCOMPARE(disks.first().toObject().value("readOnly"), QJsonValue(true));
        QCOMPARE(disks.first().toObject().value("warnings").toArray().size(), 1);
    }

    void theExampleWritesAScriptSfdiskAccepts()
    {
        QTemporaryDir dir;
        const qint64 bytes = 8192 * kMiB;
        const QString image = sparseFile(dir, "disk.img", bytes);
        QString reason;
        const auto loop = LoopDevice::attach(image, false, &reason);
        QVERIFY2(loop, qPrintable(reason));

        // The example, with the name pattern the walk-through has the user type.
        QFile example(kWorkflow);
        QVERIFY(example.open(QIODevice::ReadOnly));
        QJsonObject workflow = QJsonDocument::fromJson(example.readAll()).object();
        QJsonArray actions = workflow.value("actions").toArray();
        QJsonObject findDisks = actions.at(0).toObject();
        QCOMPARE(findDisks.value("action").toString(), QStringLiteral("pipeworks.finddisks"));
        QJsonObject parameters = findDisks.value("parameters").toObject();
        parameters.insert("namePattern", loop->name());
        findDisks.insert("parameters", parameters);
        actions.replace(0, findDisks);
        workflow.insert("actions", actions);
        QFile copy(dir.filePath("plan-a-disk.workflow"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(QJsonDocument(workflow).toJson());
        copy.close();

        const ProgramRun run = runProgram(PIPEWORKS_PROGRAM, { "run", copy.fileName() });
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        const QJsonArray result = QJsonDocument::fromJson(run.output).array();
        QCOMPARE(result.size(), 1);
        const QJsonObject planned = result.first().toObject();
        QCOMPARE(planned.value("disk").toString(), loop->path());
        QCOMPARE(planned.value("diskSize").toInteger(), bytes);
        const QJsonObject script = planned.value("partitionScript").toObject();
        QCOMPARE(script.value("warnings").toArray(), QJsonArray());
        const QByteArray sfdiskScript = script.value("sfdisk").toString().toUtf8();
        QVERIFY(sfdiskScript.startsWith("label: gpt"));

        const ProgramRun dryRun = runTool("sfdisk", { "--no-act", loop->path() }, sfdiskScript);
        QVERIFY2(dryRun.exitCode == 0, dryRun.errors.constData());
        // Neither the run nor the dry run wrote anything: the image is still all zeros.
        QFile written(image);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(4 * kMiB), QByteArray(4 * kMiB, '\0'));
        written.close();

        // Applied, the table is the one planned, and Find Disks now lists it.
        QVERIFY2(partition(*loop, sfdiskScript, &reason), qPrintable(reason));
        const QList<std::pair<qint64, qint64>> table = partitionsOf(*loop);
        QCOMPARE(table.size(), 3);
        QString error;
        const QJsonArray again = foundDisks(loop->name(), &error);
        QCOMPARE(again.size(), 1);
        const QJsonArray partitions = again.first().toObject().value("partitions").toArray();
        QCOMPARE(partitions.size(), 3);
        for (qsizetype i = 0; i < partitions.size(); ++i) {
            QCOMPARE(partitions.at(i).toObject().value("size").toInteger(), table.at(i).second);
            QCOMPARE(table.at(i).first % kMiB, 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestFindDisksLoop)
#include "tst_find_disks_loop.moc"
