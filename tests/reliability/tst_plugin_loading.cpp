// The program loads action plug-ins only from its action directories, by identifier: a workflow that
// names a library, a bundle folder or an action installed elsewhere never gets that code loaded. A
// bundle that could be anyone's, or whose files are no plain files, is passed over with one line.
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Starts the built program as a child process on a workflow with one action and judges it from
// outside, by its exit code, its lines on standard error and a marker file that a test library
// leaves when it is loaded. One master bundle is built before the first case, in a folder the
// program is not told of; the rows about damaged bundles work on copies, each in a folder named
// after its row. The marker file is shared by all runs and removed before each, so finding it
// afterwards speaks of the last run alone. One case expects the marker, which gives its absence in
// the others a meaning.
class tst_PluginLoading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void workflowNeverLoadsALibraryItNames_data();
    void workflowNeverLoadsALibraryItNames();
    void markerPluginLoadsFromAnActionDirectory();
    void untrustedActionFoldersArePassedOver_data();
    void untrustedActionFoldersArePassedOver();
    void bundleFilesThatCannotBeReadArePassedOver_data();
    void bundleFilesThatCannotBeReadArePassedOver();

private:
    // An exit code of -1 stands for a program that crashed. No normal exit gives that value, so it
    // fails a comparison with 0 or 2.
    struct Run {
        int exitCode = -1;
        QByteArray standardError;
    };
    // Runs `pipeworks run` over a workflow with one action entry, the action directories being the
    // build tree's and `extraActionDirectory` (when given).
    // The program starts in `workingDirectory` when one is given.
    Run runWorkflow(const QByteArray &actionEntry, const QString &extraActionDirectory = QString(),
        const QString &workingDirectory = QString());
    // A copy of the marker bundle in `folder`/actions, with an interface file: the bundle's path.
    QString copyMarkerBundle(const QString &folder) const;

    // In the build tree: the folders above it are trusted, as those under /tmp are not.
    QTemporaryDir m_directory{ testfiles::trustedTemporaryTemplate(QStringLiteral("plugin-loading")) };
    QString m_bundlePath; // a bundle of the marker plug-in, outside every action directory
    QString m_libraryPath; // its library
    QString m_markerPath; // the file the library leaves when it is loaded
};

// Builds the master bundle that copyMarkerBundle copies from. Its Info.json names Marker.ui, which
// is not made here: the copies get theirs from copyMarkerBundle.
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
    // Just a path so far: runWorkflow hands it to the program in the environment, and the file
    // appears when the library is loaded.
    m_markerPath = m_directory.filePath(QStringLiteral("loaded"));
}

// Failures here end the whole test program through qFatal, because QVERIFY returns without a value
// and cannot stand in a function that returns a Run.
tst_PluginLoading::Run tst_PluginLoading::runWorkflow(
    const QByteArray &actionEntry, const QString &extraActionDirectory, const QString &workingDirectory)
{
    // A marker left by an earlier run would make the checks for its absence fail, and the check
    // for its presence pass without a load. That there is often nothing to remove is no error.
    QFile::remove(m_markerPath);
    const QString workflow = m_directory.filePath(QStringLiteral("test.workflow"));
    QFile file(workflow);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(workflow));
    file.write(R"({"pipeworks": 1, "actions": [)" + actionEntry + "]}");
    // Closing writes out QFile's buffer, so the child finds the whole workflow.
    file.close();

    // The child inherits the test's environment; the two inserts below replace whatever values
    // these variables had in it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The build tree's directory stays in the list, so pipeworks.disklayout can be found in every
    // run. With an extra directory /r/actions the variable ends in ":/r/actions".
    QStringList directories{ QStringLiteral(DISKLAYOUT_ACTIONS_DIR) };
    if (!extraActionDirectory.isEmpty())
        directories << extraActionDirectory;
    environment.insert(QStringLiteral("PIPEWORKS_ACTION_PATH"), directories.join(QLatin1Char(':')));
    environment.insert(QStringLiteral("RELIABILITY_MARKER_FILE"), m_markerPath);
    QProcess program;
    program.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        program.setWorkingDirectory(workingDirectory);
    program.start(QStringLiteral(PIPEWORKS_PROGRAM), { QStringLiteral("run"), workflow });
    // A child that reads its standard input meets the end of it at once instead of waiting.
    program.closeWriteChannel();
    // The default limit is 30 seconds. A program that blocks, for instance on a FIFO in a bundle,
    // ends up here, as does one that could not be started.
    if (!program.waitForFinished())
        qFatal("pipeworks run did not finish");
    return { program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1, program.readAllStandardError() };
}

