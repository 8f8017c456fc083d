/*
 * Starts the pipeworks program as a child process and checks its exit status, its standard output
 * and its error output, and for some commands the files it leaves behind. Status 0 stands for
 * success, 1 for a run or an output that failed, and 2 for arguments or files it could not take.
 * initTestCase writes the workflow that most tests use, so it has to come first. All files go to
 * one temporary folder shared by the whole class, so each test needs file names of its own.
 */
#include "ProgramRun.h"
#include "TestFiles.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using testfiles::fileHolding;
using testfiles::sparseFile;

namespace {

// Standard input is empty and the environment is this process's own unless the caller gives
// others, so the machine's display settings reach the program too.
ProgramRun runPipeworks(const QStringList &arguments, const QByteArray &standardInput = {},
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return runProgram(PIPEWORKS_PROGRAM, arguments, standardInput, environment);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void runPrintsTheResult_data();
    void runPrintsTheResult();
    void runNeedsNoDisplay();
    void shippedPlansRunWithoutWarnings_data();
    void shippedPlansRunWithoutWarnings();
    void faultsGiveStatusTwoAndOneLine_data();
    void faultsGiveStatusTwoAndOneLine();
    void failingRunGivesStatusOne();
    void controlCharactersInMessagesAreEscaped();
    void replayOnOffscreenWritesNoQtWarnings();
    void helpDescribesEveryCommand();
    void eachCommandHasItsOwnHelp_data();
    void eachCommandHasItsOwnHelp();
    void helpAllHoldsEveryOptionOfEveryCommand();
    void versionIsOneLine();
    void renderWritesAPictureOfTheView();
    void renderDrawsInTheChosenPalette();
    void renderShowsTheWarningsTheWindowShows();
    void editStartsANewWorkflowForAMissingFile();
    void editLeavesAnUnreadableWorkflowAlone();
    void fifosAreRefusedNotWaitedOn_data();
    void fifosAreRefusedNotWaitedOn();

private:
    QTemporaryDir m_dir;
    // Path of the append workflow, empty until initTestCase has run. Qt Test calls that before the
    // first data function, so the rows may use it.
    QString m_workflow;
};

void TestCommandLine::initTestCase()
{
    // The action adds the key k with the value v to each dictionary in the input list, which makes
    // the expected outputs below easy to derive.
    m_workflow = fileHolding(m_dir, "append.workflow", R"({"pipeworks": 1, "actions": [
        {"action": "pipeworks.test.append", "parameters": {"key": "k", "value": "v"}}]})");
}

void TestCommandLine::runPrintsTheResult_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QByteArray>("standardInput");
    QTest::addColumn<QByteArray>("output");
    // With no input the run starts from a list with one empty dictionary, and the key is added to
    // that one.
    QTest::newRow("no input gives [{}]") << QStringList() << QByteArray() << QByteArray("[{\"k\":\"v\"}]\n");
    QTest::newRow("input file") << QStringList{ "--input", fileHolding(m_dir, "in.json", "[{\"a\": 0.1}, 3, \"t\"]") }
                                << QByteArray() << QByteArray("[{\"a\":0.1,\"k\":\"v\"},3,\"t\"]\n");
    QTest::newRow("standard input") << QStringList{ "--input", "-" } << QByteArray("[{}, {\"b\": [true]}]")
                                    << QByteArray("[{\"k\":\"v\"},{\"b\":[true],\"k\":\"v\"}]\n");
    // A value that is no list passes through unchanged, here a string with a letter outside ASCII.
    QTest::newRow("input that is no list")
        << QStringList{ "--input", "-" } << QByteArray("\"caf\u00e9\"") << QByteArray("\"caf\u00e9\"\n");
    // The three bytes are the UTF-8 byte order mark: it is skipped on reading and not written
    // back.
    QTest::newRow("input with a byte order mark")
        << QStringList{ "--input", "-" } << QByteArray("\xef\xbb\xbf [{}]") << QByteArray("[{\"k\":\"v\"}]\n");
    // What the run does not change is handed on as it came, numbers that no 64-bit value holds too.
    QTest::newRow("numbers outside dictionaries keep their text")
        << QStringList{ "--input", "-" }
        << QByteArray("[12345678901234567890, -9223372036854775809, 3.0, -0, 1E2, 0.5, {}, [2.50]]")
        << QByteArray("[12345678901234567890,-9223372036854775809,3.0,-0,1E2,0.5,{\"k\":\"v\"},[2.50]]\n");
    // Turned into a double and back, this would lose its exponent; the same text shows that it was
    // not converted.
    QTest::newRow("a number alone keeps its text")
        << QStringList{ "--input", "-" } << QByteArray("-0.0e0") << QByteArray("-0.0e0\n");
}

