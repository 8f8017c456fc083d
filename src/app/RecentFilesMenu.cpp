#include "app/RecentFilesMenu.h"

#include "app/RecentFiles.h"
#include "platform/deskframe/PlainToolTip.h"

#include <QFileInfo>

RecentFilesMenu::RecentFilesMenu(bool interactive, QWidget *parent)
    : QMenu(tr("Open Recen&t"), parent)
    , m_interactive(interactive)
{
    setObjectName(QStringLiteral("recentMenu"));
    // The whole path of the file pointed at: a menu shows no tooltips unless asked to.
    setToolTipsVisible(true);
    connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
    // Filled now too, so that the submenu is disabled from the start when there is nothing to offer.
    fill();
}

void RecentFilesMenu::fill()
{
    clear();
    const QStringList files = m_interactive ? RecentFiles::files() : QStringList();
    const QStringList names = RecentFiles::menuNames(files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QFileInfo info(files.at(i));
        // A file name is no mnemonic: its '&' is shown as it is.
        QString name = names.at(i);
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        item->setToolTip(deskframe::plainToolTip(info.absoluteFilePath()));
        item->setStatusTip(info.absoluteFilePath());
        connect(item, &QAction::triggered, this, [this, path = files.at(i)] { emit chosen(path); });
    }
    if (!files.isEmpty()) {
        addSeparator();
        addAction(tr("&Clear Menu"), this, [this] {
            RecentFiles::clear();
            fill();
        });
    }
    setEnabled(!files.isEmpty());
}

void RecentFilesMenu::remember(const QString &path)
{
    if (!m_interactive || path.isEmpty())
        return;
    RecentFiles::add(path);
    fill();
}
