#pragma once

#include <QMenu>

// File ▸ Open Recent: the files RecentFiles keeps, numbered and named as RecentFiles::menuNames has it,
// each with its whole path as its tooltip, and Clear Menu. It opens nothing itself: it says which file
// was chosen. A window that is not interactive offers and remembers none, so that a replay is the same
// on every machine.
class RecentFilesMenu : public QMenu {
    Q_OBJECT
public:
    RecentFilesMenu(bool interactive, QWidget *parent);

    // Puts the file first (interactive windows only).
    void remember(const QString &path);

signals:
    void chosen(const QString &path);

private:
    void fill();

    const bool m_interactive;
};
