// Another editor, a real second `pipeworks` process, saves the workflow while this window has it
// open: the window's save notices the new content and asks, or fails, however close together the two
// saves run. And a workflow path that became a FIFO or a loop of links is never waited on or replaced.
#include "TestFiles.h"

#include "app/EditorWindow.h"
#include "platform/pipeworks/AtomicFileWriter.h"
#include "replay/ReplayScript.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

class tst_ConcurrentEditors : public QObject {
    Q_OBJECT

private slots:
    void init();
    void replaySaveFailsAfterAnotherEditorsSave();
    void userChoosesWhatHappens_data();
    void userChoosesWhatHappens();
    void saveDuringAnotherSavesCheckAndRenameIsRefused();
    void twoEditorsSavingALargeFileLoseNothing();
    void sameContentWrittenAgainIsNoChange();
    void workflowReplacedByAFifoIsNotWaitedOn();
    void loopOfLinksIsNoNewWorkflow();

private:
    // The second editor: renames the first partition and saves.
    void secondEditorRenames(const QString &name);
    QString volumeNameOnDisk() const;

    QTemporaryDir m_directory;
    QString m_path;
    pipeworks::ActionRegistry m_registry;
};

namespace {

using testfiles::readFile;
using testfiles::writeFile;

// Goes through the real field, so the edit takes the same path as a user's. Selecting everything
// first makes the typed name replace the old one, and Return ends the entry.
void typeName(EditorWindow &window, const QString &name)
{
    auto *field = window.action(0)->view()->findChild<QLineEdit *>(QStringLiteral("nameTextField"));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
}

// Presses the button of that name (Cancel when none is named) in the message box the window is about
// to show.
void answerNextQuestion(const QString &buttonName)
{
    // Must be called before save(): the timer fires only once events are processed, which the
    // message box does in its own loop while save() waits for the answer.
    QTimer::singleShot(0, [buttonName] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QAbstractButton *button = !box ? nullptr
            : buttonName.isEmpty()     ? box->button(QMessageBox::Cancel)
                                       : box->findChild<QPushButton *>(buttonName);
        // A box without the expected button is rejected, so its loop ends and save() can return
        // instead of blocking the test.
        if (button)
            button->click();
        else if (box)
            box->reject();
    });
}

// Whether the process waits for a file lock: /proc/locks lists what it waits for after "->".
bool waitsForALock(qint64 pid)
{
    const QByteArray locks = readFile(QStringLiteral("/proc/locks"));
    for (const QByteArray &line : locks.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.value(1) == "->" && fields.contains(QByteArray::number(pid)))
            return true;
    }
    return false;
}

// The volume names of the partitions in a line of `print parameters`.
QStringList volumeNames(const QByteArray &line)
{
    QStringList names;
    const QVariantList partitions
        = QJsonDocument::fromJson(line).object().value(QStringLiteral("partitions")).toArray().toVariantList();
    for (const QVariant &partition : partitions)
        names << partition.toMap().value(QStringLiteral("volumeName")).toString();
    return names;
}

} // namespace

