#pragma once

#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

// The host as the fuzz targets use it: an offscreen application, the build tree's action bundles, and
// actions made and given their (unshown) view the way the program does it.
namespace fuzzhost {

// Starts the one QApplication of the process on the offscreen platform.
void startApplication(int *argc, char ***argv);

const pipeworks::ActionRegistry &registry();

// An action and the widget that holds its view; the action, declared last, goes first, while its
// controls exist.
struct LoadedAction {
    std::unique_ptr<QWidget> host;
    std::unique_ptr<pipeworks::PWBundleAction> action;
};

// Runs what the event loop would have run by now: posted events and deferred deletes (panes that
// a rebuild took out), which would otherwise pile up over a fuzzing run.
void settle();

// The action with its view loaded, not yet opened; none when the identifier names no installed action.
LoadedAction loadAction(const QString &identifier, const QVariantMap &parameters);

} // namespace fuzzhost
