#pragma once

#include "action/DiskLayoutRunAction.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

// The entry point of the Disk Layout run library: makes the DiskLayoutRunAction.
class DiskLayoutRunPlugin : public QObject, public pipeworks::ActionPluginFor<DiskLayoutRunAction> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
};
