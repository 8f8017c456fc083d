#pragma once

#include <QString>

#include <ctime>

namespace pipeworks {

// An advisory lock (flock) on a folder, held while the object lives: the saves of this program into
// one folder take turns with it. Without one (a folder that may be written but not read, a file
// system without locks) held() is false and the save goes on as it would have.
class FolderLock {
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    bool held() const { return m_fd >= 0; }
    // When the lock was taken: a file of this program's saves that is older was left by one that ended.
    const timespec &since() const { return m_since; }

private:
    int m_fd = -1;
    timespec m_since{};
};

} // namespace pipeworks
