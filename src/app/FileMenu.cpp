/*
 * Builds the File menu in the order it is shown and turns each chosen item into a signal, leaving
 * the work to whoever is connected. Quit is the exception: it goes straight to the application.
 */
#include "app/FileMenu.h"

#include "app/RecentFilesMenu.h"

#include <QApplication>
#include <QKeySequence>

FileMenu::FileMenu(bool interactive, QWidget *parent)
    : QMenu(tr("&File"), parent)
{
    addItem(tr("&New"), "newAction", QKeySequence::New, &FileMenu::newChosen);
    addItem(tr("&Open\u2026"), "openAction", QKeySequence::Open, &FileMenu::openChosen);
    // addMenu does not take ownership, so the submenu gets this menu as its parent to be deleted
    // with it.
    m_recent = new RecentFilesMenu(interactive, this);
    addMenu(m_recent);
    addSeparator();
    addItem(tr("&Save"), "saveAction", QKeySequence::Save, &FileMenu::saveChosen);
    QAction *saveAs = addItem(tr("Save &As\u2026"), "saveAsAction", QKeySequence::SaveAs, &FileMenu::saveAsChosen);
    // Some platforms bind no key to Save As; there it gets the one most others use.
    if (saveAs->shortcut().isEmpty())
        saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_revert = addItem(tr("&Revert"), "revertAction", QKeySequence(), &FileMenu::revertChosen);
    addSeparator();
    addItem(tr("&Close"), "closeAction", QKeySequence::Close, &FileMenu::closeChosen);
    // Every window; a Cancel in one keeps the rest open.
    QAction *quit = addAction(tr("&Quit"), qApp, &QApplication::closeAllWindows);
    // Named and bound by hand, since addItem only connects to signals of FileMenu.
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence::Quit);
}

// `chosen` is one of this class's signals: triggering the action emits it directly, with no slot
// between. An empty `shortcut`, as for Revert, leaves the item without a key.
QAction *FileMenu::addItem(
    const QString &text, const char *name, const QKeySequence &shortcut, void (FileMenu::*chosen)())
{
    QAction *item = addAction(text, this, chosen);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    return item;
}
