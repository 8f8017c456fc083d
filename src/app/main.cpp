#include "app/EditCommand.h"
#include "app/FontConfigurationLoad.h"
#include "app/RenderCommand.h"
#include "app/Translations.h"
#include "platform/deskframe/DeferredIconStyle.h"
#include "platform/deskframe/StraightEdgeStyle.h"
#include "platform/pipeworksview/ViewLoader.h"
#include "program/ProgramStart.h"
#include "program/RunCommand.h"

#include <QApplication>
#include <QDir>

#include <unistd.h>

// The window program: what `pipeworks` starts for the commands that show or draw views, and for a run
// whose actions need their views.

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

} // namespace

int main(int argc, char *argv[])
{
    int status = 0;
    const std::optional<CommandLine> line = startProgram(argc, argv, &status);
    if (!line)
        return status;

    choosePlatform(*line);
    FontConfigurationLoad fonts;
    fonts.startUnlessEnvironmentChanges();
    // Qt sees only the program's name: no argument of ours is ever read as one of its options.
    int qtArgc = 1;
    char *qtArgv[] = { argv[0], nullptr };
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Pipeworks"));
    fonts.start();
    // What paints draws the long edges of frames on this thread (before any widget takes a style); the
    // editor's bars make their extension-button icons only when they overflow.
    if (line->command == CommandLine::Command::Edit || line->command == CommandLine::Command::Render)
        QApplication::setStyle(new deskframe::StraightEdgeStyle);
    if (line->command == CommandLine::Command::Edit)
        deskframe::DeferredIconStyle::install();
    installTranslations(application);

    switch (line->command) {
    case CommandLine::Command::Run:
        fonts.wait();
        return runCommand(*line, pipeworks::loadViewForRun).value_or(2);
    case CommandLine::Command::Edit:
        return editCommand(*line, fonts);
    case CommandLine::Command::Render:
        fonts.wait();
        return renderCommand(*line);
    case CommandLine::Command::Help:
    case CommandLine::Command::Version:
        break;
    }
    return 0;
}
