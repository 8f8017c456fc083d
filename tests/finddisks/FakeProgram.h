#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// Writes an executable shell script into `folder`, standing in for a program the code under test
// runs. Returns its path, or an empty text when it could not be written.
inline QString writeFakeProgram(const QString &folder, const QString &name, const QByteArray &body)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0)
        return {};
    file.close();
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return path;
}
