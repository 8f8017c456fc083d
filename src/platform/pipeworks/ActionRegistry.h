#pragma once

#include "platform/deskbase/Bundle.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace pipeworks {

// The action bundles installed in the action directories, found by identifier. Only these folders are
// searched and only the library a bundle's Info.json names inside its own folder is ever loaded, so a
// workflow can choose an action but never a file to run. As ssh and sudo do with their files, a
// folder or bundle whose Info.json, library or interface file could be anyone's (TrustedPath) is
// passed over, and so is a bundle whose files are no regular files within the size limit, and a
// relative folder in PIPEWORKS_ACTION_PATH (it would depend on where the program is started);
// warnings() says which, one line each.
class ActionRegistry {
public:
    // The standard directories: lib/pipeworks/actions beside the installed program, the build tree's
    // actions folder, then the folders of PIPEWORKS_ACTION_PATH (colon separated).
    ActionRegistry();
    explicit ActionRegistry(const QStringList &directories);

    // `warnings`, when given, gets a line for each entry of PIPEWORKS_ACTION_PATH that is left out.
    static QStringList standardDirectories(QStringList *warnings = nullptr);
    // One line for each folder, bundle or library passed over.
    const QStringList &warnings() const { return m_warnings; }

    const QStringList &directories() const { return m_directories; }
    // Every bundle found, one per identifier (the first directory that has it wins), in search order.
    const QList<std::shared_ptr<const deskbase::Bundle>> &bundles() const { return m_bundles; }
    std::shared_ptr<const deskbase::Bundle> bundleForIdentifier(const QString &identifier) const;

    // Which plug-in of a bundle makes the action: Info.json's "library", whose action has a view, or
    // its "runLibrary", whose action runs without one and links no widget library.
    enum class Library { WithView, RunOnly };
    // Whether the bundle of that identifier names a run library.
    bool runsWithoutView(const QString &identifier) const;

    // Loads the bundle's plug-in and makes its action with `parameters` over the bundle's default
    // parameters. None, with `errorMessage` set, when the action cannot be found or loaded.
    std::unique_ptr<PWBundleAction> createAction(const QString &identifier, const QVariantMap &parameters,
        QString *errorMessage, Library library = Library::WithView) const;
    static std::unique_ptr<PWBundleAction> createAction(const std::shared_ptr<const deskbase::Bundle> &bundle,
        const QVariantMap &parameters, QString *errorMessage, Library library = Library::WithView);

private:
    void scan();

    // Before the directories: finding the standard ones adds to it.
    QStringList m_warnings;
    QStringList m_directories;
    QList<std::shared_ptr<const deskbase::Bundle>> m_bundles;
};

} // namespace pipeworks
