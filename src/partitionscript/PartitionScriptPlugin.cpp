/*
 * Creates a new PartitionScriptAction on each call and hands its ownership to the caller, with the
 * bundle and parameters it was given.
 */
#include "partitionscript/PartitionScriptPlugin.h"

#include "partitionscript/PartitionScriptAction.h"

PartitionScriptPlugin::PartitionScriptPlugin(QObject *parent)
    : QObject(parent)
{
}

std::unique_ptr<pipeworks::PWBundleAction> PartitionScriptPlugin::createAction(
    std::shared_ptr<const deskbase::Bundle> bundle, const QVariantMap &parameters)
{
    return std::make_unique<PartitionScriptAction>(std::move(bundle), parameters);
}