// Returns an empty string on any failure, which callers must check. QFile::copy does not
// overwrite, so `folder` must not hold a bundle yet. Modes are set on `folder`, on its actions
// folder and on the bundle, not on anything above them, so changes to these modes have to come
// after this call.
QString tst_PluginLoading::copyMarkerBundle(const QString &folder) const
{
    const QDir bundle(QDir(folder).filePath(QStringLiteral("actions/Marker.action")));
    if (!QDir().mkpath(bundle.path()))
        return QString();
    for (const QString &name : { QStringLiteral("libMarker.so"), QStringLiteral("Info.json") })
        if (!QFile::copy(QDir(m_bundlePath).filePath(name), bundle.filePath(name)))
            return QString();
    if (!testfiles::writeFile(bundle.filePath(QStringLiteral("Marker.ui")), "<ui version=\"4.0\"/>"))
        return QString();
    // As a umask of 022 makes them, whatever the test's own umask.
    for (const QString &path : { folder, QFileInfo(bundle.path()).path(), bundle.path() })
        ::chmod(QFile::encodeName(path).constData(), 0755);
    return bundle.path();
}

// %library and %bundle are filled in by the test function. Code 2 goes with an action that is not
// found, 0 with a known action whose additional keys must have no effect.
void tst_PluginLoading::workflowNeverLoadsALibraryItNames_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the library's path as the action") << R"({"action": "%library"})" << 2;
    QTest::newRow("the bundle folder's path as the action") << R"({"action": "%bundle"})" << 2;
    QTest::newRow("a path from an action directory to the library")
        << R"({"action": "../../elsewhere/Marker.action/libMarker.so"})" << 2;
    // The identifier itself is right, as markerPluginLoadsFromAnActionDirectory shows; what keeps
    // the bundle out is that its folder is not in the list.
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
    // All occurrences are replaced, so an entry may use a placeholder twice. The key "library" has
    // no percent sign and stays.
    entry.replace(QStringLiteral("%library"), m_libraryPath).replace(QStringLiteral("%bundle"), m_bundlePath);
    const Run run = runWorkflow(entry.toUtf8());
    // Checked before the exit code, so that a load is reported as one and not as a wrong number.
    QVERIFY2(!QFile::exists(m_markerPath), "the workflow got the marker library loaded");
    QCOMPARE(run.exitCode, exitCode);
    // A single newline means a single line of message. Rows that succeed leave standard error
    // unchecked.
    if (exitCode == 2)
        QCOMPARE(run.standardError.count('\n'), 1);
}

// Guards the other cases: if the library could not leave its file, their checks for its absence
// would pass whatever the program did. The directory passed is the bundle's parent, since an
// action directory is the folder that holds bundles.
void tst_PluginLoading::markerPluginLoadsFromAnActionDirectory()
{
    // The marker works: installed in an action directory, its identifier loads it.
    runWorkflow(R"({"action": "reliability.marker"})", QFileInfo(m_bundlePath).absolutePath());
    QVERIFY(QFile::exists(m_markerPath));
}