// QtTest runs this before every test function and every data row. The old file is removed because
// QFile::copy() does not overwrite, and the permissions are set because a copy takes them from its
// source, which may be read-only.
void tst_ConcurrentEditors::init()
{
    m_path = m_directory.filePath(QStringLiteral("shared.workflow"));
    QFile::remove(m_path);
    QVERIFY(QFile::copy(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/three-partitions.workflow"), m_path));
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
}

void tst_ConcurrentEditors::secondEditorRenames(const QString &name)
{
    const QString script = m_directory.filePath(QStringLiteral("second.replay"));
    // QVERIFY in a helper returns from the helper only: the calling test goes on, though it is
    // already marked as failed.
    QVERIFY(writeFile(script, QStringLiteral("type nameTextField %1\nsave\n").arg(name).toUtf8()));
    QProcess second;
    second.start(
        QStringLiteral(PIPEWORKS_PROGRAM), { QStringLiteral("edit"), m_path, QStringLiteral("--replay"), script });
    // Gives the second process an end of input, so it cannot sit waiting on its standard input.
    second.closeWriteChannel();
    // Waiting for the end ensures that the other save is complete before the first window goes on.
    QVERIFY(second.waitForFinished());
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
}

// Reads the file with a document of its own, independent of the window under test. A failed load
// or a missing partition gives an empty string, which matches none of the expected names.
QString tst_ConcurrentEditors::volumeNameOnDisk() const
{
    pipeworks::WorkflowDocument document;
    if (!document.load(m_path, nullptr))
        return QString();
    return document.actionParameters(0)
        .value(QStringLiteral("partitions"))
        .toList()
        .value(0)
        .toMap()
        .value(QStringLiteral("volumeName"))
        .toString();
}

void tst_ConcurrentEditors::replaySaveFailsAfterAnotherEditorsSave()
{
    EditorWindow first(m_registry, false);
    QVERIFY(first.openWorkflow(m_path, nullptr));
    secondEditorRenames(QStringLiteral("FromSecond"));
    // Taken after the second save, so the later comparison shows that the refused save left the
    // file byte for byte as the other editor wrote it.
    const QByteArray secondSaved = readFile(m_path);

    const QString script = m_directory.filePath(QStringLiteral("first.replay"));
    QVERIFY(writeFile(script, "type nameTextField FromFirst\nsave\n"));
    QCOMPARE(ReplayScript(first, script).run(), 1);
    QCOMPARE(readFile(m_path), secondSaved);
    QVERIFY(first.isWindowModified());
}

// Overwriting is the only choice for which save() returns true. Reloading brings the other
// editor's name into the window, while cancelling leaves the two names different.
void tst_ConcurrentEditors::userChoosesWhatHappens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("nameOnDisk");
    QTest::addColumn<QString>("nameShown");
    QTest::newRow("overwrite") << QStringLiteral("overwriteButton") << true << QStringLiteral("FromFirst")
                               << QStringLiteral("FromFirst");
    QTest::newRow("reload") << QStringLiteral("reloadButton") << false << QStringLiteral("FromSecond")
                            << QStringLiteral("FromSecond");
    QTest::newRow("cancel") << QString() << false << QStringLiteral("FromSecond") << QStringLiteral("FromFirst");
}

void tst_ConcurrentEditors::userChoosesWhatHappens()
{
    QFETCH(QString, button);
    QFETCH(bool, saved);
    QFETCH(QString, nameOnDisk);
    QFETCH(QString, nameShown);
    EditorWindow first(m_registry, true);
    QVERIFY(first.openWorkflow(m_path, nullptr));
    first.show();
    secondEditorRenames(QStringLiteral("FromSecond"));
    // Typed after the other editor has saved, so file and window have both moved away from the
    // content first opened.
    typeName(first, QStringLiteral("FromFirst"));

    answerNextQuestion(button);
    QString error;
    QCOMPARE(first.save(&error), saved);
    // Reload and cancel make save() return false, yet leave the error empty: the user's choice is
    // not reported as a failure.
    QCOMPARE(error, QString());
    QCOMPARE(volumeNameOnDisk(), nameOnDisk);
    // Brings the parameters up to date with the view before the shown name is read from them.
    first.action(0)->updateParameters();
    QCOMPARE(first.action(0)
                 ->parameters()
                 .value(QStringLiteral("partitions"))
                 .toList()
                 .value(0)
                 .toMap()
                 .value(QStringLiteral("volumeName"))
                 .toString(),
        nameShown);
    // Only the cancel row has an empty button name, and only there does the window still hold an
    // unsaved edit.
    QCOMPARE(first.isWindowModified(), button.isEmpty());
    // The file the window saved or reloaded is the one it knows now: the next save asks nothing.
    if (!button.isEmpty()) {
        typeName(first, QStringLiteral("Later"));
        QVERIFY2(first.save(&error), qPrintable(error));
        QCOMPARE(volumeNameOnDisk(), QStringLiteral("Later"));
    }
}

void tst_ConcurrentEditors::saveDuringAnotherSavesCheckAndRenameIsRefused()
{
    EditorWindow first(m_registry, false);
    QVERIFY(first.openWorkflow(m_path, nullptr));
    typeName(first, QStringLiteral("FromFirst"));
    const QString script = m_directory.filePath(QStringLiteral("second.replay"));
    QVERIFY(writeFile(script, "type nameTextField FromSecond\nsave\n"));
    // The second editor opens the file as it was and saves while the first save has checked the file
    // but not yet replaced it: it waits for the first save, then sees its content.
    QProcess second;
    pipeworks::AtomicFileWriter::setBeforeReplace([&] {
        second.start(
            QStringLiteral(PIPEWORKS_PROGRAM), { QStringLiteral("edit"), m_path, QStringLiteral("--replay"), script });
        second.closeWriteChannel();
        for (int i = 0; i < 3000 && !waitsForALock(second.processId()); ++i)
            if (second.waitForFinished(10))
                break;
    });
    QString error;
    const bool saved = first.save(&error);
    pipeworks::AtomicFileWriter::setBeforeReplace({});
    QVERIFY2(saved, qPrintable(error));
    QVERIFY(second.waitForFinished());
    const QByteArray secondErrors = second.readAllStandardError();
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(secondErrors.contains("another program changed the file"), secondErrors.constData());
    QCOMPARE(volumeNameOnDisk(), QStringLiteral("FromFirst"));
}

void tst_ConcurrentEditors::twoEditorsSavingALargeFileLoseNothing()
{
#if defined(__SANITIZE_ADDRESS__)
    // Every save is many times slower under the sanitizers: a smaller file and fewer saves there.
    constexpr int megabytes = 2;
    constexpr int saves = 20;
#else
    constexpr int megabytes = 20;
    constexpr int saves = 50;
#endif
    // Megabytes of a key the program does not know, kept on every save.
    QByteArray text = readFile(m_path);
    QVERIFY(text.startsWith('{'));
    text.insert(1, "\"note\": \"" + QByteArray(megabytes << 20, 'n') + "\", ");
    QVERIFY(writeFile(m_path, text));
    // Each editor renames its own partition and saves, again and again, opening the file again first:
    // what it finds there of its own partition must be what it saved last.
    const int panes[] = { 0, 2 };
    const char *names[] = { "First", "Second" };
    // The second reads the file once more each round: editors in step would otherwise keep refusing the
    // same one's saves, each opening just before the other saves.
    const QByteArray readAgain[] = { {}, "open " + QFile::encodeName(m_path) + "\n" };
    QProcess editors[2];
    for (int e = 0; e < 2; ++e) {
        QByteArray script;
        for (int i = 0; i < saves; ++i)
            script += "open " + QFile::encodeName(m_path) + "\nprint parameters\nclick pane "
                + QByteArray::number(panes[e]) + "\ntype nameTextField " + names[e] + QByteArray::number(i)
                + "\nsave\nprint document\n" + readAgain[e];
        const QString path = m_directory.filePath(QStringLiteral("editor%1.replay").arg(e));
        QVERIFY(writeFile(path, script));
        editors[e].start(
            QStringLiteral(PIPEWORKS_PROGRAM), { QStringLiteral("edit"), m_path, QStringLiteral("--replay"), path });
        editors[e].closeWriteChannel();
    }
    QString lastSaved[2];
    for (int e = 0; e < 2; ++e) {
        QVERIFY(editors[e].waitForFinished(300000));
        const QList<QByteArray> lines = editors[e].readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), 2 * saves);
        int savedCount = 0;
        for (int i = 0; i < saves; ++i) {
            const QString found = volumeNames(lines.at(2 * i)).value(panes[e]);
            if (savedCount > 0)
                QVERIFY2(found == lastSaved[e],
                    qPrintable(QStringLiteral("%1 saved %2, then found %3").arg(names[e], lastSaved[e], found)));
            if (lines.at(2 * i + 1).contains("\"modified\":false")) {
                lastSaved[e] = QString::fromLatin1(names[e]) + QString::number(i);
                ++savedCount;
            }
        }
        QVERIFY2(savedCount > 0, names[e]);
    }
    pipeworks::WorkflowDocument document;
    QVERIFY(document.load(m_path, nullptr));
    const QVariantList partitions = document.actionParameters(0).value(QStringLiteral("partitions")).toList();
    QCOMPARE(partitions.value(panes[0]).toMap().value(QStringLiteral("volumeName")).toString(), lastSaved[0]);
    QCOMPARE(partitions.value(panes[1]).toMap().value(QStringLiteral("volumeName")).toString(), lastSaved[1]);
}

