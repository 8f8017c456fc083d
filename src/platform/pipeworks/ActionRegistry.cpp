#include "platform/pipeworks/ActionRegistry.h"

#include "platform/deskbase/Value.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace pipeworks {

namespace {

// The plug-in must be a file of the bundle itself: no path, no way out of the folder.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

} // namespace

ActionRegistry::ActionRegistry()
    : ActionRegistry(standardDirectories())
{
}

ActionRegistry::ActionRegistry(const QStringList &directories)
    : m_directories(directories)
{
    scan();
}

QStringList ActionRegistry::standardDirectories()
{
    QStringList directories;
    if (QCoreApplication::instance()) {
        const QDir programDir(QCoreApplication::applicationDirPath());
        directories << QDir::cleanPath(programDir.filePath(QStringLiteral("../lib/pipeworks/actions")))
                    << QDir::cleanPath(programDir.filePath(QStringLiteral(PIPEWORKS_INSTALLED_ACTIONS_DIR)))
                    << QDir::cleanPath(programDir.filePath(QStringLiteral("../actions")));
    }
    const QString path = qEnvironmentVariable("PIPEWORKS_ACTION_PATH");
    for (const QString &entry : path.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        directories << QDir::cleanPath(entry);
    directories.removeDuplicates();
    return directories;
}

void ActionRegistry::scan()
{
    for (const QString &directory : std::as_const(m_directories)) {
        const QDir dir(directory);
        const QStringList names
            = dir.entryList({ QStringLiteral("*.action") }, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names) {
            std::shared_ptr<const deskbase::Bundle> bundle = deskbase::Bundle::open(dir.filePath(name));
            if (bundle && !bundle->identifier().isEmpty() && !bundleForIdentifier(bundle->identifier()))
                m_bundles.append(std::move(bundle));
        }
    }
}

std::shared_ptr<const deskbase::Bundle> ActionRegistry::bundleForIdentifier(const QString &identifier) const
{
    for (const auto &bundle : m_bundles)
        if (bundle->identifier() == identifier)
            return bundle;
    return nullptr;
}

std::unique_ptr<PWBundleAction> ActionRegistry::createAction(
    const QString &identifier, const QVariantMap &parameters, QString *errorMessage) const
{
    const std::shared_ptr<const deskbase::Bundle> bundle = bundleForIdentifier(identifier);
    if (!bundle) {
        if (errorMessage)
            *errorMessage = QStringLiteral("unknown action \"%1\"").arg(identifier);
        return nullptr;
    }
    return createAction(bundle, parameters, errorMessage);
}

std::unique_ptr<PWBundleAction> ActionRegistry::createAction(
    const std::shared_ptr<const deskbase::Bundle> &bundle, const QVariantMap &parameters, QString *errorMessage)
{
    auto fail = [&](const QString &message) -> std::unique_ptr<PWBundleAction> {
        if (errorMessage)
            *errorMessage = QStringLiteral("action \"%1\": %2").arg(bundle->identifier(), message);
        return nullptr;
    };
    const QString library = bundle->infoDictionary().value(QStringLiteral("library")).toString();
    if (!isPlainFileName(library))
        return fail(QStringLiteral("Info.json's \"library\" must be a file name inside the bundle"));
    const QString path = QDir(bundle->bundlePath()).filePath(library);
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("library \"%1\" not found in the bundle").arg(library));

    QPluginLoader loader(path);
    QObject *instance = loader.instance();
    auto *plugin = qobject_cast<ActionPlugin *>(instance);
    if (!plugin)
        return fail(instance ? QStringLiteral("\"%1\" is no action plug-in").arg(library) : loader.errorString());

    QVariantMap merged;
    const QVariant defaults = bundle->infoDictionary().value(QStringLiteral("defaultParameters"));
    if (deskbase::isDictionary(defaults))
        merged = defaults.toMap();
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        merged.insert(it.key(), it.value());

    std::unique_ptr<PWBundleAction> action = plugin->createAction(bundle, merged);
    if (!action)
        return fail(QStringLiteral("the plug-in made no action"));
    return action;
}

} // namespace pipeworks