void TestCommandLine::runPrintsTheResult()
{
    QFETCH(QStringList, input);
    QFETCH(QByteArray, standardInput);
    QFETCH(QByteArray, output);
    const ProgramRun outcome = runPipeworks(QStringList{ "run", m_workflow } + input, standardInput);
    QCOMPARE(outcome.errors, QByteArray());
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.output, output);
}

void TestCommandLine::runNeedsNoDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go as well: a value such as offscreen would let a program that wants
    // a display start without one.
    for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR" })
        environment.remove(name);
    const ProgramRun outcome = runPipeworks({ "run", m_workflow }, {}, environment);
    QCOMPARE(outcome.errors, QByteArray());
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.output, QByteArray("[{\"k\":\"v\"}]\n"));
}

void TestCommandLine::shippedPlansRunWithoutWarnings_data()
{
    QTest::addColumn<QString>("example");
    QTest::newRow("linux roles") << "linux-roles";
    QTest::newRow("partition script") << "partition-script";
}

void TestCommandLine::shippedPlansRunWithoutWarnings()
{
    // An example is a plan to learn from: on the disk it names, Partition Script has nothing to warn of.
    QFETCH(QString, example);
    const ProgramRun outcome
        = runPipeworks({ "run", QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/%1.workflow").arg(example) });
    QCOMPARE(outcome.exitCode, 0);
    const QJsonArray results = QJsonDocument::fromJson(outcome.output).array();
    // Output that is no JSON array gives an empty one, and the loop over it would pass without
    // checking anything.
    QVERIFY(!results.isEmpty());
    for (const QJsonValue &result : results) {
        const QJsonObject script = result[QLatin1String("partitionScript")].toObject();
        // Without a script the list of warnings would be empty too, so the table has to be there
        // before that means something.
        QVERIFY(script.contains(QLatin1String("table")));
        QVERIFY2(script[QLatin1String("warnings")].toArray().isEmpty(),
            QJsonDocument(script[QLatin1String("warnings")].toArray()).toJson().constData());
    }
}

// Each row gives what the message has to name, such as a path or an option, and a part of what it
// says is wrong. The files are written here, before the first row runs.
void TestCommandLine::faultsGiveStatusTwoAndOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("standardInput");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("fault");

    const QString missing = m_dir.filePath("missing.workflow");
    const QString malformed = fileHolding(m_dir, "malformed.workflow", "{\"pipeworks\": 1, \"actions\": [");
    const QString notWorkflow = fileHolding(m_dir, "list.workflow", "[1, 2]");
    // The first action is known and the second is not, so the message must name the second.
    const QString unknown = fileHolding(m_dir, "unknown.workflow", R"({"pipeworks": 1, "actions": [
        {"action": "pipeworks.test.append"}, {"action": "pipeworks.test.nowhere"}]})");
    const QString badInput = fileHolding(m_dir, "bad.json", "[{\"a\": }]");

    QTest::newRow("no command") << QStringList() << QByteArray() << ""
                                << "no command";
    QTest::newRow("unknown command") << QStringList{ "launch", m_workflow } << QByteArray() << "launch"
                                     << "unknown command";
    QTest::newRow("no workflow") << QStringList{ "run" } << QByteArray() << ""
                                 << "no WORKFLOW";
    QTest::newRow("two workflows") << QStringList{ "run", m_workflow, m_workflow } << QByteArray() << ""
                                   << "unexpected argument";
    QTest::newRow("unknown option") << QStringList{ "run", m_workflow, "--output", "x" } << QByteArray() << "--output"
                                    << "unknown option";
    QTest::newRow("option without value") << QStringList{ "run", m_workflow, "--input" } << QByteArray() << "--input"
                                          << "needs a value";
    QTest::newRow("render without output") << QStringList{ "render", m_workflow } << QByteArray() << ""
                                           << "--output";
    // edit takes several workflows, but a replay script drives one, so the two together are
    // refused.
    QTest::newRow("a replay with two workflows")
        << QStringList{ "edit", m_workflow, m_workflow, "--replay", "x.replay" } << QByteArray() << "--replay"
        << "one WORKFLOW";
    // The script's first line is the faulty one, hence plan.replay:1. The second line must not be
    // carried out, as standard output has to stay empty.
    QTest::newRow("print plan of an action that holds none") << QStringList{ "edit",
        fileHolding(m_dir, "finddisks.workflow", R"({"pipeworks": 1, "actions": [{"action": "pipeworks.finddisks"}]})"),
        "--replay", fileHolding(m_dir, "plan.replay", "print plan\nprint focus\n") }
                                                             << QByteArray() << "plan.replay:1"
                                                             << "action 0 holds no plan to print";
    QTest::newRow("run with two workflows") << QStringList{ "run", m_workflow, m_workflow } << QByteArray() << "run"
                                            << "unexpected argument";
    QTest::newRow("render with a bad size")
        << QStringList{ "render", m_workflow, "--output", "x.png", "--size", "0x9" } << QByteArray() << ""
        << "--size";
    QTest::newRow("render with a palette it does not have")
        << QStringList{ "render", m_workflow, "--output", "x.png", "--palette", "grey" } << QByteArray() << "grey"
        << "--palette takes light or dark";
    QTest::newRow("missing workflow") << QStringList{ "run", missing } << QByteArray() << missing << "cannot be read";
    QTest::newRow("malformed workflow") << QStringList{ "run", malformed } << QByteArray() << malformed
                                        << "not valid JSON";
    QTest::newRow("not a workflow") << QStringList{ "run", notWorkflow } << QByteArray() << notWorkflow
                                    << "JSON object";
    QTest::newRow("unknown action") << QStringList{ "run", unknown } << QByteArray() << unknown
                                    << "pipeworks.test.nowhere";
    QTest::newRow("missing input") << QStringList{ "run", m_workflow, "--input", missing } << QByteArray() << missing
                                   << "cannot be read";
    QTest::newRow("input is a folder") << QStringList{ "run", m_workflow, "--input", m_dir.path() } << QByteArray()
                                       << m_dir.path() << "cannot be read";
    QTest::newRow("malformed input") << QStringList{ "run", m_workflow, "--input", badInput } << QByteArray()
                                     << badInput << "not valid JSON";
    QTest::newRow("malformed standard input")
        << QStringList{ "run", m_workflow, "--input", "-" } << QByteArray("{\"a\"") << "standard input"
        << "not valid JSON";
    // No bytes at all is a fault, unlike leaving --input out, which stands for [{}].
    QTest::newRow("empty standard input")
        << QStringList{ "run", m_workflow, "--input", "-" } << QByteArray() << "standard input"
        << "no JSON value";
    // Devices and sparse files claim no size, or any size: the limits hold for what is read.
    QTest::newRow("workflow that is a device") << QStringList{ "run", "/dev/zero" } << QByteArray() << "/dev/zero"
                                               << "not a regular file";
    // 65 shifted by 20 bits is 65 MiB, or 68157440 bytes; the file is sparse and takes hardly any
    // room on the disk.
    QTest::newRow("workflow over the size limit")
        << QStringList{ "run", sparseFile(m_dir, "huge.workflow", 65 << 20) } << QByteArray() << "huge.workflow"
        << "too large for a workflow";
    // As an input a device may be read, unlike as a workflow. The first byte of /dev/zero is NUL,
    // which begins no JSON value, so reading must end at offset 0 instead of going on for ever.
    QTest::newRow("input from an endless device")
        << QStringList{ "run", m_workflow, "--input", "/dev/zero" } << QByteArray() << "/dev/zero"
        << "no JSON value starts at offset 0";
    // This is 2^40 bytes, 1 TiB. The cast comes before the shift because an int of 32 bits cannot
    // be shifted that far.
    QTest::newRow("input larger than memory")
        << QStringList{ "run", m_workflow, "--input", sparseFile(m_dir, "huge.json", qint64(1) << 40) } << QByteArray()
        << "huge.json"
        << "too large to be held in memory";
}

