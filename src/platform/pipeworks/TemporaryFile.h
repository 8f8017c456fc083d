#pragma once

#include <QByteArray>
#include <QFileInfo>

#include <ctime>

namespace pipeworks {

// The temporary file a save writes beside the file it replaces, ".NAME.XXXXXX" as mkostemp names it.
namespace TemporaryFile {

// Opens one for writing: without a name where the file system and /proc allow it (O_TMPFILE; `name`
// is then empty), else named. -1, with errno set, when none can be made.
int openBeside(const QFileInfo &target, QByteArray *name);
// Gives the whole, unnamed one a name of the pattern, for the rename. The error, or 0.
int giveName(int fd, const QFileInfo &target, QByteArray *name);
// Removes the ones of `target` that saves killed before their rename left: only regular files of the
// pattern, only those last written before `since`, when the caller took the folder's lock (under it
// no save of this program is writing one).
void removeStale(const QFileInfo &target, const timespec &since);

} // namespace TemporaryFile

} // namespace pipeworks
