#include "program/ProgramStart.h"
#include "program/RunCommand.h"
#include "program/SiblingProgram.h"

#include <QCoreApplication>

// `pipeworks-run`, which `pipeworks` starts for every command but the window's: a run whose actions
// need no views is carried out here, with QtCore alone; a run that needs them goes to the window
// program, which loads the widget libraries.
int main(int argc, char *argv[])
{
    int status = 0;
    const std::optional<CommandLine> line = startProgram(argc, argv, &status);
    if (!line)
        return status;

    if (line->command == CommandLine::Command::Run) {
        // Qt sees only the program's name: no argument of ours is ever read as one of its options.
        int qtArgc = 1;
        char *qtArgv[] = { argv[0], nullptr };
        QCoreApplication application(qtArgc, qtArgv);
        QCoreApplication::setApplicationName(QStringLiteral("Pipeworks"));
        if (const std::optional<int> ran = runCommand(*line))
            return *ran;
    }
    startSiblingProgram("pipeworks-window", argv);
    return 2;
}
