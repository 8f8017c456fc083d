// The program loads action plug-ins only from its action directories, by identifier: a workflow that
// names a library, a bundle folder or an action installed elsewhere never gets that code loaded.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_PluginLoading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void workflowNeverLoadsALibraryItNames_data();
    void workflowNeverLoadsALibraryItNames();
    void markerPluginLoadsFromAnActionDirectory();

private:
    struct Run {
        int exitCode = -1;
        QByteArray standardError;
    };
    // Runs `pipeworks run` over a workflow with one action entry, the action directories being the
    // build tree's and `extraActionDirectory` (when given).
    Run runWorkflow(const QByteArray &actionEntry, const QString &extraActionDirectory = QString());

    QTemporaryDir m_directory;
    QString m_bundlePath; // a bundle of the marker plug-in, outside every action directory
    QString m_libraryPath; // its library
    QString m_markerPath; // the file the library leaves when it is loaded
};

void tst_PluginLoading::initTestCase()
{
    QVERIFY(m_directory.isValid());
    const QDir outside(m_directory.filePath(QStringLiteral("elsewhere")));
    m_bundlePath = outside.filePath(QStringLiteral("Marker.action"));
    QVERIFY(QDir().mkpath(m_bundlePath));
    m_libraryPath = QDir(m_bundlePath).filePath(QStringLiteral("libMarker.so"));
    QVERIFY(QFile::copy(QStringLiteral(RELIABILITY_MARKER_PLUGIN), m_libraryPath));
    QFile info(QDir(m_bundlePath).filePath(QStringLiteral("Info.json")));
    QVERIFY(info.open(QIODevice::WriteOnly));
    info.write(R"({"identifier": "reliability.marker", "library": "libMarker.so", "interfaceFile": "Marker.ui"})");
    info.close();
    m_markerPath = m_directory.filePath(QStringLiteral("loaded"));
}

tst_PluginLoading::Run tst_PluginLoading::runWorkflow(
    const QByteArray &actionEntry, const QString &extraActionDirectory)
{
    QFile::remove(m_markerPath);
    const QString workflow = m_directory.filePath(QStringLiteral("test.workflow"));
    QFile file(workflow);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(workflow));
    file.write(R"({"pipeworks": 1, "actions": [)" + actionEntry + "]}");
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList directories{ QStringLiteral(DISKLAYOUT_ACTIONS_DIR) };
    if (!extraActionDirectory.isEmpty())
        directories << extraActionDirectory;
    environment.insert(QStringLiteral("PIPEWORKS_ACTION_PATH"), directories.join(QLatin1Char(':')));
    environment.insert(QStringLiteral("RELIABILITY_MARKER_FILE"), m_markerPath);
    QProcess program;
    program.setProcessEnvironment(environment);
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
    entry.replace(QStringLiteral("%library"), m_libraryPath).replace(QStringLiteral("%bundle"), m_bundlePath);
    const Run run = runWorkflow(entry.toUtf8());
    QVERIFY2(!QFile::exists(m_markerPath), "the workflow got the marker library loaded");
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 2)
        QCOMPARE(run.standardError.count('\n'), 1);
}

void tst_PluginLoading::markerPluginLoadsFromAnActionDirectory()
{
    // The marker works: installed in an action directory, its identifier loads it.
    runWorkflow(R"({"action": "reliability.marker"})", QFileInfo(m_bundlePath).absolutePath());
    QVERIFY(QFile::exists(m_markerPath));
}

QTEST_GUILESS_MAIN(tst_PluginLoading)
#include "tst_plugin_loading.moc"
