#pragma once

#include "partitionscript/PartitionScriptViewAction.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

// The entry point of the Partition Script plug-in library: makes the action with its view.
class PartitionScriptPlugin : public QObject, public pipeworks::ActionPluginFor<PartitionScriptViewAction> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
};
