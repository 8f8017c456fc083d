/*
 * Builds a list of action bundles from an ordered row of folders once, at construction, and later
 * turns one of them into a live action object. The scan drops folders and bundles with too open
 * permissions and keeps the first bundle of each identifier, so the order of the folders decides
 * which one wins. Plug-in code is loaded only when an action is asked for, after the library's own
 * permissions are checked. Problems found during construction gather in the warnings, while
 * createAction reports through its error message.
 */
#include "platform/pipeworks/ActionRegistry.h"

#include "platform/deskbase/Value.h"
#include "platform/pipeworks/ActionPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

namespace pipeworks {

namespace {

// The plug-in must be a file of the bundle itself: no path, no way out of the folder.
bool isPlainFileName(const QString &name)
{
    // Two dots are refused anywhere in the name, so "a..so" fails as "../a.so" does. An Info.json
    // without a library gives an empty name and fails here too.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

// The owner's own group, which no one else belongs to (as a umask of 002 leaves it writable).
bool isPrivateGroupOf(gid_t group, uid_t owner)
{
    const passwd *user = ::getpwuid(owner);
    const struct group *entry = ::getgrgid(group);
    // An owner or group the system has no entry for counts as not private.
    return user && entry && user->pw_gid == group && (!entry->gr_mem || !entry->gr_mem[0]);
}

// Empty when only the owner and root may change the file or folder (or it does not exist); else why
// it is not trusted.
QString untrusted(const QString &path)
{
    struct stat status { };
    // stat follows symbolic links, so a link is judged by the owner and mode of what it points to.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    if (status.st_mode & S_IWOTH)
        return QStringLiteral("anyone may write it");
    // With mode 0775, group 0 or the owner's private group passes, and a group that lists other
    // members does not.
    if ((status.st_mode & S_IWGRP) && status.st_gid != 0 && !isPrivateGroupOf(status.st_gid, status.st_uid))
        return QStringLiteral("its group may write it");
    return QString();
}

QString passedOver(const QString &what, const QString &path, const QString &why)
{
    return QStringLiteral("%1 \"%2\" is passed over: %3").arg(what, path, why);
}

} // namespace

ActionRegistry::ActionRegistry()
    : m_directories(standardDirectories(&m_warnings))
{
    scan();
}

// The folders are taken as given, neither cleaned nor required to be absolute, but the scan
// applies the same permission checks to them.
ActionRegistry::ActionRegistry(const QStringList &directories)
    : m_directories(directories)
{
    scan();
}

QStringList ActionRegistry::standardDirectories(QStringList *warnings)
{
    QStringList directories;
    // The program's folder is known only once there is an application object; before that only the
    // environment's folders are returned.
    if (QCoreApplication::instance()) {
        const QDir programDir(QCoreApplication::applicationDirPath());
        directories << QDir::cleanPath(programDir.filePath(QStringLiteral("../lib/pipeworks/actions")))
                    << QDir::cleanPath(programDir.filePath(QStringLiteral(PIPEWORKS_INSTALLED_ACTIONS_DIR)))
                    << QDir::cleanPath(programDir.filePath(QStringLiteral("../actions")));
    }
    const QString path = qEnvironmentVariable("PIPEWORKS_ACTION_PATH");
    for (const QString &entry : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            directories << QDir::cleanPath(entry);
        else if (warnings)
            *warnings << passedOver(QStringLiteral("action folder"), entry,
                QStringLiteral("PIPEWORKS_ACTION_PATH takes absolute paths only"));
    }
    // Paths were cleaned first, so "/a/" and "/a" count as one. The earlier entry stays and keeps
    // its precedence.
    directories.removeDuplicates();
    return directories;
}

void ActionRegistry::scan()
{
    for (const QString &directory : std::as_const(m_directories)) {
        // The folder comes first: whoever may write it could swap the bundles inside, whatever
        // their own modes are.
        if (const QString why = untrusted(directory); !why.isEmpty()) {
            m_warnings << passedOver(QStringLiteral("action folder"), directory, why);
            continue;
        }
        const QDir dir(directory);
        // Sorting by name makes the winner predictable when two bundles of one folder share an
        // identifier. A folder that does not exist simply gives no names.
        const QStringList names
            = dir.entryList({ QStringLiteral("*.action") }, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names) {
            if (const QString why = untrusted(dir.filePath(name)); !why.isEmpty()) {
                m_warnings << passedOver(QStringLiteral("action bundle"), dir.filePath(name), why);
                continue;
            }
            QString error;
            std::shared_ptr<const deskbase::Bundle> bundle
                = deskbase::Bundle::open(dir.filePath(name), QString(), &error);
            if (!bundle) {
                // Its action would be "not installed": the line says which file is at fault.
                m_warnings << passedOver(QStringLiteral("action bundle"), dir.filePath(name), error);
                continue;
            }
            // A bundle with an empty or already taken identifier is left out without a warning.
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

// The bundle must not be null, as it is read at once. On success the error message is left
// untouched.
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
    // The scan looked at the folder and the bundle only; the library file itself is checked here,
    // just before it is loaded.
    if (const QString why = untrusted(path); !why.isEmpty())
        return fail(QStringLiteral("library \"%1\" is not loaded: %2").arg(library, why));

    // Destroying the loader does not unload the library, so the action's code stays in memory
    // after this function returns.
    QPluginLoader loader(path);
    QObject *instance = loader.instance();
    auto *plugin = qobject_cast<ActionPlugin *>(instance);
    if (!plugin)
        return fail(instance ? QStringLiteral("\"%1\" is no action plug-in").arg(library) : loader.errorString());

    // The caller's values replace the defaults key by key: defaults {a: 1, b: 2} with parameters
    // {b: 3} give {a: 1, b: 3}. Nested dictionaries are replaced whole, not merged.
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