namespace {

// How a row changes the copy of the bundle made in `folder`, whose path is `bundle`.
enum class Change {
    None,
    WritableActionFolder,
    WritableBundle,
    WritableLibrary,
    WritableRunLibrary,
    WritableInfo,
    WritableInterface,
    WritableParent,
    StickyParent,
    LibraryLinkIntoWritableFolder,
    ForeignOwner,
    RelativeActionPath
};

// Sets the whole mode instead of adding bits, and chmod ignores the umask, so the result is exact.
// Plain data files are given 0666, the sticky folder 01777.
bool makeWritable(const QString &path, mode_t mode = 0777)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Gives `path` and then what lies in it to `owner`, whose number serves as the group too, and
// stops at the first failure. lchown changes a link itself, not the file it leads to.
bool chownAll(const QString &path, uid_t owner)
{
    if (::lchown(QFile::encodeName(path).constData(), owner, owner) != 0)
        return false;
    if (!QFileInfo(path).isDir())
        return true;
    // Without NoDotAndDotDot the recursion would go round in the same folder and climb to its
    // parent.
    const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return std::all_of(
        names.cbegin(), names.cend(), [&](const QString &name) { return chownAll(QDir(path).filePath(name), owner); });
}

} // namespace

void tst_PluginLoading::untrustedActionFoldersArePassedOver_data()
{
    QTest::addColumn<Change>("change");
    // The file or folder the warning names, relative to the row's folder, and what it says of it.
    QTest::addColumn<QString>("culprit");
    QTest::addColumn<QString>("why");
    QTest::newRow("a world-writable action folder")
        << Change::WritableActionFolder << QStringLiteral("actions") << QStringLiteral("may be written by anyone");
    QTest::newRow("a world-writable bundle") << Change::WritableBundle << QStringLiteral("actions/Marker.action")
                                             << QStringLiteral("may be written by anyone");
    QTest::newRow("a world-writable library")
        << Change::WritableLibrary << QStringLiteral("actions/Marker.action/libMarker.so")
        << QStringLiteral("may be written by anyone");
    QTest::newRow("a world-writable run library")
        << Change::WritableRunLibrary << QStringLiteral("actions/Marker.action/libMarkerRun.so")
        << QStringLiteral("may be written by anyone");
    QTest::newRow("a writable Info.json") << Change::WritableInfo << QStringLiteral("actions/Marker.action/Info.json")
                                          << QStringLiteral("may be written by anyone");
    QTest::newRow("a writable interface file")
        << Change::WritableInterface << QStringLiteral("actions/Marker.action/Marker.ui")
        << QStringLiteral("may be written by anyone");
    // The actions folder and the bundle keep 0755 here, yet anyone who may write their parent
    // could rename the folder and put another in its place. So the parent is the one to be named.
    QTest::newRow("a 0755 folder in a writable parent")
        << Change::WritableParent << QStringLiteral("open") << QStringLiteral("may be written by anyone");
    // The sticky bit keeps others from renaming or deleting what is not theirs; the folder is
    // expected to be refused all the same.
    QTest::newRow("a 0755 folder in a sticky writable parent, as in tmp")
        << Change::StickyParent << QStringLiteral("sticky") << QStringLiteral("may be written by anyone");
    // The folder the link leads to is named, not the library, whose own mode is left as it was.
    QTest::newRow("a library linked into a writable folder")
        << Change::LibraryLinkIntoWritableFolder << QStringLiteral("open")
        << QStringLiteral("may be written by anyone");
    // chownAll gives the bundle to user 65534, whose account is called nobody on Debian.
    QTest::newRow("another user's bundle")
        << Change::ForeignOwner << QStringLiteral("actions/Marker.action") << QStringLiteral("belongs to nobody");
    // The culprit of this row is not used: the expected line quotes the entry as it was given.
    QTest::newRow("a relative entry of PIPEWORKS_ACTION_PATH")
        << Change::RelativeActionPath << QStringLiteral("actions") << QStringLiteral("absolute paths only");
}

