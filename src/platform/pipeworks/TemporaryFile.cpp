/*
 * Handles the temporary file that is written beside a target before taking its place. openBeside
 * prefers a file without a name, which giveName later links into the folder, and falls back to a
 * named one from mkostemp. Both ways give names of one pattern, and removeStale relies on that
 * pattern to find leftovers.
 */
#include "platform/pipeworks/TemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pipeworks::TemporaryFile {

namespace {

// ".NAME." and this many letters or digits, as mkostemp makes it.
constexpr qsizetype uniqueLetters = 6;

QByteArray temporaryPrefix(const QFileInfo &target)
{
    return QFile::encodeName(QDir(target.path()).filePath(QStringLiteral(".%1.").arg(target.fileName())));
}

bool isUniqueLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool hasTemporaryForm(const QByteArray &entry, const QByteArray &prefix)
{
    // For "plan.json" the prefix ".plan.json." has 11 characters, so an entry must have 17; the
    // size test also ensures that the last six exist.
    if (entry.size() != prefix.size() + uniqueLetters || !entry.startsWith(prefix))
        return false;
    return std::all_of(entry.cend() - uniqueLetters, entry.cend(), isUniqueLetter);
}

bool isOlder(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

void removeStale(const QFileInfo &target, const timespec &since)
{
    const QByteArray folderName = QFile::encodeName(target.path());
    // readdir gives bare names, so this prefix has no folder, unlike the one from temporaryPrefix.
    const QByteArray prefix = QFile::encodeName(QStringLiteral(".%1.").arg(target.fileName()));
    DIR *folder = ::opendir(folderName.constData());
    if (!folder)
        return;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (!hasTemporaryForm(name, prefix))
            continue;
        struct stat status { };
        // Links are not followed, so a link of a matching name is not a regular file and stays. A
        // time equal to `since` is not older and stays too.
        if (::fstatat(::dirfd(folder), name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
            && isOlder(status.st_mtim, since))
            ::unlinkat(::dirfd(folder), name.constData(), 0);
    }
    ::closedir(folder);
}

int openBeside(const QFileInfo &target, QByteArray *name)
{
    name->clear();
    // giveName links through /proc/self/fd; without it an unnamed file could not be given a name
    // afterwards.
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int unnamed
            = ::open(QFile::encodeName(target.path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (unnamed >= 0)
            return unnamed;
    }
    *name = temporaryPrefix(target) + QByteArray(uniqueLetters, 'X');
    // mkostemp writes the chosen letters over the X's in `name` itself.
    return ::mkostemp(name->data(), O_CLOEXEC);
}

int giveName(int fd, const QFileInfo &target, QByteArray *name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray prefix = temporaryPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = prefix;
        // sizeof counts the closing null: 63 - 1 = 62, and bounded() excludes its limit, so the
        // index runs from 0 to 61.
        for (qsizetype i = 0; i < uniqueLetters; ++i)
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        // The /proc entry is a link to the open file and has to be followed. linkat does not
        // replace an existing name, so a collision gives EEXIST and another try.
        if (::linkat(AT_FDCWD, link.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW) == 0) {
            *name = candidate;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

} // namespace pipeworks::TemporaryFile
