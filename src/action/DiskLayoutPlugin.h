#pragma once

#include "action/DiskLayoutAction.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

// The entry point of the Disk Layout plug-in library: makes the DiskLayoutAction.
class DiskLayoutPlugin : public QObject, public pipeworks::ActionPluginFor<DiskLayoutAction> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
};
