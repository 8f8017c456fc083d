#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariantMap>

// Bundles for host tests, made from the Append test action.
namespace testbundles {

inline const QString appendIdentifier = QStringLiteral("pipeworks.test.append");

QString appendBundlePath();

// Copies the Append bundle into `directory`/Copy.action with `infoChanges` over its Info.json, and
// with `files` (name to content) written into it. False when anything could not be written.
bool copyAppendBundle(
    const QString &directory, const QVariantMap &infoChanges, const QMap<QString, QByteArray> &files = {});

} // namespace testbundles
