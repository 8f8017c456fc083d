/*
 * Carries a window's geometry and pane state, and the folds of a workflow's frames, between the
 * widgets and the settings; folds travel as a list of frame indexes kept per path.
 */
#include "app/WindowLayoutMemory.h"

#include "app/ActionFrame.h"
#include "app/FoldedActions.h"
#include "app/ProgramSettings.h"

#include <QMainWindow>

namespace {

const QString geometryKey = QStringLiteral("window/geometry");
const QString stateKey = QStringLiteral("window/state");

} // namespace

bool WindowLayoutMemory::restore(QMainWindow &window)
{
    ProgramSettings settings;
    window.restoreGeometry(settings.value(geometryKey).toByteArray());
    // The result speaks for the panes alone: a geometry that is missing or refused goes
    // unreported.
    return window.restoreState(settings.value(stateKey).toByteArray());
}

void WindowLayoutMemory::save(const QMainWindow &window)
{
    ProgramSettings settings;
    settings.setValue(geometryKey, window.saveGeometry());
    settings.setValue(stateKey, window.saveState());
}

void WindowLayoutMemory::restoreFolds(const QString &path, const QList<ActionFrame *> &frames)
{
    for (const int index : FoldedActions::of(path)) {
        // With 3 frames, a stored index of 5 is skipped. Frames not listed stay as they are; none
        // is unfolded here.
        if (index >= 0 && index < frames.size())
            frames.at(index)->setFolded(true);
    }
}

void WindowLayoutMemory::saveFolds(const QString &path, const QList<ActionFrame *> &frames)
{
    QList<int> folded;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (frames.at(i)->isFolded())
            folded << static_cast<int>(i);
    }
    FoldedActions::store(path, folded);
}
