#pragma once

#include <QMenu>

class RecentFilesMenu;

// The File menu: New, Open…, Open Recent, Save, Save As…, Revert, Close and Quit with their usual
// shortcuts, each named so that a replay script chooses it as a user does. It only says what was
// chosen; Quit closes every window, each asking about its own unsaved changes.
class FileMenu : public QMenu {
    Q_OBJECT
public:
    FileMenu(bool interactive, QWidget *parent);

    RecentFilesMenu *recentMenu() const { return m_recent; }
    QAction *revertAction() const { return m_revert; }

signals:
    void newChosen();
    void openChosen();
    void saveChosen();
    void saveAsChosen();
    void revertChosen();
    void closeChosen();

private:
    QAction *addItem(const QString &text, const char *name, const QKeySequence &shortcut, void (FileMenu::*chosen)());

    RecentFilesMenu *m_recent = nullptr;
    QAction *m_revert = nullptr;
};
