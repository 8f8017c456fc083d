#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace pipeworks {

// Replaces a file with new bytes in one step: they go to a temporary file beside it, which takes the
// old file's owner, group and mode, reaches the disk, and is then renamed over it. A symbolic link is
// followed, so the file it names is replaced and the link stays. Until the rename nothing of the old
// file changes, so a full disk, a write error or a kill leaves it byte for byte as it was.
//
// The temporary file has no name until it is whole (O_TMPFILE, where the file system has it), so a
// kill leaves nothing behind; a name left by a save killed in the moment between naming and rename,
// or where there is no O_TMPFILE, is removed by the next save of that file. Saves of this program
// into one folder take turns: each holds an advisory lock on the folder from its check to its rename.
class AtomicFileWriter {
public:
    // Runs under the lock before anything is written: false, with its message, keeps the old file.
    using Check = std::function<bool(QString *errorMessage)>;

    // False, with `errorMessage` set to "PATH: cannot be written (REASON)" in the system's words, when
    // the file was not replaced. `notice` tells what could not be kept of the old file (its owner, its
    // other hard links); it is empty when everything was.
    static bool write(const QString &path, const QByteArray &bytes, QString *errorMessage, QString *notice = nullptr,
        const Check &check = {});

    // For tests: called under the lock after the check, just before the rename.
    static void setBeforeReplace(std::function<void()> hook);

    // The file a path names once its symbolic links are followed (it need not exist); empty, with
    // `errorMessage` set, for a loop of links.
    static QString resolvedPath(const QString &path, QString *errorMessage);
};

} // namespace pipeworks
