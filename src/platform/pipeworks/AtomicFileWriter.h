#pragma once

#include <QByteArray>
#include <QString>

namespace pipeworks {

// Replaces a file with new bytes in one step: they go to a temporary file beside it, which takes the
// old file's owner, group and mode, reaches the disk, and is then renamed over it. A symbolic link is
// followed, so the file it names is replaced and the link stays. Until the rename nothing of the old
// file changes, so a full disk, a write error or a kill leaves it byte for byte as it was.
class AtomicFileWriter {
public:
    // False, with `errorMessage` set to "PATH: cannot be written (REASON)" in the system's words, when
    // the file was not replaced. `notice` tells what could not be kept of the old file (its owner, its
    // other hard links); it is empty when everything was.
    static bool write(const QString &path, const QByteArray &bytes, QString *errorMessage, QString *notice = nullptr);

    // The file a path names once its symbolic links are followed (it need not exist); empty, with
    // `errorMessage` set, for a loop of links.
    static QString resolvedPath(const QString &path, QString *errorMessage);
};

} // namespace pipeworks
