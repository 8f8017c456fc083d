/*
 * Runs FindDisksAction inside the test process, with a shell script in place of lsblk, so each
 * run's output, exit status or hang is chosen by the test. The run tests go through
 * runWithFakeLsblk, which points PATH at a temporary folder, runs the action once and puts PATH
 * back. Successful runs replay one recorded JSON file and compare the devices listed; failed ones
 * compare the error text. Further failure kinds reach failureMessage directly, as results filled
 * in by hand. The last two tests cover the settings view and loading the action as a plugin.
 */
#include "BundleAction.h"
#include "FakeProgram.h"

#include "finddisks/FindDisksAction.h"
#include "finddisks/FoundDisks.h"
#include "finddisks/LsblkReader.h"
#include "platform/deskframe/CheckBox.h"
#include "platform/deskframe/TextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace finddisks;
using namespace std::chrono_literals;

// QTest keeps the cells of its data tables by metatype, and failureMessages has a column of this
// enum. The macro has to stand outside every namespace, hence the full name.
Q_DECLARE_METATYPE(finddisks::LsblkCommand::Failure)

namespace {

const QString kBundleDir = QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/FindDisks.action");
const QString kRecorded = QStringLiteral(FIND_DISKS_DATA_DIR "/loops-mounted.json");

// The language defaults to English because most expected messages below are written in it. Callers
// check the pointer before they use it.
std::unique_ptr<FindDisksAction> makeAction(const QVariantMap &parameters = {}, const QString &language = "en")
{
    return makeBundleAction<FindDisksAction>(kBundleDir, parameters, language);
}

// Runs the action with `body` as the only lsblk on PATH (none with an empty body).
QVariant runWithFakeLsblk(FindDisksAction &action, const QByteArray &body, QString *error)
{
    // The script lives as long as this folder, so the folder has to outlast the run; both are gone
    // when the function returns.
    QTemporaryDir dir;
    // An empty body skips the writing and leaves the folder empty, which is how the "not
    // installed" rows arise. When the script cannot be written, the function leaves before PATH is
    // touched.
    if (!body.isEmpty() && writeFakeProgram(dir.path(), "lsblk", body).isEmpty())
        return {};
    const QByteArray path = qgetenv("PATH");
    // PATH is replaced, not extended, so an lsblk installed on the machine cannot be picked up.
    // The scripts therefore call other programs by full path, such as /bin/cat, and otherwise keep
    // to what the shell has built in.
    qputenv("PATH", dir.path().toLocal8Bit());
    // The input holds a disk dictionary and a plain text. Neither may show up in the result, which
    // has to come from lsblk alone.
    const QVariant result
        = action
              .runWithInputFromActionError(
                  QVariantList{ QVariantMap{ { "disk", "/dev/from-input" } }, QStringLiteral("text") }, nullptr, error)
              .toVariant();
    // PATH belongs to the whole process, so it has to be back before the next test; nothing
    // between the two qputenv calls returns early.
    qputenv("PATH", path);
    return result;
}

QByteArray catRecorded()
{
    // With exec, cat takes the shell's place, so the script's exit status is cat's own. The quotes
    // keep a path with spaces in one piece.
    return "exec /bin/cat '" + kRecorded.toLocal8Bit() + "'";
}

} // namespace

// QtTest fills a test's rows from the slot of the same name ending in _data, then runs the test
// once per row.
class TestFindDisksAction : public QObject {
    Q_OBJECT
private slots:
    void runIgnoresItsInputAndListsTheDevices()
    {
        auto action = makeAction({ { "listDisks", false } });
        QVERIFY(action);
        QString error;
        const QVariantList disks = runWithFakeLsblk(*action, catRecorded(), &error).toList();
        QCOMPARE(error, QString());

        QFile file(kRecorded);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<BlockDevice> devices;
        // The expected list is built from the same recording with the library's own reader and
        // foundDisks, using the action's texts. The test thus checks how the action wires them
        // together.
        QVERIFY(LsblkReader::read(file.readAll(), &devices, nullptr));
        DeviceSelection loopsOnly;
        loopsOnly.disks = false;
        QCOMPARE(disks,
            foundDisks(devices, loopsOnly, [&action](const QString &key) { return action->localizedString(key); }));
        // Guards against both sides being empty, which the comparison above would accept.
        QCOMPARE(disks.size(), 3);
    }

