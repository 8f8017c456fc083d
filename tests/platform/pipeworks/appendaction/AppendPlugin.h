#pragma once

#include "platform/pipeworks/ActionPlugin.h"

#include <QObject>

class AppendPlugin : public QObject, public pipeworks::ActionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
public:
    explicit AppendPlugin(QObject *parent = nullptr);

    std::unique_ptr<pipeworks::PWBundleAction> createAction(
        std::shared_ptr<const deskbase::Bundle> bundle, const QVariantMap &parameters) override;
};
