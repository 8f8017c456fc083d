// The program loads action plug-ins only from its action directories, by identifier: a workflow that
// names a library, a bundle folder or an action installed elsewhere never gets that code loaded.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Finds out whether the program loads a library by using a marker plug-in that leaves a file when
// it is loaded. initTestCase installs it as a bundle outside the build tree's action directory,
// and the tests then point a workflow or PIPEWORKS_ACTION_PATH at it. runWorkflow deletes the
// marker file before it starts the program, so the file's presence afterwards speaks for that run
// alone. One test expects the marker to appear, since its absence in the others would otherwise
// prove nothing.
class tst_PluginLoading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void workflowNeverLoadsALibraryItNames_data();
    void workflowNeverLoadsALibraryItNames();
    void markerPluginLoadsFromAnActionDirectory();
    void untrustedActionFoldersArePassedOver_data();
    void untrustedActionFoldersArePassedOver();

private:
    struct Run {
        // Also -1 after a crash; a program that does not finish ends the whole test through qFatal
        // instead.
        int exitCode = -1;
        QByteArray standardError;
    };
    // Runs `pipeworks run` over a workflow with one action entry, the action directories being the
    // build tree's and `extraActionDirectory` (when given).
    // The program starts in `workingDirectory` when one is given.
    Run runWorkflow(const QByteArray &actionEntry, const QString &extraActionDirectory = QString(),
        const QString &workingDirectory = QString());

    // Shared by all tests and rows, so whatever a row changes in the bundle has to be put back for
    // the next one.
    QTemporaryDir m_directory;
    QString m_bundlePath; // a bundle of the marker plug-in, outside every action directory
    QString m_libraryPath; // its library
    QString m_markerPath; // the file the library leaves when it is loaded
};

void tst_PluginLoading::initTestCase()
{
    QVERIFY(m_directory.isValid());
    // The name elsewhere is written out again in the rows with relative paths, so it has to be
    // changed there too.
    const QDir outside(m_directory.filePath(QStringLiteral("elsewhere")));
    m_bundlePath = outside.filePath(QStringLiteral("Marker.action"));
    QVERIFY(QDir().mkpath(m_bundlePath));
    m_libraryPath = QDir(m_bundlePath).filePath(QStringLiteral("libMarker.so"));
    // A copy, so that the rows which change the library's mode and owner leave the built plug-in
    // alone.
    QVERIFY(QFile::copy(QStringLiteral(RELIABILITY_MARKER_PLUGIN), m_libraryPath));
    QFile info(QDir(m_bundlePath).filePath(QStringLiteral("Info.json")));
    QVERIFY(info.open(QIODevice::WriteOnly));
    info.write(R"({"identifier": "reliability.marker", "library": "libMarker.so", "interfaceFile": "Marker.ui"})");
    info.close();
    m_markerPath = m_directory.filePath(QStringLiteral("loaded"));
}

tst_PluginLoading::Run tst_PluginLoading::runWorkflow(
    const QByteArray &actionEntry, const QString &extraActionDirectory, const QString &workingDirectory)
{
    QFile::remove(m_markerPath);
    const QString workflow = m_directory.filePath(QStringLiteral("test.workflow"));
    QFile file(workflow);
    // QVERIFY returns without a value when it fails, which a function returning a Run does not
    // allow, hence qFatal.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(workflow));
    file.write(R"({"pipeworks": 1, "actions": [)" + actionEntry + "]}");
    // Closing flushes the buffered text; the program started below would otherwise read an
    // incomplete workflow.
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList directories{ QStringLiteral(DISKLAYOUT_ACTIONS_DIR) };
    if (!extraActionDirectory.isEmpty())
        directories << extraActionDirectory;
    // Replaces any value inherited from the caller's environment, so the directories searched
    // through this variable are exactly the ones listed here.
    environment.insert(QStringLiteral("PIPEWORKS_ACTION_PATH"), directories.join(QLatin1Char(':')));
    environment.insert(QStringLiteral("RELIABILITY_MARKER_FILE"), m_markerPath);
    QProcess program;
    program.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        program.setWorkingDirectory(workingDirectory);
    program.start(QStringLiteral(PIPEWORKS_PROGRAM), { QStringLiteral("run"), workflow });
    program.closeWriteChannel();
    if (!program.waitForFinished())
        qFatal("pipeworks run did not finish");
    return { program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, program.readAllStandardError() };
}