    void parametersChooseTheDevices_data()
    {
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<QStringList>("expected");
        // The recording holds three loop devices and one disk; the expected order is the order of
        // the result.
        QTest::newRow("the defaults") << QVariantMap{}
                                      << QStringList{ "/dev/loop0", "/dev/loop1", "/dev/loop2", "/dev/vda" };
        QTest::newRow("whole disks only") << QVariantMap{ { "listLoopDevices", false } } << QStringList{ "/dev/vda" };
        // Blanks separate patterns, and one match is enough: "loop?" fits the bare name loop0,
        // "/dev/vd*" fits the path /dev/vda.
        QTest::newRow("a pattern") << QVariantMap{ { "namePattern", "loop? /dev/vd*" } }
                                   << QStringList{ "/dev/loop0", "/dev/loop1", "/dev/loop2", "/dev/vda" };
        QTest::newRow("a narrower pattern") << QVariantMap{ { "namePattern", "*2" } } << QStringList{ "/dev/loop2" };
        QTest::newRow("flags as the text a field leaves") << QVariantMap{ { "listDisks", "false" },
            { "listLoopDevices", "1" } } << QStringList{ "/dev/loop0", "/dev/loop1", "/dev/loop2" };
        // The number 7 is not turned into the pattern "7", which would match nothing here;
        // /dev/vda stays listed.
        QTest::newRow("a pattern that is no text is no pattern")
            << QVariantMap{ { "listLoopDevices", false }, { "namePattern", 7 } } << QStringList{ "/dev/vda" };
    }

    void parametersChooseTheDevices()
    {
        QFETCH(QVariantMap, parameters);
        QFETCH(QStringList, expected);
        auto action = makeAction(parameters);
        QVERIFY(action);
        QString error;
        QStringList paths;
        for (const QVariant &disk : runWithFakeLsblk(*action, catRecorded(), &error).toList())
            paths << disk.toMap().value("disk").toString();
        // Compared before the paths, so a failed run shows its reason and not just an empty list.
        QCOMPARE(error, QString());
        QCOMPARE(paths, expected);
    }