void tst_ConcurrentEditors::sameContentWrittenAgainIsNoChange()
{
    EditorWindow first(m_registry, false);
    QVERIFY(first.openWorkflow(m_path, nullptr));
    // Rewritten with the same bytes: a new time, the same content.
    const QByteArray content = readFile(m_path);
    // Removing the file first means the same bytes arrive in a newly created file, not through a
    // rewrite in place.
    QVERIFY(QFile::remove(m_path));
    QVERIFY(writeFile(m_path, content));
    // Gives the window a change of its own to save, so that the name on disk proves the save took
    // place.
    typeName(first, QStringLiteral("FromFirst"));
    QString error;
    QVERIFY2(first.save(&error), qPrintable(error));
    QCOMPARE(volumeNameOnDisk(), QStringLiteral("FromFirst"));
}

void tst_ConcurrentEditors::workflowReplacedByAFifoIsNotWaitedOn()
{
    EditorWindow first(m_registry, false);
    QVERIFY(first.openWorkflow(m_path, nullptr));
    QVERIFY(QFile::remove(m_path));
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // save that simply opened the path would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    typeName(first, QStringLiteral("FromFirst"));
    QString error;
    QVERIFY(!first.save(&error));
    QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
    struct stat status { };
    // lstat() looks at the path itself without opening it, and confirms that the failed save did
    // not put a regular file in the FIFO's place.
    QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QVERIFY(QFile::remove(m_path));
}