void TestCommandLine::faultsGiveStatusTwoAndOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, standardInput);
    QFETCH(QString, named);
    QFETCH(QString, fault);
    const ProgramRun outcome = runPipeworks(arguments, standardInput);
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(outcome.output, QByteArray());
    QCOMPARE(outcome.errors.count('\n'), 1);
    QVERIFY(outcome.errors.endsWith('\n'));
    const QString line = QString::fromLocal8Bit(outcome.errors);
    QVERIFY2(line.contains(named), qPrintable(line));
    QVERIFY2(line.contains(fault), qPrintable(line));
}

void TestCommandLine::replayOnOffscreenWritesNoQtWarnings()
{
    const QString workflow = fileHolding(m_dir, "quiet.workflow", R"({"pipeworks": 1, "actions": [
        {"action": "pipeworks.disklayout"}, {"action": "pipeworks.partitionscript"}]})");
    const QString script = fileHolding(m_dir, "quiet.replay", "resize 700 500\naction 1\nprint document\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces what the machine has set, so the outcome does not depend on its display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const ProgramRun outcome = runPipeworks({ "edit", workflow, "--replay", script }, {}, environment);
    QCOMPARE(outcome.exitCode, 0);
    // Qt writes its warnings to standard error by default, so a single one makes this fail.
    QCOMPARE(outcome.errors, QByteArray());
}

