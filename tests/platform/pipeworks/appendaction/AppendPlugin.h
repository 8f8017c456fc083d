/*
 * Declares the Qt plugin class through which a host can create Append test actions.
 */
#pragma once

#include "AppendAction.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

class AppendPlugin : public QObject, public pipeworks::ActionPluginFor<AppendAction> {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
};
