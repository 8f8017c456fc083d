/*
 * Searches a list of folders for action bundles once, on construction, and later loads a bundle's
 * plug-in on demand to make an action. The constructors settle the folder list and then run
 * scan(), which checks each folder and bundle, turns refusals into warnings and keeps one bundle
 * per identifier. Lookups walk that list in order, and nothing adds to it after construction. No
 * plug-in is loaded during the scan: createAction does that, after checking the library's path
 * again, and hands the new action the bundle and the merged parameters.
 */
#include "platform/pipeworks/ActionRegistry.h"

#include "platform/deskbase/Value.h"
#include "platform/pipeworks/ActionPlugin.h"
#include "platform/pipeworks/TrustedPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPluginLoader>

namespace pipeworks {

namespace {

// The plug-in must be a file of the bundle itself: no path, no way out of the folder.
bool isPlainFileName(const QString &name)
{
    // Two dots are refused anywhere in the name, so "a..b.so" fails as "../b.so" does. The empty
    // test also catches an Info.json without the key, whose value reads as an empty string.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

const QString libraryKey = QStringLiteral("library");
const QString runLibraryKey = QStringLiteral("runLibrary");

QString passedOver(const QString &what, const QString &path, const QString &why)
{
    // The three texts go in with one call, so a "%1" or "%2" inside a path is left as it is rather
    // than filled in by a later argument.
    return QStringLiteral("%1 \"%2\" is passed over: %3").arg(what, path, why);
}

// Why the bundle's plug-in libraries or interface file cannot be used, checked before anything of
// the bundle is loaded; empty when all can, or when one is not there (loading it then says so).
QString whyFilesUnusable(const deskbase::Bundle &bundle, TrustedPath::TrustedFolders *known)
{
    const QDir folder(bundle.bundlePath());
    // A missing or unacceptable library name is skipped here and the bundle stays listed;
    // createAction refuses the name when that library is asked for.
    for (const QString &key : { libraryKey, runLibraryKey }) {
        const QString library = bundle.infoDictionary().value(key).toString();
        if (isPlainFileName(library))
            if (const QString why = TrustedPath::whyUntrusted(folder.filePath(library), known); !why.isEmpty())
                return why;
    }
    const QVariant named = bundle.infoDictionary().value(QStringLiteral("interfaceFile"));
    const QString interfaceFile = deskbase::isText(named) ? named.toString() : QString();
    if (interfaceFile.isEmpty())
        return QString();
    if (const QString why = TrustedPath::whyUntrusted(folder.filePath(interfaceFile), known); !why.isEmpty())
        return why;
    const QString path = bundle.pathForResource(interfaceFile);
    if (path.isEmpty())
        return QString();
    // Read only when the view is shown: what would be refused then is refused now, without opening it.
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("%1: not a regular file").arg(path);
    // A file of exactly the limit passes. The shift turns bytes into units of 1024 * 1024 for the
    // message: 8388608 >> 20 gives 8.
    if (info.size() > deskbase::Bundle::largestFile)
        return QStringLiteral("%1: too large for a bundle file (more than %2 MB)")
            .arg(path)
            .arg(deskbase::Bundle::largestFile >> 20);
    return QString();
}

// The names of the folders "*.action" (in any case) in the directory, hidden ones left out, sorted.
// Compared as names rather than through QDir's wildcard filter, which builds a pattern each time.
QStringList bundleFolderNames(const QString &directory)
{
    QStringList names;
    QDirIterator entries(directory, QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (const QString name = entries.fileName(); name.endsWith(QLatin1String(".action"), Qt::CaseInsensitive))
            names << name;
    }
    // The iterator promises no order. Sorting makes it predictable which of two bundles with the
    // same identifier in one folder wins.
    names.sort();
    return names;
}

} // namespace

ActionRegistry::ActionRegistry()
    : m_directories(standardDirectories(&m_warnings))
{
    scan();
}

ActionRegistry::ActionRegistry(const QStringList &directories)
    : m_directories(directories)
{
    scan();
}

QStringList ActionRegistry::standardDirectories(QStringList *warnings)
{
    QStringList directories;
    // The program's folder is known only once an application object exists; without one, only the
    // environment variable supplies folders.
    if (QCoreApplication::instance()) {
        const QDir programDir(QCoreApplication::applicationDirPath());
        // Cleaned so that removeDuplicates, which compares text, sees one folder spelled two ways
        // as one: "/opt/p/bin/../actions" becomes "/opt/p/actions".
        directories << QDir::cleanPath(programDir.filePath(QStringLiteral("../lib/pipeworks/actions")))
                    << QDir::cleanPath(programDir.filePath(QStringLiteral(PIPEWORKS_INSTALLED_ACTIONS_DIR)))
                    << QDir::cleanPath(programDir.filePath(QStringLiteral("../actions")));
    }
    const QString path = qEnvironmentVariable("PIPEWORKS_ACTION_PATH");
    // Empty parts are dropped before the test for absolute paths, so "/a::/b" gives two folders
    // and no warning.
    for (const QString &entry : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            directories << QDir::cleanPath(entry);
        else if (warnings)
            *warnings << passedOver(QStringLiteral("action folder"), entry,
                QStringLiteral("PIPEWORKS_ACTION_PATH takes absolute paths only"));
    }
    // The first occurrence stays, so a folder named again in the variable keeps its earlier place
    // in the search.
    directories.removeDuplicates();
    return directories;
}

void ActionRegistry::scan()
{
    // One set serves all checks of this scan and is then dropped; the check in createAction starts
    // without it.
    TrustedPath::TrustedFolders known;
    for (const QString &directory : std::as_const(m_directories)) {
        if (const QString why = TrustedPath::whyUntrusted(directory, &known); !why.isEmpty()) {
            m_warnings << passedOver(QStringLiteral("action folder"), directory, why);
            continue;
        }
        const QDir dir(directory);
        for (const QString &name : bundleFolderNames(directory)) {
            const QString bundlePath = dir.filePath(name);
            // Info.json is trusted before it is read, the library and the interface file before the
            // bundle is taken: a bundle that fails is passed over with one line.
            QString why = TrustedPath::whyUntrusted(bundlePath, &known);
            if (why.isEmpty())
                why = TrustedPath::whyUntrusted(QDir(bundlePath).filePath(QStringLiteral("Info.json")), &known);
            std::shared_ptr<const deskbase::Bundle> bundle;
            if (why.isEmpty())
                bundle = deskbase::Bundle::open(bundlePath, QString(), &why);
            if (bundle)
                why = whyFilesUnusable(*bundle, &known);
            if (!why.isEmpty()) {
                m_warnings << passedOver(QStringLiteral("action bundle"), bundlePath, why);
                continue;
            }
            // A bundle without an identifier, or with one already taken, is left out without a
            // warning. Since folders are visited in order, the earlier folder wins.
            if (!bundle->identifier().isEmpty() && !bundleForIdentifier(bundle->identifier()))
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

bool ActionRegistry::runsWithoutView(const QString &identifier) const
{
    const std::shared_ptr<const deskbase::Bundle> bundle = bundleForIdentifier(identifier);
    // Tests only that the key is there. A bundle whose run library has an unusable name still
    // answers true, and createAction then reports the error.
    return bundle && bundle->infoDictionary().contains(runLibraryKey);
}

std::unique_ptr<PWBundleAction> ActionRegistry::createAction(
    const QString &identifier, const QVariantMap &parameters, QString *errorMessage, Library library) const
{
    const std::shared_ptr<const deskbase::Bundle> bundle = bundleForIdentifier(identifier);
    if (!bundle) {
        if (errorMessage)
            *errorMessage = QStringLiteral("unknown action \"%1\"").arg(identifier);
        return nullptr;
    }
    return createAction(bundle, parameters, errorMessage, library);
}

// Needs no registry, but the bundle must not be null: both the lookup and the failure message read
// it.
std::unique_ptr<PWBundleAction> ActionRegistry::createAction(const std::shared_ptr<const deskbase::Bundle> &bundle,
    const QVariantMap &parameters, QString *errorMessage, Library which)
{
    auto fail = [&](const QString &message) -> std::unique_ptr<PWBundleAction> {
        if (errorMessage)
            *errorMessage = QStringLiteral("action \"%1\": %2").arg(bundle->identifier(), message);
        return nullptr;
    };
    const QString &key = which == Library::RunOnly ? runLibraryKey : libraryKey;
    const QString library = bundle->infoDictionary().value(key).toString();
    if (!isPlainFileName(library))
        return fail(QStringLiteral("Info.json's \"%1\" must be a file name inside the bundle").arg(key));
    const QString path = QDir(bundle->bundlePath()).filePath(library);
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("library \"%1\" not found in the bundle").arg(library));
    // Again at the moment it is loaded: the file really loaded, after its links.
    if (const QString why = TrustedPath::whyUntrusted(path); !why.isEmpty())
        return fail(QStringLiteral("library \"%1\" is not loaded: %2").arg(library, why));

    QPluginLoader loader(path);
    // Loads the library if it is not loaded yet and gives its root object, or null on failure. The
    // loader's destructor does not unload the library, so the action's code remains in memory
    // after this function returns.
    QObject *instance = loader.instance();
    // The cast matches the interface identifier declared in ActionPlugin.h, so a Qt plug-in of
    // another kind loads but gives null here. The message below tells that case from a failed
    // load.
    auto *plugin = qobject_cast<ActionPlugin *>(instance);
    if (!plugin)
        return fail(instance ? QStringLiteral("\"%1\" is no action plug-in").arg(library) : loader.errorString());

    QVariantMap merged;
    const QVariant defaults = bundle->infoDictionary().value(QStringLiteral("defaultParameters"));
    if (deskbase::isDictionary(defaults))
        merged = defaults.toMap();
    // The caller's value replaces a default of the same key: defaults {a: 1, b: 2} with parameters
    // {b: 3} give {a: 1, b: 3}. A nested dictionary is replaced whole, not merged.
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        merged.insert(it.key(), it.value());

    std::unique_ptr<PWBundleAction> action = plugin->createAction(bundle, merged);
    if (!action)
        return fail(QStringLiteral("the plug-in made no action"));
    return action;
}

} // namespace pipeworks