void TestCommandLine::controlCharactersInMessagesAreEscaped()
{
    // An identifier that would set the terminal's title, clear the screen and ring the bell.
    const QString workflow = fileHolding(m_dir, "escapes.workflow",
        R"({"pipeworks": 1, "actions": [{"action": "\u001b]0;owned\u0007\u001b[2J\u009b31m\tx\u007f"}]})");
    // The escapes stand in the file as they are, since the literal is raw. They become control
    // characters only when the program reads the JSON.
    const ProgramRun outcome = runPipeworks({ "run", workflow });
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(outcome.errors.count('\n'), 1);
    // The last byte is left out, as it is the newline that ends the message. The cast matters
    // where char is signed: bytes from 0x80 up would be negative there and fail the comparison.
    for (const char c : outcome.errors.chopped(1))
        QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, outcome.errors.toHex().constData());
    // The loop cannot see U+009B, which in UTF-8 is the bytes c2 9b, both above 0x20. The exact
    // text here shows that it was escaped as well.
    QVERIFY2(outcome.errors.contains(R"(\x1b]0;owned\x07\x1b[2J\x9b31m\x09x\x7f)"), outcome.errors.constData());
}

void TestCommandLine::failingRunGivesStatusOne()
{
    const QString failing = fileHolding(m_dir, "failing.workflow", R"({"pipeworks": 1, "actions": [
        {"action": "pipeworks.test.append", "parameters": {"failWith": "no disk"}}]})");
    const ProgramRun outcome = runPipeworks({ "run", failing });
    // The workflow was read and started, so its failure gives 1 and not the 2 of a fault found
    // before the run.
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.output, QByteArray());
    // The message gives the workflow, the action's index counted from 0, its identifier and the
    // action's own text, in this order.
    QCOMPARE(QString::fromLocal8Bit(outcome.errors),
        QStringLiteral("pipeworks: %1: action 0 (pipeworks.test.append): no disk\n").arg(failing));
}

void TestCommandLine::helpDescribesEveryCommand()
{
    const ProgramRun outcome = runPipeworks({ "--help" });
    QCOMPARE(outcome.exitCode, 0);
    for (const char *usage : { "run WORKFLOW [--input FILE]", "edit WORKFLOW... [--replay SCRIPT]",
             "render WORKFLOW --output FILE.png [--size WxH] [--palette NAME]", "PIPEWORKS_ACTION_PATH", "--version",
             "--help-all" })
        QVERIFY2(outcome.output.contains(usage), usage);
}

void TestCommandLine::eachCommandHasItsOwnHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("usage");
    QTest::addColumn<QByteArrayList>("options");
    const QByteArrayList runOptions{ "--input FILE", "-h, --help" };
    const QByteArrayList renderOptions{ "--output FILE.png", "--size WxH", "--palette NAME", "-h, --help" };
    QTest::newRow("run --help") << QStringList{ "run", "--help" }
                                << QByteArray("Usage: pipeworks run WORKFLOW [--input FILE]\n") << runOptions;
    // The help option wins over the rest of the line: the workflow given before it is not run.
    QTest::newRow("run -h after a workflow")
        << QStringList{ "run", m_workflow, "-h" } << QByteArray("Usage: pipeworks run WORKFLOW [--input FILE]\n")
        << runOptions;
    QTest::newRow("help edit") << QStringList{ "help", "edit" }
                               << QByteArray("Usage: pipeworks edit WORKFLOW... [--replay SCRIPT]\n")
                               << QByteArrayList{ "--replay SCRIPT", "-h, --help" };
    QTest::newRow("render -h") << QStringList{ "render",
        "-h" } << QByteArray("Usage: pipeworks render WORKFLOW --output FILE.png [--size WxH] [--palette NAME]\n")
                               << renderOptions;
}

