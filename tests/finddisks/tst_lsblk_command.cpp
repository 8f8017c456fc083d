/*
 * Runs LsblkCommand against small shell scripts that stand in for lsblk, and checks the failure,
 * output, error text and exit status that each run reports. Each test writes its script into a
 * temporary folder, passes its path or puts the folder on PATH, and reads the Result once run()
 * returns. The scripts bring about one way of ending each: a normal end, an error, a signal, a
 * hang, a flood of output or a caller that stops the run. Nothing here depends on the disks of the
 * machine.
 */
#include "FakeProgram.h"

#include "finddisks/LsblkCommand.h"

#include <QTemporaryDir>
#include <QTest>

using namespace finddisks;
using namespace std::chrono_literals;

// Lets the enum travel through the test tables as a QVariant. The macro specialises a Qt template,
// so it has to stand outside the class and any namespace.
Q_DECLARE_METATYPE(finddisks::LsblkCommand::Failure)

class TestLsblkCommand : public QObject {
    Q_OBJECT
private slots:
    // Output is expected only from a run that succeeds, and an exit status other than 0 only from
    // a program that ended by itself with an error.
    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<LsblkCommand::Failure>("failure");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<int>("exitStatus");
        using Failure = LsblkCommand::Failure;
        QTest::newRow("prints its list") << QByteArray(R"(printf '{"blockdevices": []}')") << Failure::None
                                         << QByteArray(R"({"blockdevices": []})") << QByteArray() << 0;
        // cat returns at once only if standard input is already at its end. With an open input it
        // would wait, and "end" would not be printed.
        QTest::newRow("gets no input") << QByteArray("cat; echo end") << Failure::None << QByteArray("end\n")
                                       << QByteArray() << 0;
        QTest::newRow("fails") << QByteArray("echo 'lsblk: unknown column: MOUNTPOINTS' >&2; exit 1") << Failure::Failed
                               << QByteArray() << QByteArray("lsblk: unknown column: MOUNTPOINTS\n") << 1;
        // The half-written list is dropped, while the exit status 32 is kept.
        QTest::newRow("fails after printing")
            << QByteArray("printf '{\"block'; exit 32") << Failure::Failed << QByteArray() << QByteArray() << 32;
        QTest::newRow("ended by a signal")
            << QByteArray("kill -KILL $$") << Failure::Crashed << QByteArray() << QByteArray() << 0;
        // exec puts sleep in the shell's own process, so ending that process leaves no child
        // behind that still holds the output open.
        QTest::newRow("too long to wait for")
            << QByteArray("exec sleep 30") << Failure::TimedOut << QByteArray() << QByteArray() << 0;
        // Both outputs reach their end at once while the process lives on, so the end of the
        // output must not be taken for the end of the program.
        QTest::newRow("too long, its output closed")
            << QByteArray("exec >&- 2>&-; exec sleep 30") << Failure::TimedOut << QByteArray() << QByteArray() << 0;
        QTest::newRow("prints without end")
            << QByteArray("exec yes") << Failure::TooMuchOutput << QByteArray() << QByteArray() << 0;
        // 70000 bytes pass the limit of 65536 that outcomes() sets, and the program then ends by
        // itself. A quick end must not hide the excess.
        QTest::newRow("prints too much at once")
            << QByteArray("head -c 70000 /dev/zero") << Failure::TooMuchOutput << QByteArray() << QByteArray() << 0;
    }

    void outcomes()
    {
        QFETCH(QByteArray, body);
        QFETCH(LsblkCommand::Failure, failure);
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, errors);
        QFETCH(int, exitStatus);
        QTemporaryDir dir;
        const QString program = writeFakeProgram(dir.path(), "lsblk", body);
        QVERIFY(!program.isEmpty());
        // A short limit only where it is meant to run out, so that a busy machine never reaches it.
        const auto limit = failure == LsblkCommand::Failure::TimedOut ? 500ms : 60000ms;
        // A caller that is asked between waits and always goes on gets what one that is never asked gets.
        for (const LsblkCommand::KeepGoing &keepGoing :
            { LsblkCommand::KeepGoing(), LsblkCommand::KeepGoing([] { return true; }) }) {
            const LsblkCommand::Result result = LsblkCommand(program, limit, 65536).run(keepGoing);
            QCOMPARE(result.failure, failure);
            QCOMPARE(result.output, output);
            QCOMPARE(result.errors, errors);
            QCOMPARE(result.exitStatus, exitStatus);
        }
    }

    void stopsWhenTheCallerSaysSo()
    {
        // It prints part of its list, then hangs: asked between waits, the caller ends it long before
        // the time limit, and what it printed is dropped. Its process number is written whole before
        // the file appears.
        QTemporaryDir dir;
        const QString started = dir.filePath("started");
        // exec keeps the process number, so the number that $$ wrote is also that of the sleep
        // which has to be ended.
        const QString program = writeFakeProgram(dir.path(), "lsblk",
            "f='" + started.toLocal8Bit()
                + "'; printf '{\"block'; echo $$ > \"$f.part\"; mv \"$f.part\" \"$f\"; exec sleep 30");
        QVERIFY(!program.isEmpty());
        int asked = 0;
        const LsblkCommand::Result result = LsblkCommand(program, 60000ms).run([&] {
            ++asked;
            return !QFile::exists(started);
        });
        QCOMPARE(result.failure, LsblkCommand::Failure::Stopped);
        QVERIFY(result.output.isEmpty());
        QVERIFY(asked >= 1);
        QFile pidFile(started);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const QByteArray pid = pidFile.readAll().trimmed();
        // An empty number would leave the path "/proc/", which exists on Linux, and the next check
        // would fail for the wrong reason. A killed process nobody waited for keeps its entry
        // there too.
        QVERIFY(!pid.isEmpty());
        // Killed and waited for, not left running.
        QVERIFY(!QFile::exists("/proc/" + QString::fromLatin1(pid)));
    }

    void argumentsReachItUnchanged()
    {
        // No shell between: a folder whose name a shell would take apart makes no difference.
        QTemporaryDir dir;
        const QString folder = dir.filePath("a folder; with 'quotes' $(and) *");
        QVERIFY(QDir().mkpath(folder));
        // One line for each argument, so an argument that was split or joined on the way changes
        // the list.
        const QString program = writeFakeProgram(folder, "lsblk", R"(for a in "$@"; do printf '%s\n' "$a"; done)");
        QVERIFY(!program.isEmpty());
        const LsblkCommand::Result result = LsblkCommand(program).run();
        QCOMPARE(result.failure, LsblkCommand::Failure::None);
        QCOMPARE(QString::fromUtf8(result.output).split('\n', Qt::SkipEmptyParts), LsblkCommand::arguments());
        // Spells the arguments out, since the check above would also hold for a wrong list. The
        // last three literals join into one argument.
        QCOMPARE(LsblkCommand::arguments(),
            QStringList({ "--json", "--bytes", "--output",
                "NAME,PATH,TYPE,SIZE,RO,RM,MODEL,SERIAL,FSTYPE,LABEL,PARTLABEL,MOUNTPOINTS,LOG-SEC,PHY-SEC,OPT-IO,"
                "PTTYPE,"
                "PARTTYPE,PARTUUID,START" }));
    }

    void foundOnThePath()
    {
        QTemporaryDir dir;
        QVERIFY(!writeFakeProgram(dir.path(), "lsblk", "echo \"$LC_ALL\"").isEmpty());
        const QByteArray path = qgetenv("PATH");
        // The folder is now the whole PATH. The script manages with echo, which is built into the
        // shell.
        qputenv("PATH", dir.path().toLocal8Bit());
        const LsblkCommand::Result found = LsblkCommand().run();
        qputenv("PATH", "/nonexistent");
        const LsblkCommand::Result missing = LsblkCommand().run();
        // Put back before the comparisons, because a failing QCOMPARE leaves the function and
        // later tests would run with the broken PATH.
        qputenv("PATH", path);
        QCOMPARE(found.failure, LsblkCommand::Failure::None);
        QCOMPARE(found.output, QByteArray("C.UTF-8\n"));
        QCOMPARE(missing.failure, LsblkCommand::Failure::NotFound);
    }

    void programsThatCannotRun_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<LsblkCommand::Failure>("failure");
        QTest::newRow("missing") << "missing" << LsblkCommand::Failure::NotFound;
        QTest::newRow("not executable") << "plain" << LsblkCommand::Failure::NotStarted;
        QTest::newRow("a folder") << "folder" << LsblkCommand::Failure::NotStarted;
    }

    void programsThatCannotRun()
    {
        QFETCH(QString, name);
        QFETCH(LsblkCommand::Failure, failure);
        QTemporaryDir dir;
        // A newly created QFile has no execute permission, which is what the "plain" row needs.
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("#!/bin/sh\necho never\n");
        plain.close();
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const LsblkCommand::Result result = LsblkCommand(dir.filePath(name)).run();
        QCOMPARE(result.failure, failure);
        QVERIFY(result.output.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLsblkCommand)
#include "tst_lsblk_command.moc"
