#include "platform/pipeworks/TrustedPath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <memory>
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
    const passwd *user = ::getpwuid(owner);
    const struct group *entry = ::getgrgid(group);
    return user && entry && user->pw_gid == group && (!entry->gr_mem || !entry->gr_mem[0]);
}

// The real path, empty with `error` set when it cannot be resolved.
QString realPath(const QString &path, int *error)
{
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
    return folder == QLatin1String("/") || program.startsWith(folder + QLatin1Char('/'));
}

// Why this one file or folder (its real path) cannot be trusted; empty when it can.
QString whyNotTrusted(const QString &real)
{
    struct stat status { };
    if (::lstat(QFile::encodeName(real).constData(), &status) != 0)
        return QStringLiteral("\"%1\" cannot be examined (%2)").arg(real, systemReason(errno));
    const uid_t user = ::geteuid();
    if (status.st_uid != 0 && status.st_uid != user)
        return QStringLiteral("\"%1\" belongs to %2, neither root nor %3")
            .arg(real, userName(status.st_uid), userName(user));
    if (status.st_mode & S_IWOTH) {
        const bool sticky = S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX);
        if (!sticky || !isAboveTheProgram(real))
            return QStringLiteral("\"%1\" may be written by anyone").arg(real);
    }
    if ((status.st_mode & S_IWGRP) && status.st_gid != 0 && !isPrivateGroupOf(status.st_gid, status.st_uid))
        return QStringLiteral("\"%1\" may be written by the group %2").arg(real, groupName(status.st_gid));
    return QString();
}

} // namespace

QString whyUntrusted(const QString &path)
{
    int error = 0;
    QString current = realPath(path, &error);
    if (current.isEmpty())
        return error == ENOENT ? QString()
                               : QStringLiteral("\"%1\" cannot be resolved (%2)").arg(path, systemReason(error));
    for (;;) {
        if (const QString why = whyNotTrusted(current); !why.isEmpty())
            return why;
        if (current == QLatin1String("/"))
            return QString();
        current = QFileInfo(current).path();
    }
}

} // namespace pipeworks::TrustedPath
