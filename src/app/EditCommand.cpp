#include "app/EditCommand.h"

#include "app/EditorWindow.h"
#include "app/ProgramOutput.h"
#include "app/ReplayScript.h"

#include <QApplication>

int editCommand(const CommandLine &line)
{
    const pipeworks::ActionRegistry registry;
    const bool replaying = !line.replay.isEmpty();
    EditorWindow window(registry, !replaying);
    QString error;
    if (replaying) {
        if (!window.openWorkflow(line.workflow, &error)) {
            programoutput::printError(error);
            return 2;
        }
        return ReplayScript(window, line.replay).run();
    }
    // An unreadable workflow has been reported in a dialog; the window stays, the file is untouched.
    window.openWorkflow(line.workflow, &error);
    window.show();
    return QApplication::exec();
}
