// A path judged with the folders a scan has already found trustworthy gets the verdict it gets alone:
// what the scan remembers spares work, never a check.
#include "TestFiles.h"
#include "platform/pipeworks/TrustedPath.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using pipeworks::TrustedPath::TrustedFolders;
using pipeworks::TrustedPath::whyUntrusted;

// Each row of the data function gets a folder of its own with the same tree of files, folders and
// links, and judges one path in it. The path is judged first without a memory, which settles the
// expected text, and then twice with a TrustedFolders that already holds folders of that row.
class tst_TrustedPath : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rememberedFoldersGiveTheSameVerdict_data();
    void rememberedFoldersGiveTheSameVerdict();

private:
    QTemporaryDir m_directory{ testfiles::trustedTemporaryTemplate(QStringLiteral("trusted-path")) };
    QString m_root; // the row's folder, trusted
};

namespace {

// Sets the exact permission bits, which the umask does not cut down as it does when a file is
// created. False when chmod fails, so that callers can wrap it in QVERIFY.
bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

void tst_TrustedPath::initTestCase()
{
    QVERIFY(m_directory.isValid());
    // Writable by the owner alone: the rows expect trust for paths below this folder, and a folder
    // above a path counts in its verdict.
    QVERIFY(setMode(m_directory.path(), 0755));
}

void tst_TrustedPath::rememberedFoldersGiveTheSameVerdict_data()
{
    QTest::addColumn<QString>("judged"); // relative to the row's folder
    // What the verdict names (relative to the row's folder) and says; both empty when it trusts.
    QTest::addColumn<QString>("culprit");
    QTest::addColumn<QString>("why");
    QTest::newRow("a plain file") << "plain" << QString() << QString();
    QTest::newRow("a world-writable file") << "open-file"
                                           << "open-file"
                                           << "may be written by anyone";
    // The file itself is 0644; the fault lies in its 0777 folder, so the verdict has to name the
    // folder and not the judged path.
    QTest::newRow("a file in a world-writable folder") << "open/inner"
                                                       << "open"
                                                       << "may be written by anyone";
    QTest::newRow("a plain folder") << "folder" << QString() << QString();
    QTest::newRow("a file in a plain folder") << "folder/inner" << QString() << QString();
    QTest::newRow("a link to a plain file") << "link-to-plain" << QString() << QString();
    QTest::newRow("a link into a world-writable folder") << "link-into-open"
                                                         << "open"
                                                         << "may be written by anyone";
    // "folder" is already remembered when this link is judged with a memory. Knowing the link's
    // own folder must not spare the check of the folder the link leads to.
    QTest::newRow("a folder's link into a world-writable folder") << "folder/link-into-open"
                                                                  << "open"
                                                                  << "may be written by anyone";
    // A path with nothing at its end gets an empty verdict, the same answer as a trusted one.
    QTest::newRow("nothing there") << "missing" << QString() << QString();
    QTest::newRow("through a folder that is not there") << "missing/../plain" << QString() << QString();
    // The slash asks for a folder where a regular file lies. The culprit keeps the slash, as the
    // message quotes the path the way it was given.
    QTest::newRow("a file named as a folder") << "plain/"
                                              << "plain/"
                                              << "cannot be resolved";
    QTest::newRow("a loop of links") << "loop"
                                     << "loop"
                                     << "Too many levels of symbolic links";
}

void tst_TrustedPath::rememberedFoldersGiveTheSameVerdict()
{
    QFETCH(QString, judged);
    QFETCH(QString, culprit);
    QFETCH(QString, why);
    // The row's name with underscores for spaces serves as folder name, so no row sees the files
    // of another.
    const QDir row(m_directory.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    QVERIFY(QDir().mkpath(row.filePath(QStringLiteral("open"))));
    QVERIFY(QDir().mkpath(row.filePath(QStringLiteral("folder"))));
    // Modes are set after mkpath, because the umask takes bits from a new folder: with 022, "open"
    // would come out as 0755 and not as 0777.
    QVERIFY(setMode(row.path(), 0755) && setMode(row.filePath(QStringLiteral("folder")), 0755));
    QVERIFY(setMode(row.filePath(QStringLiteral("open")), 0777));
    for (const QString &file : { QStringLiteral("plain"), QStringLiteral("open-file"), QStringLiteral("open/inner"),
             QStringLiteral("folder/inner") }) {
        QVERIFY(testfiles::writeFile(row.filePath(file), "x"));
        QVERIFY(setMode(row.filePath(file), 0644));
    }
    QVERIFY(setMode(row.filePath(QStringLiteral("open-file")), 0666));
    QVERIFY(QFile::link(row.filePath(QStringLiteral("plain")), row.filePath(QStringLiteral("link-to-plain"))));
    QVERIFY(QFile::link(row.filePath(QStringLiteral("open/inner")), row.filePath(QStringLiteral("link-into-open"))));
    QVERIFY(
        QFile::link(row.filePath(QStringLiteral("open/inner")), row.filePath(QStringLiteral("folder/link-into-open"))));
    // The first argument is the target. It does not exist yet, which a symbolic link allows; the
    // next link closes the circle.
    QVERIFY(QFile::link(row.filePath(QStringLiteral("loop")), row.filePath(QStringLiteral("loop-back"))));
    QVERIFY(QFile::link(row.filePath(QStringLiteral("loop-back")), row.filePath(QStringLiteral("loop"))));

    // Joined as plain text, so that "plain/" and "missing/../plain" reach whyUntrusted as the row
    // spells them.
    const QString path = row.path() + QLatin1Char('/') + judged;
    const QString alone = whyUntrusted(path);
    if (culprit.isEmpty()) {
        QCOMPARE(alone, QString());
    } else {
        // The quotes are part of the match: without them a culprit "open" would also be found in a
        // message about "open-file".
        QVERIFY2(alone.contains(QStringLiteral("\"%1\"").arg(row.path() + QLatin1Char('/') + culprit))
                && alone.contains(why),
            qPrintable(alone));
    }
    // As a scan judges it: its folders found trustworthy first, then its neighbours and the path itself.
    TrustedFolders known;
    QCOMPARE(whyUntrusted(row.path(), &known), QString());
    QCOMPARE(whyUntrusted(row.filePath(QStringLiteral("folder")), &known), QString());
    // An empty memory would make the comparisons below repeat the check without one and prove
    // nothing.
    QVERIFY(!known.isEmpty());
    QCOMPARE(whyUntrusted(row.filePath(QStringLiteral("plain")), &known), QString());
    // Compares the whole message, so a remembered folder may change neither the verdict nor the
    // culprit or the wording.
    QCOMPARE(whyUntrusted(path, &known), alone);
    // Judged again, now that it may be remembered itself.
    QCOMPARE(whyUntrusted(path, &known), alone);
}

// The test makes no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_TrustedPath)
#include "tst_trusted_path.moc"