void tst_PluginLoading::workflowNeverLoadsALibraryItNames_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("exitCode");
    // The exit code is 2 where the action itself cannot be found. It is 0 in the last two rows,
    // where the action is known and the library named beside it or in its parameters has no
    // effect.
    QTest::newRow("the library's path as the action") << R"({"action": "%library"})" << 2;
    QTest::newRow("the bundle folder's path as the action") << R"({"action": "%bundle"})" << 2;
    QTest::newRow("a path from an action directory to the library")
        << R"({"action": "../../elsewhere/Marker.action/libMarker.so"})" << 2;
    QTest::newRow("the identifier of a bundle outside the action directories")
        << R"({"action": "reliability.marker"})" << 2;
    QTest::newRow("a library key beside a known action")
        << R"({"action": "pipeworks.disklayout", "library": "%library", "plugin": "%library"})" << 0;
    QTest::newRow("a library in the parameters")
        << R"({"action": "pipeworks.disklayout", "parameters": {"library": "%library"}})" << 0;
}

void tst_PluginLoading::workflowNeverLoadsALibraryItNames()
{
    QFETCH(QString, entry);
    QFETCH(int, exitCode);
    // Each occurrence is replaced, so the row with both a library and a plugin key gets the path
    // twice. For a folder /tmp/x, %library becomes /tmp/x/elsewhere/Marker.action/libMarker.so.
    entry.replace(QStringLiteral("%library"), m_libraryPath).replace(QStringLiteral("%bundle"), m_bundlePath);
    const Run run = runWorkflow(entry.toUtf8());
    // Checked before the exit code, so that a loaded library is reported as such and not as a
    // wrong number.
    QVERIFY2(!QFile::exists(m_markerPath), "the workflow got the marker library loaded");
    QCOMPARE(run.exitCode, exitCode);
    // A refused workflow is explained in a single line on standard error.
    if (exitCode == 2)
        QCOMPARE(run.standardError.count('\n'), 1);
}

void tst_PluginLoading::markerPluginLoadsFromAnActionDirectory()
{
    // The marker works: installed in an action directory, its identifier loads it.
    runWorkflow(R"({"action": "reliability.marker"})", QFileInfo(m_bundlePath).absolutePath());
    // The exit code is not looked at, since only the loading counts here.
    QVERIFY(QFile::exists(m_markerPath));
}

void tst_PluginLoading::untrustedActionFoldersArePassedOver_data()
{
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("actionPath");
    QTest::addColumn<QString>("passedOver");
    // The paths are already set, because Qt Test runs initTestCase before it asks for the rows.
    const QString folder = QFileInfo(m_bundlePath).absolutePath();
    // The first three rows change one level each, the folder, the bundle and then the library,
    // while the search path stays the same. A refusal therefore comes from the level that was
    // changed.
    QTest::newRow("a world-writable action folder") << folder << 0777 << folder << folder;
    QTest::newRow("a world-writable bundle") << m_bundlePath << 0777 << folder << m_bundlePath;
    QTest::newRow("a world-writable library") << m_libraryPath << 0777 << folder << m_libraryPath;
    // Relative to the folder the program is started in, which holds the bundle's folder.
    QTest::newRow("a relative entry of PIPEWORKS_ACTION_PATH")
        << QString() << 0 << QStringLiteral("elsewhere") << QStringLiteral("elsewhere");
}

void tst_PluginLoading::untrustedActionFoldersArePassedOver()
{
    QFETCH(QString, changed);
    QFETCH(int, mode);
    QFETCH(QString, actionPath);
    QFETCH(QString, passedOver);
    const QByteArray name = QFile::encodeName(changed);
    struct stat before { };
    // The row with the relative path changes nothing on disk: its empty name skips this block and
    // the restoring one, and its mode of 0 is never used.
    if (!changed.isEmpty()) {
        QCOMPARE(::stat(name.constData(), &before), 0);
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
        // Owned by another user too, as in the case of a root that runs it.
        if (::geteuid() == 0)
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    }
    const Run run = runWorkflow(R"({"action": "reliability.marker"})", actionPath, m_directory.path());
    // Put back before the result is checked, because a failing check returns at once and would
    // leave the changed mode and owner to the rows that follow.
    if (!changed.isEmpty()) {
        // st_mode also holds the file type, which the mask removes: 0100755 becomes 0755.
        QCOMPARE(::chmod(name.constData(), before.st_mode & 07777), 0);
        if (::geteuid() == 0)
            QCOMPARE(::chown(name.constData(), before.st_uid, before.st_gid), 0);
    }
    QVERIFY2(!QFile::exists(m_markerPath), "the marker library was loaded");
    // The same exit code as for a bundle that is not installed at all: once passed over, its
    // identifier is unknown.
    QCOMPARE(run.exitCode, 2);
    // Either message will do: the quoted path that was passed over, or the refusal that names the
    // library file. In the relative row the first form must show elsewhere as written in the
    // variable, since the opening quote rules out a resolved path.
    QVERIFY2(run.standardError.contains("\"" + passedOver.toLocal8Bit() + "\" is passed over")
            || run.standardError.contains("library \"libMarker.so\" is not loaded"),
        run.standardError.constData());
}

QTEST_GUILESS_MAIN(tst_PluginLoading)
#include "tst_plugin_loading.moc"
