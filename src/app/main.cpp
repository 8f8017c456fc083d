#include "app/CommandLine.h"
#include "app/EditCommand.h"
#include "app/ProgramOutput.h"
#include "app/RenderCommand.h"
#include "app/RunCommand.h"
#include "app/Translations.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Commands that need no display take the offscreen platform when there is none and none was asked for.
void choosePlatform(const CommandLine &line)
{
    if (line.needsNoDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt warns on every start without a runtime folder; its own fallback, named here, keeps it quiet.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QDir::temp().filePath(QStringLiteral("runtime-%1").arg(getuid())).toLocal8Bit());
}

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

int main(int argc, char *argv[])
{
    holdClosedStandardStreams();
    qtMessages = qInstallMessageHandler(withoutQtChatter);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QString error;
    const std::optional<CommandLine> line = CommandLine::parse(arguments, &error);
    if (!line) {
        programoutput::printError(error);
        return 2;
    }
    if (line->command == CommandLine::Command::Help) {
        programoutput::printLine(line->helpText().toLocal8Bit().chopped(1));
        return 0;
    }
    if (line->command == CommandLine::Command::Version) {
        programoutput::printLine(CommandLine::versionText().toLocal8Bit());
        return 0;
    }

    choosePlatform(*line);
    // Qt sees only the program's name: no argument of ours is ever read as one of its options.
    int qtArgc = 1;
    char *qtArgv[] = { argv[0], nullptr };
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Pipeworks"));
    installTranslations(application);

    switch (line->command) {
    case CommandLine::Command::Run:
        return runCommand(*line);
    case CommandLine::Command::Edit:
        return editCommand(*line);
    case CommandLine::Command::Render:
        return renderCommand(*line);
    case CommandLine::Command::Help:
    case CommandLine::Command::Version:
        break;
    }
    return 0;
}
