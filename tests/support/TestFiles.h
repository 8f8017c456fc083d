#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Whole-file reads and writes for the tests' own fixtures.
namespace testfiles {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A template for QTemporaryDir in the build tree: the host loads action bundles from there, as it does
// not from a folder under /tmp, which anyone may write.
inline QString trustedTemporaryTemplate(const QString &name)
{
    return QStringLiteral(DISKLAYOUT_BUILD_DIR "/%1-XXXXXX").arg(name);
}

// A new file `name` in `directory` holding `bytes`: its path, empty when it cannot be written.
inline QString fileHolding(const QTemporaryDir &directory, const QString &name, const QByteArray &bytes)
{
    const QString path = directory.filePath(name);
    return writeFile(path, bytes) ? path : QString();
}

// A new file `name` in `directory` of that many bytes, none of them written (a disk image that takes no
// space): its path, empty when it cannot be made.
inline QString sparseFile(const QTemporaryDir &directory, const QString &name, qint64 bytes)
{
    QFile file(directory.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.resize(bytes) ? file.fileName() : QString();
}

} // namespace testfiles
