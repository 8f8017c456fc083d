// examples/plan-a-disk.workflow through the program, with lsblk standing in as a script that prints
// a recorded output (or fails), so that it runs on any machine.
#include "FakeProgram.h"
#include "ProgramRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the example workflow as a separate process and checks its exit status, standard output and
// standard error. Each run gets a temporary directory as its whole PATH, holding at most a
// scripted lsblk, so the script body alone decides what the program learns about disks. One test
// reads the JSON printed for a good recording, looking disks up by path; the other expects a set
// error text when lsblk is absent, fails or prints a bad value.
const QString kWorkflow = QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/plan-a-disk.workflow");

// The program with `body` as the lsblk on PATH (none with an empty body).
ProgramRun runExample(const QByteArray &body)
{
    QTemporaryDir dir;
    // With an empty body nothing is written, so PATH names an empty directory and the lookup of
    // lsblk fails.
    if (!body.isEmpty() && writeFakeProgram(dir.path(), "lsblk", body).isEmpty())
        return {};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PATH is replaced, not extended, or the machine's own lsblk would be found. Script bodies
    // must therefore use shell builtins or absolute paths such as /bin/cat.
    environment.insert("PATH", dir.path());
    return runProgram(PIPEWORKS_PROGRAM, { "run", kWorkflow }, {}, environment);
}

// Without a match the result is an empty object, whose values read as undefined, so a caller's
// comparison with real content fails instead of crashing.
QJsonObject diskNamed(const QJsonArray &disks, const QString &path)
{
    for (const QJsonValue disk : disks)
        if (disk.toObject().value("disk").toString() == path)
            return disk.toObject();
    return {};
}

} // namespace

class TestPlanADisk : public QObject {
    Q_OBJECT
private slots:
    void everyLoopDeviceGetsAScript()
    {
        const ProgramRun run = runExample("exec /bin/cat '" FIND_DISKS_DATA_DIR "/loops-mounted.json'");
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        // Output that is not a JSON array gives an empty array here, which the comparison of paths
        // then reports.
        const QJsonArray disks = QJsonDocument::fromJson(run.output).array();
        QStringList paths;
        for (const QJsonValue disk : disks)
            paths << disk.toObject().value("disk").toString();
        // The example lists loop devices only.
        QCOMPARE(paths, QStringList({ "/dev/loop0", "/dev/loop1", "/dev/loop2" }));
        // Sizes in bytes are written as JSON integers.
        QVERIFY(run.output.contains(R"("diskSize":268435456,)"));

        const QJsonObject inUse = diskNamed(disks, "/dev/loop0");
        QCOMPARE(inUse.value("partitionInfo").toObject().value("numberOfPartitions").toInt(), 3);
        const QJsonObject inUseScript = inUse.value("partitionScript").toObject();
        QVERIFY(inUseScript.value("sfdisk").toString().startsWith("label: gpt"));
        // First what applying it loses, then that the disk is in use; what the plan's FAT partition
        // and minimum size make of a disk of 256 MiB follows.
        const QJsonArray inUseWarnings = inUseScript.value("warnings").toArray();
        QVERIFY(inUseWarnings.size() > 2);
        // The label itself contains quotes, and the message puts it between quotes unescaped.
        QCOMPARE(inUseWarnings.at(0).toString(),
            QString::fromUtf8("Applying this script replaces the partition table of /dev/loop0: /dev/loop0p1 (ext4 "
                              "\"My \"Boot\" ü\", 32 MiB), /dev/loop0p2 (ext4 \"data\", 64 MiB) and /dev/loop0p3 "
                              "(swap, 158 MiB) are lost."));
        QCOMPARE(inUseWarnings.at(1).toString(),
            QStringLiteral("The disk is in use: it, one of its partitions or a device built on them is mounted or "
                           "active. Apply the script only once nothing on the disk is in use."));
        const QJsonArray replaces = inUseScript.value("replaces").toArray();
        QCOMPARE(replaces.size(), 3);
        // 165675008 bytes are 158 × 1048576, the 158 MiB named in the warning above.
        QCOMPARE(replaces.at(2).toObject(),
            QJsonObject({ { "path", "/dev/loop0p3" }, { "size", 165675008 }, { "fileSystem", "swap" },
                { "mountPoints", QJsonArray({ "[SWAP]" }) } }));
        // Compared as a JSON value because toBool() would also give false for a missing key.
        QCOMPARE(inUseScript.value("unchanged"), QJsonValue(false));

        const QJsonObject readOnly = diskNamed(disks, "/dev/loop1");
        const QJsonObject readOnlyScript = readOnly.value("partitionScript").toObject();
        // A missing key would read as empty too; the exact warning compared below shows that the
        // script object is there.
        QCOMPARE(readOnlyScript.value("sfdisk").toString(), QString());
        QCOMPARE(readOnlyScript.value("repart").toArray(), QJsonArray());
        QCOMPARE(readOnlyScript.value("warnings").toArray(),
            QJsonArray({ "The disk is read-only; no script is written for it." }));
        // This is the disk's own list of warnings, separate from the one inside its
        // partitionScript.
        QCOMPARE(readOnly.value("warnings").toArray().size(), 1);
    }

    void aFailingLsblkFailsTheRun_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing") << QByteArray()
                                 << QByteArray(
                                        "lsblk was not found on PATH; it comes with the Debian package util-linux");
        // The expected message joins the exit status with what the script wrote to standard error.
        QTest::newRow("fails") << QByteArray(
            "echo 'lsblk: failed to access sysfs directory: /sys/dev/block' >&2; exit 1")
                               << QByteArray(
                                      "lsblk failed with exit status 1: lsblk: failed to access sysfs directory: "
                                      "/sys/dev/block");
        // This script succeeds and prints valid JSON, but the size is the text "8M", so the error
        // must come from reading the device and name both it and the key.
        QTest::newRow("prints what cannot be read") << QByteArray(
            R"(echo '{"blockdevices": [{"name": "loop0", "path": "/dev/loop0", "type": "loop", "size": "8M"}]}')")
                                                    << QByteArray("lsblk printed a device that cannot be read: loop0, "
                                                                  "value \"size\"");
    }

    void aFailingLsblkFailsTheRun()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, message);
        const ProgramRun run = runExample(body);
        QCOMPARE(run.exitCode, 1);
        // A failed run prints no partial result.
        QCOMPARE(run.output, QByteArray());
        // The whole of standard error is compared, so one extra line fails the test.
        QCOMPARE(
            run.errors, "pipeworks: " + kWorkflow.toUtf8() + ": action 0 (pipeworks.finddisks): " + message + "\n");
    }
};

QTEST_GUILESS_MAIN(TestPlanADisk)
#include "tst_plan_a_disk.moc"
