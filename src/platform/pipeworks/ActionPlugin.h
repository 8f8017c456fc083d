#pragma once

#include "platform/pipeworks/PWBundleAction.h"

#include <QtPlugin>

#include <memory>

namespace pipeworks {

// What an action plug-in library exports: a factory for its action class.
class ActionPlugin {
public:
    virtual ~ActionPlugin() = default;
    virtual std::unique_ptr<PWBundleAction> createAction(
        std::shared_ptr<const deskbase::Bundle> bundle, const QVariantMap &parameters)
        = 0;
};

} // namespace pipeworks

#define PipeworksActionPlugin_iid "org.pipeworks.ActionPlugin/1"
Q_DECLARE_INTERFACE(pipeworks::ActionPlugin, PipeworksActionPlugin_iid)
