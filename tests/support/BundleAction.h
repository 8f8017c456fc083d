#pragma once

#include "platform/deskbase/Bundle.h"
#include "platform/pipeworks/ActionPlugin.h"
#include "platform/pipeworksview/ViewLoader.h"

#include <QPluginLoader>
#include <QString>
#include <QTest>
#include <QVariantMap>
#include <QWidget>

#include <memory>

// The action of the bundle in `bundleDir`, made directly (not through its plug-in) with the
// bundle's default parameters, those given laid over them; none when the bundle cannot be opened.
template <class Action>
std::unique_ptr<Action> makeBundleAction(
    const QString &bundleDir, const QVariantMap &parameters = {}, const QString &language = QStringLiteral("en"))
{
    auto bundle = deskbase::Bundle::open(bundleDir, language);
    if (!bundle)
        return nullptr;
    QVariantMap merged = bundle->infoDictionary().value(QStringLiteral("defaultParameters")).toMap();
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        merged.insert(it.key(), it.value());
    return std::make_unique<Action>(bundle, merged);
}

// The action's view, loaded into `window` as the host loads it, and the action opened; none, with a
// failed test check, when the view cannot be loaded.
inline QWidget *openActionView(pipeworks::PWBundleAction &action, QWidget &window)
{
    QString message;
    QWidget *view = pipeworks::loadActionView(action, &window, &message);
    [&] { QVERIFY2(view, qPrintable(message)); }();
    if (view)
        action.opened();
    return view;
}

// What is wrong with the bundle's plug-in library: empty when it loads and makes an Action for the
// bundle, whose identifier is `identifier`.
template <class Action> QString pluginFault(const QString &bundleDir, const QString &library, const QString &identifier)
{
    QPluginLoader loader(bundleDir + QLatin1Char('/') + library);
    auto *plugin = qobject_cast<pipeworks::ActionPlugin *>(loader.instance());
    if (!plugin)
        return loader.errorString();
    auto bundle = deskbase::Bundle::open(bundleDir);
    if (!bundle)
        return QStringLiteral("the bundle cannot be opened");
    if (bundle->identifier() != identifier)
        return QStringLiteral("the bundle's identifier is %1").arg(bundle->identifier());
    if (!dynamic_cast<Action *>(plugin->createAction(bundle, {}).get()))
        return QStringLiteral("the plug-in makes another action");
    return QString();
}
