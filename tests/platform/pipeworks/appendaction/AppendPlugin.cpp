/*
 * Makes a new AppendAction for each createAction() call and hands its ownership to the caller.
 */
#include "AppendPlugin.h"

#include "AppendAction.h"

AppendPlugin::AppendPlugin(QObject *parent)
    : QObject(parent)
{
}

std::unique_ptr<pipeworks::PWBundleAction> AppendPlugin::createAction(
    std::shared_ptr<const deskbase::Bundle> bundle, const QVariantMap &parameters)
{
    return std::make_unique<AppendAction>(std::move(bundle), parameters);
}
