#include "program/ProgramOutput.h"
#include "program/ProgramStart.h"
#include "program/RunCommand.h"
#include "program/WindowProgram.h"

#include <QCoreApplication>

// `pipeworks`: a run whose actions need no views is carried out here, with QtCore alone; every other
// command goes to the window program, which loads the widget libraries.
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
    QString error;
    startWindowProgram(argv, &error);
    programoutput::printError(error);
    return 2;
}
