#include "platform/pipeworks/AtomicFileWriter.h"

#include "platform/pipeworks/FolderLock.h"
#include "platform/pipeworks/TemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pipeworks {

namespace {

// As many links as the kernel follows before it calls it a loop.
constexpr int mostLinksFollowed = 40;

std::function<void()> &beforeReplace()
{
    static std::function<void()> hook;
    return hook;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool failWith(QString *errorMessage, const QString &path, int error)
{
    if (errorMessage)
        *errorMessage = QStringLiteral("%1: cannot be written (%2)").arg(path, systemReason(error));
    return false;
}

QString userName(uid_t uid)
{
    const passwd *entry = getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid)
{
    const group *entry = getgrgid(gid);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

mode_t modeOfNewFile()
{
    // The only way to learn the mask is to set it; nothing else runs meanwhile (one thread).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the temporary file the old file's owner, group and mode; says what could not be kept.
QString takeOwnerAndMode(int fd, const struct stat &old, const QString &path)
{
    QString notice;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not allowed to give the file away: the group may still be kept, if it is one of ours.
        const bool groupKept = ::fchown(fd, uid_t(-1), old.st_gid) == 0;
        notice = groupKept ? QStringLiteral("%1: saved, but it now belongs to %2 instead of %3 (%4)")
                                 .arg(path, userName(geteuid()), userName(old.st_uid), systemReason(EPERM))
                           : QStringLiteral("%1: saved, but it now belongs to %2:%3 instead of %4:%5 (%6)")
                                 .arg(path, userName(geteuid()), groupName(getegid()), userName(old.st_uid),
                                     groupName(old.st_gid), systemReason(EPERM));
    }
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0 && notice.isEmpty())
        notice = QStringLiteral("%1: saved, but its mode could not be kept (%2)").arg(path, systemReason(errno));
    return notice;
}

// The status of the file to be replaced, none when there is none yet. False, with the message, for
// anything but a regular file, and for a file its owner made read-only: it is not replaced behind
// their back (root may, as it may write it).
bool statReplaceable(
    const QByteArray &name, const QString &path, std::optional<struct stat> *old, QString *errorMessage)
{
    struct stat status { };
    if (::stat(name.constData(), &status) != 0) {
        if (errno == ENOENT)
            return true;
        return failWith(errorMessage, path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("%1: cannot be written (not a regular file)").arg(path);
        return false;
    }
    if (::access(name.constData(), W_OK) != 0)
        return failWith(errorMessage, path, errno);
    *old = status;
    return true;
}

// Gives the open temporary file the old file's owner and mode (a new file's mode when there is none)
// and the bytes, and sends them to the disk. The error, or 0.
int fillTemporary(
    int fd, const std::optional<struct stat> &old, const QByteArray &bytes, const QString &path, QStringList &notices)
{
    if (old) {
        const QString kept = takeOwnerAndMode(fd, *old, path);
        if (!kept.isEmpty())
            notices << kept;
    } else if (::fchmod(fd, modeOfNewFile()) != 0) {
        return errno;
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        return errno;
    return 0;
}

// The rename itself reaches the disk with the folder.
void syncFolder(const QString &folderPath)
{
    const int folder = ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

QString AtomicFileWriter::resolvedPath(const QString &path, QString *errorMessage)
{
    QString current = path;
    for (int i = 0; i <= mostLinksFollowed; ++i) {
        const QFileInfo info(current);
        if (!info.isSymbolicLink())
            return current;
        const QByteArray name = QFile::encodeName(current);
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target - 1);
        if (length < 0)
            return current;
        const QString linked = QFile::decodeName(QByteArray(target, length));
        current = QDir::isAbsolutePath(linked) ? linked : QDir(info.path()).filePath(linked);
    }
    if (errorMessage)
        *errorMessage = QStringLiteral("%1: cannot be resolved (%2)").arg(path, systemReason(ELOOP));
    return QString();
}

void AtomicFileWriter::setBeforeReplace(std::function<void()> hook)
{
    beforeReplace() = std::move(hook);
}

bool AtomicFileWriter::write(
    const QString &path, const QByteArray &bytes, QString *errorMessage, QString *notice, const Check &check)
{
    if (notice)
        notice->clear();
    const QString target = resolvedPath(path, nullptr);
    if (target.isEmpty())
        return failWith(errorMessage, path, ELOOP);
    const QByteArray targetName = QFile::encodeName(target);
    const QFileInfo targetInfo(target);
    // From the check to the rename: another save of this program that checks meanwhile sees this one.
    const FolderLock lock(targetInfo.path());
    if (check && !check(errorMessage))
        return false;
    std::optional<struct stat> old;
    if (!statReplaceable(targetName, path, &old, errorMessage))
        return false;
    if (lock.held())
        TemporaryFile::removeStale(targetInfo, lock.since());

    QByteArray temporaryName;
    const int fd = TemporaryFile::openBeside(targetInfo, &temporaryName);
    if (fd < 0)
        return failWith(errorMessage, path, errno);
    QStringList notices;
    int error = fillTemporary(fd, old, bytes, path, notices);
    if (error == 0 && temporaryName.isEmpty())
        error = TemporaryFile::giveName(fd, targetInfo, &temporaryName);
    // Closed whatever happened; its own failure counts only when nothing failed before.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && beforeReplace())
        beforeReplace()();
    if (error == 0 && ::rename(temporaryName.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0) {
        if (!temporaryName.isEmpty())
            ::unlink(temporaryName.constData());
        return failWith(errorMessage, path, error);
    }
    syncFolder(targetInfo.path());
    // Another name of the same file cannot follow a rename; writing in place would not be atomic.
    if (old && old->st_nlink > 1)
        notices << QStringLiteral("%1: saved as a file of its own; its %2 other hard link(s) keep the previous content")
                       .arg(path)
                       .arg(old->st_nlink - 1);
    if (notice)
        *notice = notices.join(QStringLiteral("; "));
    return true;
}

} // namespace pipeworks
