#pragma once

#include "platform/pipeworks/PWBundleAction.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace pipeworks {

// Loads the action's view from its bundle's interface file (Info.json's "interfaceFile") with the
// Deskframe control classes, gives every named control to the action (setOutlet), connects each
// control's action signal to the action's handler for it, and keeps controls that carry a
// "parameterKey" property in step with the action's parameters (both ways). The view is given to the
// action (setView) and parented to `parent`. Returns none, with `errorMessage` set, when the file
// cannot be read.
QWidget *loadActionView(PWBundleAction &action, QWidget *parent, QString *errorMessage);

// The view of an action for a run without a window (WorkflowRunner's ViewLoader): loaded into a
// widget of its own that is never shown, which is returned. None, with `errorMessage` set, as above.
std::unique_ptr<QObject> loadViewForRun(PWBundleAction &action, QString *errorMessage);

} // namespace pipeworks
