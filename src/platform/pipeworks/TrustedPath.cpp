/*
 * Judges a path by the owner and write permissions of what it resolves to and of the folders above
 * that, and answers with an empty text or the reason for refusal. The full judgement resolves
 * links, then walks from the real path up to / or to a folder already known. With a table of known
 * folders, a shorter way is tried first: a non-link entry directly in a known folder needs only
 * its own check. Folders that pass are added to the table, so the order of calls affects the work
 * done.
 */
#include "platform/pipeworks/TrustedPath.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pipeworks::TrustedPath {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString userName(uid_t uid)
{
    // The entry lies in storage the next lookup may overwrite, so the name is copied into a
    // QString at once.
    const passwd *entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid)
{
    const group *entry = ::getgrgid(gid);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

// The owner's own group, which no one else belongs to (as a umask of 002 leaves it writable).
bool isPrivateGroupOf(gid_t group, uid_t owner)
{
    // A user or group without an entry counts as not private, so a group-writable file then fails.
    const passwd *user = ::getpwuid(owner);
    const struct group *entry = ::getgrgid(group);
    return user && entry && user->pw_gid == group && (!entry->gr_mem || !entry->gr_mem[0]);
}

// The real path, empty with `error` set when it cannot be resolved.
QString realPath(const QString &path, int *error)
{
    // With a null buffer realpath allocates the result with malloc, hence std::free as the
    // deleter.
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    *error = resolved ? 0 : errno;
    return resolved ? QFile::decodeName(resolved.get()) : QString();
}

bool isAboveTheProgram(const QString &folder)
{
    if (!QCoreApplication::instance())
        return false;
    const QString program = QCoreApplication::applicationFilePath();
    // The added slash keeps "/opt/app" from counting as above "/opt/application/run".
    return folder == QLatin1String("/") || program.startsWith(folder + QLatin1Char('/'));
}

// Why this one file or folder (its real path, whose lstat is `status`) cannot be trusted; empty when it can.
QString whyNotTrusted(const QString &real, const struct stat &status)
{
    const uid_t user = ::geteuid();
    if (status.st_uid != 0 && status.st_uid != user)
        return QStringLiteral("\"%1\" belongs to %2, neither root nor %3")
            .arg(real, userName(status.st_uid), userName(user));
    if (status.st_mode & S_IWOTH) {
        // The sticky bit means something here only on a folder; a world-writable file is refused
        // whatever its bits are.
        const bool sticky = S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX);
        if (!sticky || !isAboveTheProgram(real))
            return QStringLiteral("\"%1\" may be written by anyone").arg(real);
    }
    if ((status.st_mode & S_IWGRP) && status.st_gid != 0 && !isPrivateGroupOf(status.st_gid, status.st_uid))
        return QStringLiteral("\"%1\" may be written by the group %2").arg(real, groupName(status.st_gid));
    return QString();
}

QString parentOf(const QString &real)
{
    const qsizetype slash = real.lastIndexOf(QLatin1Char('/'));
    // "/srv/actions" gives "/srv"; "/srv", with its only slash at 0, gives "/", and so does "/"
    // itself.
    return slash <= 0 ? QStringLiteral("/") : real.left(slash);
}

// A file named in a folder already found trustworthy, judged alone when it is no link: its real path
// is the folder's followed by its name. Nothing when that does not hold (the whole path is judged).
std::optional<QString> whyUntrustedIn(const QString &given, TrustedFolders *known)
{
    // Three answers are possible: nullopt leaves the decision to the full walk, an empty text
    // accepts, and any other text is the reason for refusal.
    const qsizetype slash = given.lastIndexOf(QLatin1Char('/'));
    if (!given.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const auto folder = known->constFind(slash == 0 ? QStringLiteral("/") : given.left(slash));
    const QString name = given.mid(slash + 1);
    // "." and ".." name the folder itself or its parent, so folder plus name would not be their
    // real path. An empty name comes from a trailing slash.
    if (folder == known->constEnd() || name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return std::nullopt;
    struct stat status { };
    if (::lstat(QFile::encodeName(given).constData(), &status) != 0 || S_ISLNK(status.st_mode))
        return std::nullopt;
    // A known root is dropped before the slash is added, or "/srv" would become "//srv".
    const QString real = (*folder == QLatin1String("/") ? QString() : *folder) + QLatin1Char('/') + name;
    QString why = whyNotTrusted(real, status);
    // Entered under both spellings, so that later files are found whether named through the given
    // path or the real one.
    if (why.isEmpty() && S_ISDIR(status.st_mode)) {
        known->insert(given, real);
        known->insert(real, real);
    }
    return why;
}

} // namespace

QString whyUntrusted(const QString &path)
{
    return whyUntrusted(path, nullptr);
}

QString whyUntrusted(const QString &path, TrustedFolders *known)
{
    if (known)
        if (std::optional<QString> why = whyUntrustedIn(path, known))
            return *why;
    int error = 0;
    const QString real = realPath(path, &error);
    if (real.isEmpty())
        return error == ENOENT ? QString()
                               : QStringLiteral("\"%1\" cannot be resolved (%2)").arg(path, systemReason(error));
    // Collected first and entered only after the walk succeeds, so a folder below a refused one
    // never gets into the table.
    QStringList folders;
    for (QString current = real;; current = parentOf(current)) {
        // A known folder was entered only after the folders above it passed, so the walk can end
        // here.
        if (known && known->contains(current))
            break;
        struct stat status { };
        if (::lstat(QFile::encodeName(current).constData(), &status) != 0)
            return QStringLiteral("\"%1\" cannot be examined (%2)").arg(current, systemReason(errno));
        if (const QString why = whyNotTrusted(current, status); !why.isEmpty())
            return why;
        if (S_ISDIR(status.st_mode))
            folders << current;
        // parentOf("/") is "/" again; without this the loop would not end.
        if (current == QLatin1String("/"))
            break;
    }
    if (known) {
        for (const QString &folder : std::as_const(folders))
            known->insert(folder, folder);
        // Files are not entered, so this holds only when the path leads to a folder. A relative
        // path is left out, as its meaning changes with the working directory.
        if (known->contains(real) && path.startsWith(QLatin1Char('/')))
            known->insert(path, real);
    }
    return QString();
}

} // namespace pipeworks::TrustedPath