void tst_PluginLoading::untrustedActionFoldersArePassedOver()
{
    QFETCH(Change, change);
    QFETCH(QString, culprit);
    QFETCH(QString, why);
    if (change == Change::ForeignOwner && ::geteuid() != 0)
        QSKIP("giving the bundle to another user needs root");
    // The row "a writable Info.json" works in a_writable_Info.json. A folder for each row means no
    // copy meets the files of another.
    const QDir row(m_directory.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    // The bundle's folder sits in `open` or `sticky` where the parent is what is wrong.
    const QString folder = change == Change::WritableParent ? row.filePath(QStringLiteral("open"))
        : change == Change::StickyParent                    ? row.filePath(QStringLiteral("sticky"))
                                                            : row.path();
    const QString bundle = copyMarkerBundle(folder);
    QVERIFY(!bundle.isEmpty());
    QString actionPath = QDir(folder).filePath(QStringLiteral("actions"));
    switch (change) {
    case Change::None:
        break;
    case Change::WritableActionFolder:
        QVERIFY(makeWritable(actionPath));
        break;
    case Change::WritableBundle:
        QVERIFY(makeWritable(bundle));
        break;
    case Change::WritableLibrary:
        QVERIFY(makeWritable(QDir(bundle).filePath(QStringLiteral("libMarker.so"))));
        break;
    case Change::WritableRunLibrary: {
        // The bundle names a run library beside its plug-in, as the headless run loads it.
        const QDir folderOfBundle(bundle);
        // The run library is the marker library under a second name, so loading either one would
        // leave the marker file.
        QVERIFY(QFile::copy(folderOfBundle.filePath(QStringLiteral("libMarker.so")),
            folderOfBundle.filePath(QStringLiteral("libMarkerRun.so"))));
        // The copied Info.json has no runLibrary key, so it is replaced by one that has.
        QVERIFY(testfiles::writeFile(folderOfBundle.filePath(QStringLiteral("Info.json")),
            R"({"identifier": "reliability.marker", "library": "libMarker.so", "runLibrary": "libMarkerRun.so",
                "interfaceFile": "Marker.ui"})"));
        QVERIFY(makeWritable(folderOfBundle.filePath(QStringLiteral("libMarkerRun.so"))));
        break;
    }
    case Change::WritableInfo:
        QVERIFY(makeWritable(QDir(bundle).filePath(QStringLiteral("Info.json")), 0666));
        break;
    case Change::WritableInterface:
        QVERIFY(makeWritable(QDir(bundle).filePath(QStringLiteral("Marker.ui")), 0666));
        break;
    case Change::WritableParent:
        QVERIFY(makeWritable(folder));
        break;
    case Change::StickyParent:
        QVERIFY(makeWritable(folder, 01777));
        break;
    case Change::LibraryLinkIntoWritableFolder: {
        const QString open = row.filePath(QStringLiteral("open"));
        QVERIFY(QDir().mkpath(open));
        QVERIFY(makeWritable(open));
        const QString library = QDir(bundle).filePath(QStringLiteral("libMarker.so"));
        // The library is moved first, because a link cannot be made under a name still in use. The
        // bundle then looks complete, with its library living in the open folder.
        QVERIFY(QFile::rename(library, QDir(open).filePath(QStringLiteral("libMarker.so"))));
        QVERIFY(QFile::link(QDir(open).filePath(QStringLiteral("libMarker.so")), library));
        break;
    }
    case Change::ForeignOwner:
        QVERIFY(chownAll(bundle, 65534));
        break;
    case Change::RelativeActionPath:
        // The program starts in `folder`, where this relative path leads to the real bundle. It is
        // thus refused for being relative, not for being missing.
        actionPath = QStringLiteral("actions");
        break;
    }

    const Run run = runWorkflow(R"({"action": "reliability.marker"})", actionPath, folder);
    QVERIFY2(!QFile::exists(m_markerPath), "the marker library was loaded");
    QCOMPARE(run.exitCode, 2);
    // One warning, naming the first file or folder that failed, and the unknown action.
    const QString expected = change == Change::RelativeActionPath
        ? QStringLiteral("\"actions\" is passed over: ")
        : QStringLiteral("is passed over: \"%1\" ").arg(QDir(row.path()).filePath(culprit));
    // Trimming drops the last newline, which would otherwise give split a third, empty line.
    const QList<QByteArray> lines = run.standardError.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.first().contains(expected.toLocal8Bit()) && lines.first().contains(why.toLocal8Bit()),
        run.standardError.constData());
    QVERIFY2(lines.last().contains("no such action installed"), run.standardError.constData());
}

