/*
 * Gives the host a new Disk Layout action, which the caller then owns, built from its bundle and
 * parameters.
 */
#include "action/DiskLayoutPlugin.h"

#include "action/DiskLayoutAction.h"

DiskLayoutPlugin::DiskLayoutPlugin(QObject *parent)
    : QObject(parent)
{
}

std::unique_ptr<pipeworks::PWBundleAction> DiskLayoutPlugin::createAction(
    std::shared_ptr<const deskbase::Bundle> bundle, const QVariantMap &parameters)
{
    return std::make_unique<DiskLayoutAction>(std::move(bundle), parameters);
}
