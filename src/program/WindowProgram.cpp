/*
 * Locates the window program from the running program's own file and replaces the process with it;
 * control returns only with an error message filled in.
 */
#include "program/WindowProgram.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

QString windowProgramPath()
{
    // The program's own file, after links, as the kernel started it.
    const QDir folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absoluteDir();
    const QString name = QStringLiteral("pipeworks-window");
    // The same folder is tried before libexec, so a build tree uses its own window program.
    for (const QString &path : { folder.filePath(name), folder.filePath(QStringLiteral("../libexec/") + name) })
        if (QFileInfo(path).isExecutable())
            return QDir::cleanPath(path);
    // An empty path is how startWindowProgram learns that there is nothing to start.
    return QString();
}

void startWindowProgram(char *argv[], QString *errorMessage)
{
    const QString path = windowProgramPath();
    if (path.isEmpty()) {
        *errorMessage = QStringLiteral("the window program pipeworks-window is not installed beside pipeworks");
        return;
    }
    const QByteArray file = QFile::encodeName(path);
    ::execv(file.constData(), argv);
    *errorMessage = QStringLiteral("%1 cannot be started (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}
