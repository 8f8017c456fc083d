/*
 * Keeps a list of paths under one settings key: reading prunes the list and writes it back only if
 * that changed it, while adding puts a path in front without asking whether the file exists.
 */
#include "app/RecentFiles.h"

#include "app/ProgramSettings.h"

#include <QFileInfo>

namespace {

const QString recentFilesKey = QStringLiteral("recentFiles");

} // namespace

QStringList RecentFiles::files()
{
    const QStringList stored = ProgramSettings().value(recentFilesKey).toStringList();
    QStringList existing;
    for (const QString &path : stored) {
        if (QFileInfo(path).isFile() && !existing.contains(path) && existing.size() < capacity)
            existing << path;
    }
    if (existing != stored)
        store(existing);
    return existing;
}

void RecentFiles::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = ProgramSettings().value(recentFilesKey).toStringList();
    // Removed before it goes in front, so a path already listed moves up instead of appearing
    // twice.
    list.removeAll(absolute);
    list.prepend(absolute);
    // Kept to the menu's length, so that the settings file never grows.
    while (list.size() > capacity)
        list.removeLast();
    store(list);
}

void RecentFiles::clear()
{
    store({});
}

void RecentFiles::store(const QStringList &files)
{
    ProgramSettings settings;
    settings.setValue(recentFilesKey, files);
}