void TestCommandLine::eachCommandHasItsOwnHelp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, usage);
    QFETCH(QByteArrayList, options);
    const ProgramRun outcome = runPipeworks(arguments);
    QCOMPARE(outcome.errors, QByteArray());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.output.startsWith(usage), outcome.output.constData());
    // The line breaks and the four spaces are part of the match, so the option has to stand alone
    // on its line; a mention in the usage line does not count.
    for (const QByteArray &option : options)
        QVERIFY2(outcome.output.contains("\n    " + option + "\n"), option.constData());
    // Only this command's options.
    QVERIFY(!outcome.output.contains("PIPEWORKS_ACTION_PATH"));
}

void TestCommandLine::helpAllHoldsEveryOptionOfEveryCommand()
{
    const ProgramRun outcome = runPipeworks({ "--help-all" });
    QCOMPARE(outcome.exitCode, 0);
    // The short help serves as the counterpart: it must not hold the option texts that --help-all
    // adds.
    const ProgramRun overview = runPipeworks({ "--help" });
    // Each command's own help says the same of its options as the whole text does.
    for (const char *command : { "run", "edit", "render" }) {
        const ProgramRun own = runPipeworks({ command, "--help" });
        // Compared as words: the lines break at other places at another indentation.
        const QByteArray options = own.output.mid(own.output.indexOf("  Options:\n")).simplified();
        // An empty text is contained in every other, so some length is asked for before the
        // comparison can prove anything.
        QVERIFY(options.size() > 20);
        QVERIFY2(outcome.output.simplified().contains(options), command);
        QVERIFY2(!overview.output.simplified().contains(options), command);
    }
}

// The pattern is anchored at both ends, so other words before the name or after the three numbers
// make the test fail.
void TestCommandLine::versionIsOneLine()
{
    const ProgramRun outcome = runPipeworks({ "--version" });
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.errors, QByteArray());
    QVERIFY2(QRegularExpression(QStringLiteral("^pipeworks \\d+\\.\\d+\\.\\d+\n$"))
                 .match(QString::fromUtf8(outcome.output))
                 .hasMatch(),
        outcome.output.constData());
}

void TestCommandLine::renderWritesAPictureOfTheView()
{
    const QString picture = m_dir.filePath("view.png");
    const ProgramRun outcome = runPipeworks({ "render", m_workflow, "--output", picture, "--size", "320x240" });
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.output, QByteArray());
    const QImage image(picture);
    // Also catches a picture that is missing or unreadable, since an image that failed to load has
    // the size 0x0. It comes before single pixels are read.
    QCOMPARE(image.size(), QSize(320, 240));
    // Something is drawn: the picture is not one flat colour.
    QCOMPARE(image.pixel(0, 0) == image.pixel(160, 12) && image.pixel(0, 0) == image.pixel(300, 230), false);
}

void TestCommandLine::renderDrawsInTheChosenPalette()
{
    // How light the picture is on the whole, in each palette.
    QMap<QString, int> lightness;
    for (const char *palette : { "light", "dark" }) {
        const QString picture = m_dir.filePath(QStringLiteral("%1.png").arg(palette));
        const ProgramRun outcome
            = runPipeworks({ "render", m_workflow, "--output", picture, "--size", "320x240", "--palette", palette });
        QCOMPARE(outcome.exitCode, 0);
        const QImage image(picture);
        qint64 sum = 0;
        // Lightness runs from 0 for black to 255 for white; the sum divided by the number of
        // pixels is the mean.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += QColor(image.pixel(x, y)).lightness();
        lightness.insert(palette, int(sum / (qint64(image.width()) * image.height())));
    }
    // The limits leave a gap from 90 to 170, so one and the same picture for both palettes cannot
    // pass, while small differences in fonts or style do no harm.
    QVERIFY2(lightness["light"] > 170, qPrintable(QString::number(lightness["light"])));
    QVERIFY2(lightness["dark"] < 90, qPrintable(QString::number(lightness["dark"])));
}

