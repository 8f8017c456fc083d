/*
 * Locates the Append bundle and builds altered copies of it for tests: the library and the UI file
 * are copied first, then the caller's files and an Info.json merged with the caller's changes are
 * written over them.
 */
#include "TestBundles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace testbundles {

QString appendBundlePath()
{
    return QStringLiteral(PIPEWORKS_TEST_ACTIONS_DIR "/Append.action");
}

// Returns false at the first failure and leaves behind what was written so far.
bool copyAppendBundle(const QString &directory, const QVariantMap &infoChanges, const QMap<QString, QByteArray> &files)
{
    const QDir source(appendBundlePath());
    const QDir target(QDir(directory).filePath(QStringLiteral("Copy.action")));
    if (!target.mkpath(QStringLiteral(".")))
        return false;
    for (const QString &name : { QStringLiteral("libAppendAction.so"), QStringLiteral("Append.ui") }) {
        // QFile::copy refuses to overwrite, so a file from an earlier call has to go first.
        QFile::remove(target.filePath(name));
        if (!QFile::copy(source.filePath(name), target.filePath(name)))
            return false;
    }
    QFile info(source.filePath(QStringLiteral("Info.json")));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    QVariantMap object = QJsonDocument::fromJson(info.readAll()).object().toVariantMap();
    for (auto it = infoChanges.constBegin(); it != infoChanges.constEnd(); ++it)
        object.insert(it.key(), it.value());
    QMap<QString, QByteArray> written = files;
    // Inserted after the caller's files, so the merged version replaces an Info.json passed among
    // them.
    written.insert(QStringLiteral("Info.json"), QJsonDocument(QJsonObject::fromVariantMap(object)).toJson());
    for (auto it = written.constBegin(); it != written.constEnd(); ++it) {
        QFile file(target.filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

} // namespace testbundles
