#pragma once

#include "partitionscript/PartitionScriptAction.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

// The entry point of the Partition Script plug-in library: makes the PartitionScriptAction.
class PartitionScriptPlugin : public QObject, public pipeworks::ActionPluginFor<PartitionScriptAction> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
};