void TestCommandLine::renderShowsTheWarningsTheWindowShows()
{
    // The second of three partitions FAT, or not: the first one, selected, is the same in both, so the
    // inspector differs only by the two FAT warnings.
    const auto pictureOf = [this](int secondCode) {
        const QString entry = QStringLiteral(
            R"({"fileSystem": %1, "volumeName": "%2", "percentSize": %3, "absoluteSize": 0, "minimumSize": 0, "locked": false})");
        const QString workflow = QStringLiteral(R"({"pipeworks": 1, "actions": [{"action": "pipeworks.disklayout",
            "parameters": {"partitions": [%1, %2, %3]}}]})")
                                     .arg(entry.arg(2).arg("System").arg(40),
                                         entry.arg(secondCode).arg("Shared").arg(30), entry.arg(2).arg("Home").arg(30));
        // The code goes into the name, so the second call does not overwrite the files of the
        // first.
        const QString name = QStringLiteral("fat%1").arg(secondCode);
        const QString picture = m_dir.filePath(name + ".png");
        const ProgramRun outcome = runPipeworks(
            { "render", fileHolding(m_dir, name + ".workflow", workflow.toUtf8()), "--output", picture });
        // QVERIFY returns without a value and so cannot be used in a lambda that returns one; a
        // null image carries the failure to the check below.
        return outcome.exitCode == 0 ? QImage(picture) : QImage();
    };
    // Code 5 is FAT and brings the warnings; code 1 is not and serves as the comparison.
    const QImage withFat = pictureOf(5);
    const QImage withoutFat = pictureOf(1);
    QVERIFY(!withFat.isNull() && withFat.size() == withoutFat.size());
    // The inspector's column above the plan's total and the legend.
    int differing = 0;
    // Counts only to the right of the middle and in the upper three quarters, because other parts
    // of the picture may change with the code as well and would pass for the warnings.
    for (int y = 0; y < withFat.height() * 3 / 4; ++y)
        for (int x = withFat.width() / 2 + 10; x < withFat.width(); ++x)
            differing += withFat.pixel(x, y) != withoutFat.pixel(x, y);
    QVERIFY2(differing > 200, qPrintable(QString::number(differing)));
}

void TestCommandLine::editStartsANewWorkflowForAMissingFile()
{
    // A path with no file behind it: edit takes it as a new workflow, while run refuses it.
    const QString created = m_dir.filePath("created.workflow");
    const ProgramRun outcome
        = runPipeworks({ "edit", created, "--replay", fileHolding(m_dir, "save.replay", "save\n") });
    QCOMPARE(outcome.exitCode, 0);
    QFile saved(created);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\"pipeworks\": 1"));
}

void TestCommandLine::editLeavesAnUnreadableWorkflowAlone()
{
    const QByteArray broken = "{\"pipeworks\": 1, \"actions\": [}";
    const QString unreadable = fileHolding(m_dir, "unreadable.workflow", broken);
    // The script asks to save. Had the program gone on with an empty document, that would have
    // replaced the user's file.
    const ProgramRun outcome
        = runPipeworks({ "edit", unreadable, "--replay", fileHolding(m_dir, "save2.replay", "save\n") });
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(outcome.output, QByteArray());
    QVERIFY2(outcome.errors.contains(unreadable.toLocal8Bit()), outcome.errors.constData());
    QFile kept(unreadable);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), broken);
}

void TestCommandLine::fifosAreRefusedNotWaitedOn_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("exitCode");
    const QString fifo = m_dir.filePath("fifo");
    // mkfifo fails when the name exists, so it is made here, once, and not in the test itself,
    // which runs for each row.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // A script that cannot be read is a fault in what the program was given, status 2. The two
    // outputs fail later, while the command is at work, with status 1.
    QTest::newRow("a replay script") << fifo << QString() << 2;
    QTest::newRow("a snapshot") << fileHolding(m_dir, "snapshot.replay", "snapshot " + fifo.toUtf8() + "\n")
                                << QString() << 1;
    QTest::newRow("a rendered picture") << QString() << fifo << 1;
}

void TestCommandLine::fifosAreRefusedNotWaitedOn()
{
    QFETCH(QString, script);
    QFETCH(QString, picture);
    QFETCH(int, exitCode);
    const QStringList arguments = picture.isEmpty() ? QStringList{ "edit", m_workflow, "--replay", script }
                                                    : QStringList{ "render", m_workflow, "--output", picture };
    // Opening a FIFO normally waits until the other end is opened too. Nobody does that here, so a
    // program that simply opened it would hang instead of returning a status.
    const ProgramRun outcome = runPipeworks(arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(
        outcome.errors.contains("fifo") && outcome.errors.contains("not a regular file"), outcome.errors.constData());
    QCOMPARE(outcome.errors.count('\n'), 1);
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
