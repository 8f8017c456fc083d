#pragma once

#include "finddisks/FindDisksAction.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

// The entry point of the Find Disks plug-in library: makes the FindDisksAction.
class FindDisksPlugin : public QObject, public pipeworks::ActionPluginFor<FindDisksAction> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
};
