#include "app/EditCommand.h"

#include "app/EditorWindow.h"
#include "app/FontConfigurationLoad.h"
#include "app/WindowCascade.h"
#include "program/ProgramOutput.h"
#include "replay/ReplayScript.h"

#include <QApplication>

#include <memory>
#include <vector>

int editCommand(const CommandLine &line, FontConfigurationLoad &fonts)
{
    const pipeworks::ActionRegistry registry;
    programoutput::printWarnings(registry.warnings());
    fonts.wait();
    if (!line.replay.isEmpty()) {
        EditorWindow window(registry, false);
        QString error;
        if (!window.openWorkflow(line.workflow(), &error)) {
            programoutput::printError(error);
            return 2;
        }
        return ReplayScript(window, line.replay).run();
    }
    // A window for each file; the program ends when the last one is closed. The windows are deleted
    // at the end, before the registry their actions came from.
    std::vector<std::unique_ptr<EditorWindow>> windows;
    QList<QWidget *> placed;
    for (const QString &workflow : line.workflows) {
        windows.push_back(std::make_unique<EditorWindow>(registry, true));
        // An unreadable workflow has been reported in a dialog; the window stays, the file is untouched.
        windows.back()->openWorkflow(workflow, nullptr);
        placed << windows.back().get();
    }
    windowcascade::place(placed);
    for (QWidget *window : std::as_const(placed))
        window->show();
    return QApplication::exec();
}