void tst_PluginLoading::bundleFilesThatCannotBeReadArePassedOver_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    // Three files in four conditions make twelve rows. strings/en.json is neither in the copied
    // bundle nor named by its Info.json.
    for (const QString &file :
        { QStringLiteral("Info.json"), QStringLiteral("Marker.ui"), QStringLiteral("strings/en.json") }) {
        QTest::addRow("%s a FIFO", qPrintable(file))
            << file << QStringLiteral("fifo") << QStringLiteral("not a regular file");
        QTest::addRow("%s a 3 GB sparse file", qPrintable(file))
            << file << QStringLiteral("sparse") << QStringLiteral("too large for a bundle file");
        QTest::addRow("%s a device", qPrintable(file))
            << file << QStringLiteral("device") << QStringLiteral("not a regular file");
        // The C library's English text for ELOOP.
        QTest::addRow("%s a loop of links", qPrintable(file))
            << file << QStringLiteral("loop") << QStringLiteral("Too many levels of symbolic links");
    }
}

void tst_PluginLoading::bundleFilesThatCannotBeReadArePassedOver()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, why);
    if (kind == QLatin1String("device") && ::geteuid() != 0)
        QSKIP("making a device needs root");
    // A tag with a slash gives nested folders: "strings/en.json a FIFO" becomes en.json_a_FIFO
    // inside strings.
    const QDir row(m_directory.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    const QString bundle = copyMarkerBundle(row.path());
    QVERIFY(!bundle.isEmpty());
    const QString path = QDir(bundle).filePath(file);
    // Needed for strings/en.json, whose folder the copy lacks; for the other files it exists and
    // mkpath simply succeeds.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // mkfifo, mknod and QFile::link all fail on a name that exists. For strings/en.json there is
    // nothing to remove, so the result is not checked.
    QFile::remove(path);
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else if (kind == QLatin1String("sparse")) {
        QFile sparse(path);
        // Growing an empty file takes up almost no disk space. The cast matters: 3 << 30 is
        // 3221225472, more than an int holds.
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(3) << 30));
    } else if (kind == QLatin1String("device")) {
        // The null device's numbers, private to root.
        QCOMPARE(::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    } else {
        // Each link names the other as its target. The first can be made while its target does not
        // exist yet, and opening either one then fails with ELOOP.
        QVERIFY(QFile::link(path + QStringLiteral(".other"), path));
        QVERIFY(QFile::link(path, path + QStringLiteral(".other")));
    }

    // An unrelated workflow runs, without waiting on the file or reading gigabytes of it.
    const Run run = runWorkflow(R"({"action": "pipeworks.disklayout"})", QFileInfo(bundle).path());
    // Done before the checks, as a failing one returns at once and would leave the special file
    // behind.
    QFile::remove(path);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.standardError.trimmed().split('\n');
    // Just the warning about the bundle: the workflow's own action is found, so no second line
    // follows as in untrustedActionFoldersArePassedOver.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains("action bundle \"" + QFile::encodeName(bundle) + "\" is passed over")
            && lines.first().contains(why.toLocal8Bit()),
        run.standardError.constData());
}

// An application without a GUI is enough, since plug-ins are loaded in the child process and not
// in this one.
QTEST_GUILESS_MAIN(tst_PluginLoading)
#include "tst_plugin_loading.moc"
