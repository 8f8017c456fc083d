#pragma once

#include "partitionscript/PartitionScriptAction.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

// The entry point of the Partition Script run library: makes the PartitionScriptAction, which needs
// no widgets.
class PartitionScriptRunPlugin : public QObject, public pipeworks::ActionPluginFor<PartitionScriptAction> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
};
