// Saves, pictures and results written where they do not fit: onto a full file system, /dev/full and a
// closed standard output. Each fails with the system's reason, and what was there stays as it was.
#include "SmallFileSystem.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Runs the pipeworks program as a child process whose output goes where it cannot be written, then
// checks the exit code, the error text and, for saves and pictures, the files left behind. On a
// SmallFileSystem the file to be protected is written first, fill() then takes the remaining room,
// and only after that does the program start; the order matters. runProgram gathers the exit code
// and both streams in a Run, and takes a prepared QProcess when standard output has to be
// redirected. Cases that need the small file system are skipped where it is not mounted.
class tst_FullDisk : public QObject {
    Q_OBJECT

private slots:
    void saveOnAFullDiskKeepsTheFile_data();
    void saveOnAFullDiskKeepsTheFile();
    void renderOnAFullDiskKeepsThePicture();
    void runOutputThatCannotBeWrittenFails_data();
    void runOutputThatCannotBeWrittenFails();
};

namespace {

using testfiles::readFile;
using testfiles::writeFile;

const QString kExample = QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/three-partitions.workflow");

struct Run {
    // Stays -1 when the program crashed or did not finish in time, so that neither can pass for
    // the failure with exit code 1 that the tests expect.
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

Run runProgram(const QStringList &arguments, QProcess &program)
{
    program.start(QStringLiteral(PIPEWORKS_PROGRAM), arguments);
    program.closeWriteChannel();
    if (!program.waitForFinished() || program.exitStatus() != QProcess::NormalExit)
        return {};
    return { program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError() };
}

Run runProgram(const QStringList &arguments)
{
    QProcess program;
    return runProgram(arguments, program);
}

// The workflow with a note of `noteBytes` characters, which the editor keeps and writes again.
QByteArray workflowWithNote(int noteBytes)
{
    // Trimming makes the closing brace the last character, so chop(1) removes exactly that and the
    // note can be added before a new one. With noteBytes 3, {"a": 1} becomes {"a": 1, "note":
    // "nnn"}.
    QByteArray text = readFile(kExample).trimmed();
    text.chop(1);
    return text + ", \"note\": \"" + QByteArray(noteBytes, 'n') + "\"}\n";
}

} // namespace

void tst_FullDisk::saveOnAFullDiskKeepsTheFile_data()
{
    QTest::addColumn<int>("noteBytes");
    // Little enough text to stay in the buffer, so the lack of room may show only when the file is
    // flushed or closed.
    QTest::newRow("a small workflow") << 0;
    // Larger than the buffer of a file write, so that a write fails before the file is closed.
    QTest::newRow("a workflow larger than a write buffer") << 40000;
}

void tst_FullDisk::saveOnAFullDiskKeepsTheFile()
{
    QFETCH(int, noteBytes);
    const SmallFileSystem disk(96);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString workflow = disk.filePath(QStringLiteral("full.workflow"));
    const QByteArray original = workflowWithNote(noteBytes);
    QVERIFY(writeFile(workflow, original));
    QVERIFY(disk.fill());
    // The script lies outside the small disk, which is full by now and whose listing is compared
    // below.
    QTemporaryDir scratch;
    const QString script = scratch.filePath(QStringLiteral("save.replay"));
    // The edit comes first so that there is a change to lose, and the document is printed after
    // the save to show its state once the save has failed.
    QVERIFY(writeFile(script, "type nameTextField Renamed\nsave\nprint document\n"));

    const Run run = runProgram({ QStringLiteral("edit"), workflow, QStringLiteral("--replay"), script });
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(workflow.toLocal8Bit() + ": cannot be written (No space left on device)"),
        run.errors.constData());
    QCOMPARE(readFile(workflow), original);
    // A failed save must leave the document marked as changed, or the edit would count as stored
    // when it is not.
    QVERIFY2(run.output.contains("\"modified\":true"), run.output.constData());
    // Nothing half written is left beside it.
    QCOMPARE(QDir(disk.filePath(QString())).entryList(QDir::Files | QDir::Hidden),
        QStringList({ QStringLiteral("filler"), QStringLiteral("full.workflow") }));
}

void tst_FullDisk::renderOnAFullDiskKeepsThePicture()
{
    const SmallFileSystem disk(64);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString picture = disk.filePath(QStringLiteral("old.png"));
    // These bytes need not be a real picture, as they are only compared.
    const QByteArray oldPicture("an earlier picture");
    QVERIFY(writeFile(picture, oldPicture));
    QVERIFY(disk.fill());

    Run run = runProgram({ QStringLiteral("render"), kExample, QStringLiteral("--output"), picture });
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains("No space left on device"), run.errors.constData());
    QCOMPARE(readFile(picture), oldPicture);

    // With no earlier file at this path, the failed render must leave nothing there, not even an
    // empty file.
    const QString newPicture = disk.filePath(QStringLiteral("new.png"));
    run = runProgram({ QStringLiteral("render"), kExample, QStringLiteral("--output"), newPicture });
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFile::exists(newPicture));
    // Hidden entries are listed so that a leftover temporary file with a leading dot shows up.
    // QDir sorts by name, hence the order of the expected list.
    QCOMPARE(QDir(disk.filePath(QString())).entryList(QDir::Files | QDir::Hidden),
        QStringList({ QStringLiteral("filler"), QStringLiteral("old.png") }));
}

void tst_FullDisk::runOutputThatCannotBeWrittenFails_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("/dev/full") << QStringLiteral("/dev/full") << QByteArray("No space left on device");
    // The empty name tells the test to close the descriptor; a write to it then fails with EBADF,
    // whose text is the reason here.
    QTest::newRow("closed") << QString() << QByteArray("Bad file descriptor");
    QTest::newRow("a full file system") << QStringLiteral("tmpfs") << QByteArray("No space left on device");
}

void tst_FullDisk::runOutputThatCannotBeWrittenFails()
{
    QFETCH(QString, where);
    QFETCH(QByteArray, reason);
    // Made for every row, but only the tmpfs row uses it, so the other two run even where it
    // cannot be mounted.
    const SmallFileSystem disk(64);
    QProcess program;
    if (where == QLatin1String("tmpfs")) {
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        QVERIFY(disk.fill());
        program.setStandardOutputFile(disk.filePath(QStringLiteral("result.json")));
    } else if (where.isEmpty()) {
        // Runs in the child between fork and exec, so the test keeps its own standard output.
        program.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    } else {
        program.setStandardOutputFile(where);
    }
    const Run run = runProgram({ QStringLiteral("run"), kExample }, program);
    QCOMPARE(run.exitCode, 1);
    // The whole error stream is compared, so a second message would fail the test as well.
    QCOMPARE(run.errors, "pipeworks: standard output cannot be written (" + reason + ")\n");
}

QTEST_GUILESS_MAIN(tst_FullDisk)
#include "tst_full_disk.moc"
