#pragma once

#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

// The entry point of the Partition Script plug-in library: makes the PartitionScriptAction.
class PartitionScriptPlugin : public QObject, public pipeworks::ActionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
public:
    explicit PartitionScriptPlugin(QObject *parent = nullptr);

    std::unique_ptr<pipeworks::PWBundleAction> createAction(
        std::shared_ptr<const deskbase::Bundle> bundle, const QVariantMap &parameters) override;
};
