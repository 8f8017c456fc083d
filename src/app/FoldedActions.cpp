/*
 * Keeps one settings list of maps, newest first, each pairing a file's absolute path with the
 * indexes of its folded actions. Reading and storing both make the path absolute first, so a
 * relative and an absolute spelling find the same entry.
 */
#include "app/FoldedActions.h"

#include "app/ProgramSettings.h"

#include <QFileInfo>
#include <QVariantList>

namespace {

const QString foldedKey = QStringLiteral("window/foldedActions");
const QString fileKey = QStringLiteral("file");
const QString indexesKey = QStringLiteral("folded");

} // namespace

QList<int> FoldedActions::of(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const QVariant &entry : ProgramSettings().value(foldedKey).toList()) {
        const QVariantMap map = entry.toMap();
        if (map.value(fileKey).toString() != absolute)
            continue;
        QList<int> folded;
        for (const QVariant &index : map.value(indexesKey).toList())
            folded << index.toInt();
        return folded;
    }
    return {};
}

void FoldedActions::store(const QString &path, const QList<int> &folded)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    ProgramSettings settings;
    QVariantList entries;
    if (!folded.isEmpty()) {
        QVariantList indexes;
        for (const int index : folded)
            indexes << index;
        entries << QVariantMap{ { fileKey, absolute }, { indexesKey, indexes } };
    }
    // Skipping the file's old entry keeps one per file. With 32 other files stored, a new one
    // takes the first place, 31 follow and the last is dropped.
    for (const QVariant &entry : settings.value(foldedKey).toList()) {
        if (entry.toMap().value(fileKey).toString() != absolute && entries.size() < capacity)
            entries << entry;
    }
    settings.setValue(foldedKey, entries);
}
