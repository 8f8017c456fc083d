/*
 * Opens a path without blocking, checks what was opened, then reads it in chunks up to a byte
 * limit. The type and size checks use the open descriptor, not the path, so they concern the same
 * file that is read even if the path is replaced meanwhile. Each exit after a successful open
 * closes the descriptor, and `bytes` is left empty unless the result is Whole.
 */
#include "platform/deskbase/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deskbase::RegularFile {

namespace {

Read fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return Read::Failed;
}

QString cannotBeRead(const QString &path, int error)
{
    return QStringLiteral("%1: cannot be read (%2)").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

Read readWhole(const QString &path, qint64 limit, QByteArray *bytes, QString *errorMessage)
{
    bytes->clear();
    // Opening a FIFO for reading would wait for a writer; without blocking it opens at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Missing sets no message; ENOENT also comes when a folder in the path does not exist.
    if (fd < 0)
        return errno == ENOENT ? Read::Missing : fail(errorMessage, cannotBeRead(path, errno));
    struct stat status { };
    if (::fstat(fd, &status) != 0) {
        // Saved first, because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(errorMessage, cannotBeRead(path, error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(errorMessage,
            S_ISDIR(status.st_mode) ? QStringLiteral("%1: is a folder, not a file").arg(path)
                                    : QStringLiteral("%1: not a regular file").arg(path));
    }
    if (status.st_size > limit) {
        ::close(fd);
        return Read::TooLarge;
    }
    // The size is a hint only (the file may grow while it is read): the limit holds for what is read.
    bytes->reserve(qsizetype(status.st_size) + 1);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal came before any data was read, so the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            bytes->clear();
            return fail(errorMessage, cannotBeRead(path, error));
        }
        if (got == 0)
            break;
        // Tested before appending: with a limit of 10 and 8 bytes held, 3 more give TooLarge,
        // while 2 more just fit.
        if (bytes->size() + got > limit) {
            ::close(fd);
            bytes->clear();
            return Read::TooLarge;
        }
        bytes->append(buffer, got);
    }
    ::close(fd);
    return Read::Whole;
}

} // namespace deskbase::RegularFile
