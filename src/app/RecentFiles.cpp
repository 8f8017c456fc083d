#include "app/RecentFiles.h"

#include "app/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

const QString recentFilesKey = QStringLiteral("recentFiles");

QStringList foldersOf(const QString &file)
{
    return QFileInfo(file).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The last `count` folders of the path the file is in; all of them, from the root, when there are no more.
QStringList folderTail(const QStringList &folders, qsizetype count)
{
    return folders.mid(std::max<qsizetype>(0, folders.size() - count));
}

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

QStringList RecentFiles::menuNames(const QStringList &files)
{
    QHash<QString, QStringList> byName;
    for (const QString &file : files)
        byName[QFileInfo(file).fileName()] << file;
    QStringList names;
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        const QStringList &namesakes = byName.value(name);
        if (namesakes.size() == 1) {
            names << name;
            continue;
        }
        // One folder more until no namesake's folders end the same way; the whole path at the latest.
        const QStringList folders = foldersOf(file);
        for (qsizetype count = 1;; ++count) {
            const QStringList tail = folderTail(folders, count);
            const bool alone = std::none_of(namesakes.begin(), namesakes.end(),
                [&](const QString &other) { return other != file && folderTail(foldersOf(other), count) == tail; });
            if (alone || count >= folders.size()) {
                const QString shown = tail.join(QLatin1Char('/'));
                names << QStringLiteral("%1 \u2014 %2")
                             .arg(name,
                                 count >= folders.size() ? QDir::toNativeSeparators(QLatin1Char('/') + shown) : shown);
                break;
            }
        }
    }
    return names;
}
