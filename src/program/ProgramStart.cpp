#include "program/ProgramStart.h"

#include "program/ProgramOutput.h"

#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A standard stream that was closed stays closed: a file the program opens later would otherwise
// get its number and receive the output. A descriptor open the wrong way round takes its place, so
// that using it fails as it would have.
void holdClosedStandardStreams()
{
    for (const int fd : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO }) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

QtMessageHandler qtMessages = nullptr;

// Qt's offscreen platform says on every window shown that it passes no size hints on, and the
// interface loader talks about the files it reads: nothing a user of the program can act on.
void withoutQtChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support propagateSizeHints()"))
        || message.startsWith(QLatin1String("Designer: ")))
        return;
    if (qtMessages)
        qtMessages(type, context, message);
}

} // namespace

std::optional<CommandLine> startProgram(int argc, char *argv[], int *status)
{
    holdClosedStandardStreams();
    qtMessages = qInstallMessageHandler(withoutQtChatter);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QString error;
    std::optional<CommandLine> line = CommandLine::parse(arguments, &error);
    if (!line) {
        programoutput::printError(error);
        *status = 2;
        return std::nullopt;
    }
    if (line->command == CommandLine::Command::Help) {
        programoutput::printLine(line->helpText().toLocal8Bit().chopped(1));
        *status = 0;
        return std::nullopt;
    }
    if (line->command == CommandLine::Command::Version) {
        programoutput::printLine(CommandLine::versionText().toLocal8Bit());
        *status = 0;
        return std::nullopt;
    }
    return line;
}
