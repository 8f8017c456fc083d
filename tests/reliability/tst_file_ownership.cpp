// A saved workflow stays the file it was: its owner, group and mode (a save by root of a user's file
// too), the link that led to it, and what cannot be kept (another name of the file) is said.
#include "TestFiles.h"

#include "platform/pipeworks/WorkflowDocument.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

class tst_FileOwnership : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveKeepsOwnerGroupAndMode_data();
    void saveKeepsOwnerGroupAndMode();
    void saveThroughALinkKeepsTheLink();
    void hardLinkThatCannotFollowIsSaid();

private:
    // Each case saves a workflow written afresh in a folder of its own.
    std::optional<QTemporaryDir> m_directory;
    QString m_path;
};

namespace {

using testfiles::readFile;
using testfiles::writeFile;

const QByteArray kWorkflow = R"({"pipeworks": 1, "actions": [{"action": "pipeworks.disklayout"}]})";

struct stat statusOf(const QString &path)
{
    struct stat status { };
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Loads the file, changes the document and saves it; the save's notice, or "failed: ...".
QString editAndSave(const QString &path)
{
    pipeworks::WorkflowDocument document;
    QString error;
    if (!document.load(path, &error))
        return QStringLiteral("failed: ") + error;
    document.insertAction(1, QStringLiteral("pipeworks.partitionscript"), {});
    QString notice;
    if (!document.save(&error, pipeworks::WorkflowDocument::Changes::Keep, &notice))
        return QStringLiteral("failed: ") + error;
    return notice;
}

// Whether the file holds what editAndSave added.
bool holdsTheEdit(const QString &path)
{
    return readFile(path).contains("pipeworks.partitionscript");
}

} // namespace

void tst_FileOwnership::init()
{
    m_directory.emplace();
    m_path = m_directory->filePath(QStringLiteral("saved.workflow"));
    QVERIFY(writeFile(m_path, kWorkflow));
}

void tst_FileOwnership::cleanup()
{
    m_directory.reset();
}

void tst_FileOwnership::saveKeepsOwnerGroupAndMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("foreignOwner");
    QTest::newRow("mode 600") << 0600 << false;
    QTest::newRow("mode 640") << 0640 << false;
    QTest::newRow("mode 664") << 0664 << false;
    // What root's saves did to a user's files.
    QTest::newRow("another user's mode 600") << 0600 << true;
    QTest::newRow("another user's read-only file") << 0444 << true;
}

void tst_FileOwnership::saveKeepsOwnerGroupAndMode()
{
    QFETCH(int, mode);
    QFETCH(bool, foreignOwner);
    if (foreignOwner && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QByteArray name = QFile::encodeName(m_path);
    // nobody:nogroup on Debian.
    const uid_t owner = foreignOwner ? 65534 : ::geteuid();
    const gid_t group = foreignOwner ? 65534 : ::getegid();
    QCOMPARE(::chown(name.constData(), owner, group), 0);
    QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);

    QCOMPARE(editAndSave(m_path), QString());
    const struct stat status = statusOf(m_path);
    QCOMPARE(status.st_uid, owner);
    QCOMPARE(status.st_gid, group);
    QCOMPARE(int(status.st_mode & 07777), mode);
    QVERIFY(holdsTheEdit(m_path));
}

void tst_FileOwnership::saveThroughALinkKeepsTheLink()
{
    const QString link = m_directory->filePath(QStringLiteral("link.workflow"));
    QVERIFY(QFile::link(QStringLiteral("saved.workflow"), link));
    QCOMPARE(editAndSave(link), QString());
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(holdsTheEdit(m_path));
}

void tst_FileOwnership::hardLinkThatCannotFollowIsSaid()
{
    const QString other = m_directory->filePath(QStringLiteral("other.workflow"));
    QCOMPARE(::link(QFile::encodeName(m_path).constData(), QFile::encodeName(other).constData()), 0);
    const QString notice = editAndSave(m_path);
    QVERIFY2(notice.contains(QStringLiteral("1 other hard link(s) keep the previous content")), qPrintable(notice));
    QVERIFY(holdsTheEdit(m_path));
    QCOMPARE(readFile(other), kWorkflow);
}

QTEST_GUILESS_MAIN(tst_FileOwnership)
#include "tst_file_ownership.moc"