    void aFailedRunSaysWhyInOneLine_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not installed") << QByteArray() << "en"
                                       << "lsblk was not found on PATH; it comes with the Debian package util-linux";
        QTest::newRow("not installed, in German")
            << QByteArray() << "de"
            << "lsblk wurde im PATH nicht gefunden; es gehört zum Debian-Paket util-linux";
        // The output starts with an empty line and ends with a second message. Only the first line
        // with text in it is quoted.
        QTest::newRow("fails with a message")
            << QByteArray("printf '\\nlsblk: unknown column\\nmore\\n' >&2; exit 1") << "en"
            << "lsblk failed with exit status 1: lsblk: unknown column";
        QTest::newRow("fails without a message") << QByteArray("exit 64") << "en"
                                                 << "lsblk failed with exit status 64";
        QTest::newRow("prints no JSON") << QByteArray("echo NAME SIZE; echo sda 500G") << "en"
                                        << "lsblk printed something that is not JSON: illegal value at byte 1";
        QTest::newRow("prints other JSON") << QByteArray("echo '{\"devices\": []}'") << "en"
                                           << "lsblk printed JSON without a list of block devices";
        // printf turns the doubled backslash into one, so the JSON carries an escaped line break
        // in the name. The message shows it as a space, "sd a", and stays on one line; the value
        // it misses is "type".
        QTest::newRow("a device name with a line break")
            << QByteArray(R"(printf '{"blockdevices": [{"name": "sd\\na", "path": "/dev/sda"}]}')") << "en"
            << "lsblk printed a device that cannot be read: sd a, value \"type\"";
    }

    void aFailedRunSaysWhyInOneLine()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        auto action = makeAction({}, language);
        QVERIFY(action);
        QString error;
        const QVariant result = runWithFakeLsblk(*action, body, &error);
        QCOMPARE(error, expected);
        // A failure gives an invalid value, which differs from the empty list of a run that merely
        // found nothing.
        QVERIFY(!result.isValid());
    }

    void aStopEndsLsblkAndTheRun()
    {
        // lsblk hangs; the host's progress call says the user stopped once it has started (its
        // process number is written whole before the file appears).
        QTemporaryDir dir;
        const QString started = dir.filePath("started");
        auto action = makeAction();
        QVERIFY(action);
        QList<std::pair<qsizetype, qsizetype>> reports;
        // Returning true lets the run go on, false stops it. The stop therefore comes at the first
        // report after the file exists.
        action->setRunProgress([&](qsizetype done, qsizetype total) {
            reports.append({ done, total });
            return !QFile::exists(started);
        });
        QString error;
        // $$ is the shell's process number, and exec hands that number on to sleep, so the file
        // names the process that hangs. Renaming within one folder makes the file appear in one
        // step.
        const QVariant result = runWithFakeLsblk(*action,
            "f='" + started.toLocal8Bit() + "'; echo $$ > \"$f.part\"; /bin/mv \"$f.part\" \"$f\"; exec /bin/sleep 30",
            &error);
        QVERIFY(!result.isValid());
        // Not the time limit's message: the wait ended at the stop.
        QCOMPARE(error, QString());
        QVERIFY(!reports.isEmpty());
        // The run cannot know how far lsblk has come, so every report is 0 of 0.
        for (const auto &report : reports)
            QCOMPARE(report, (std::pair<qsizetype, qsizetype>(0, 0)));
        QFile pidFile(started);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        // The entry in /proc goes away once the process has ended and been waited for, so this
        // also catches a zombie left behind.
        QVERIFY(!QFile::exists("/proc/" + QString::fromLatin1(pidFile.readAll().trimmed())));
    }

    void failureMessages_data()
    {
        QTest::addColumn<LsblkCommand::Failure>("failure");
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<QString>("expected");
        using Failure = LsblkCommand::Failure;
        QTest::newRow("timed out") << Failure::TimedOut << QByteArray()
                                   << "lsblk did not finish within 2.5 seconds and was stopped";
        QTest::newRow("crashed") << Failure::Crashed << QByteArray() << "lsblk was ended by a signal";
        QTest::newRow("too much") << Failure::TooMuchOutput << QByteArray()
                                  << "lsblk printed more than 16 MiB and was stopped";
        QTest::newRow("not started") << Failure::NotStarted << QByteArray()
                                     << "lsblk could not be started: Permission denied";
        // 300 characters come in; 200 of them and an ellipsis come out.
        QTest::newRow("a long message is cut")
            << Failure::Failed << QByteArray(300, 'x') << "lsblk failed with exit status 2: " + QString(200, 'x') + "…";
        // The tab and the escape character each become a space, the byte 0xff becomes the
        // replacement character, and the text ends at the line break, so "next" is dropped.
        QTest::newRow("control characters and bytes that are no UTF-8")
            << Failure::Failed << QByteArray("bad\tline\x1b[31m \xff\r\nnext")
            << "lsblk failed with exit status 2: bad line [31m �";
    }

    void failureMessages()
    {
        QFETCH(LsblkCommand::Failure, failure);
        QFETCH(QByteArray, errors);
        QFETCH(QString, expected);
        auto action = makeAction();
        QVERIFY(action);
        // Every row gets the same exit status and start error; a message that has no use for them
        // must leave them out.
        LsblkCommand::Result result;
        result.failure = failure;
        result.errors = errors;
        result.exitStatus = 2;
        result.startError = QStringLiteral("Permission denied");
        // The command is not run. It supplies the limits the messages quote: 2500 ms reads as 2.5
        // seconds, and 16 << 20 bytes as 16 MiB.
        QCOMPARE(action->failureMessage(LsblkCommand({}, 2500ms, qint64(16) << 20), result), expected);
    }

    void viewIsTiedToTheParameters()
    {
        // One flag and the pattern differ from the defaults, so the view has to show given and
        // default values side by side.
        auto action = makeAction({ { "listRemovable", false }, { "namePattern", "loop*" } }, "de");
        QVERIFY(action);
        QWidget window;
        QWidget *view = openActionView(*action, window);
        QVERIFY(view);
        const auto *disks = view->findChild<QCheckBox *>("listDisksButton");
        const auto *loops = view->findChild<QCheckBox *>("listLoopDevicesButton");
        auto *removable = view->findChild<deskframe::CheckBox *>("listRemovableButton");
        auto *pattern = view->findChild<deskframe::TextField *>("namePatternField");
        QVERIFY(disks && loops && removable && pattern);
        QVERIFY(disks->isChecked());
        QVERIFY(loops->isChecked());
        QVERIFY(!removable->isChecked());
        QCOMPARE(pattern->text(), QStringLiteral("loop*"));
        QCOMPARE(disks->text(), QStringLiteral("Ganze Platten"));
        for (const QLabel *label : view->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        const auto *note = view->findChild<QLabel *>("safetyNote");
        QVERIFY(note);
        QVERIFY(note->text().contains(QStringLiteral("öffnet nie ein Gerät und schreibt nie etwas")));

        QSignalSpy edited(action.get(), &pipeworks::PWBundleAction::parameterEdited);
        // A check box reacts on its indicator and label, not across its full width, so the click
        // goes 4 pixels from the left edge and not to the centre.
        QTest::mouseClick(removable, Qt::LeftButton, {}, QPoint(4, removable->height() / 2));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(action->parameters().value("listRemovable"), QVariant(true));
        QVERIFY(action->selection().removable);
        pattern->setFocus();
        // With the old text selected, typing replaces "loop*"; otherwise "sd*" would be added to
        // it.
        pattern->selectAll();
        QTest::keyClicks(pattern, "sd*");
        QVERIFY(action->selection().pattern.matches(u"sdb"));
        QVERIFY(!action->selection().pattern.matches(u"loop0"));
        action->closed();
    }

    void pluginMakesTheAction()
    {
        // An empty text means no fault; anything else is printed by the comparison.
        QCOMPARE(pluginFault<FindDisksAction>(kBundleDir, "libFindDisks.so", "pipeworks.finddisks"), QString());
    }
};

// The view test needs widgets, so this main creates a QApplication. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFindDisksAction)
#include "tst_find_disks_action.moc"
