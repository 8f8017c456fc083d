/*
 * Waits for an exclusive flock on a folder's open descriptor and notes the time; closing the
 * descriptor releases it.
 */
#include "platform/pipeworks/FolderLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pipeworks {

FolderLock::FolderLock(const QString &folder)
{
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            // Makes held() false and keeps the destructor from closing the descriptor again.
            m_fd = -1;
            return;
        }
    }
    ::clock_gettime(CLOCK_REALTIME, &m_since);
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace pipeworks
