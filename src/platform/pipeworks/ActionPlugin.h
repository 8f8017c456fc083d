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

// The factory of a plug-in whose action class is constructed from the bundle and the parameters. A
// plug-in's entry class derives from QObject and this, and declares Q_PLUGIN_METADATA(IID
// PipeworksActionPlugin_iid) and Q_INTERFACES(pipeworks::ActionPlugin).
template <class Action> class ActionPluginFor : public ActionPlugin {
public:
    std::unique_ptr<PWBundleAction> createAction(
        std::shared_ptr<const deskbase::Bundle> bundle, const QVariantMap &parameters) override
    {
        return std::make_unique<Action>(std::move(bundle), parameters);
    }
};

} // namespace pipeworks

#define PipeworksActionPlugin_iid "org.pipeworks.ActionPlugin/1"
Q_DECLARE_INTERFACE(pipeworks::ActionPlugin, PipeworksActionPlugin_iid)