void tst_ConcurrentEditors::loopOfLinksIsNoNewWorkflow()
{
    const QString loop = m_directory.filePath(QStringLiteral("loop.workflow"));
    const QString other = m_directory.filePath(QStringLiteral("other.workflow"));
    // A link may point to a name that does not exist yet. The first leads from loop to other, the
    // second back again, so following either never reaches a file.
    QVERIFY(QFile::link(other, loop));
    QVERIFY(QFile::link(loop, other));
    EditorWindow window(m_registry, false);
    QString error;
    QVERIFY(!window.openWorkflow(loop, &error));
    QVERIFY2(error.contains(QStringLiteral("Too many levels of symbolic links")), qPrintable(error));
    // After the failed open, a save must not create a workflow at that path either; the checks
    // below find the link still there with its old target.
    QVERIFY(!window.save(&error));
    QVERIFY(QFileInfo(loop).isSymLink());
    QCOMPARE(QFileInfo(loop).symLinkTarget(), other);
    // The folder outlives this test and init() removes only the shared workflow, so the links are
    // cleared here.
    QVERIFY(QFile::remove(loop));
    QVERIFY(QFile::remove(other));
}

// Creates the application object, which must exist before any of the tests builds a window.
QTEST_MAIN(tst_ConcurrentEditors)
#include "tst_concurrent_editors.moc"
