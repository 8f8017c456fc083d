#pragma once

#include <QHash>
#include <QString>

namespace pipeworks {

// Whether code or data at a path can only be what root or the user running the program put there,
// as ssh and sudo judge their files: the file itself, once its links are followed, and every folder
// above it up to / must belong to root or to that user, and no one else may write them (a group may
// when it is root's or the owner's own, which no one else belongs to). A world-writable folder with
// the sticky bit, such as /tmp, does not pass either, except above the running program itself: the
// program already runs from there, and no one else can move what lies below it.
namespace TrustedPath {

// Empty when the path can be trusted, or when there is nothing at it; else one line naming the first
// file or folder that failed and why ("\"/srv/actions\" may be written by anyone").
QString whyUntrusted(const QString &path);

// The folders a scan has found trustworthy, each by the path it was given as and by its real path,
// leading to its real path. Only the owner or root could make such a folder untrustworthy since, so
// a scan that judges many files in the same folders judges each folder once.
using TrustedFolders = QHash<QString, QString>;

// The same judgement; a file named in a folder of `known` that is no link is judged alone, and every
// folder found trustworthy is added to `known`.
QString whyUntrusted(const QString &path, TrustedFolders *known);

} // namespace TrustedPath

} // namespace pipeworks
