#pragma once

#include <QList>
#include <QString>

class ActionFrame;
class QMainWindow;

// What an interactive window remembers of how the user left it, in the program's settings: its size
// and the positions of its panes, and for each workflow file which actions were folded (FoldedActions).
// It reads and writes only the settings and the window's own geometry; when to do so is the window's.
class WindowLayoutMemory {
public:
    // Gives the window its remembered size and panes; false when no positions of the panes were
    // remembered (or they do not fit the window).
    static bool restore(QMainWindow &window);
    static void save(const QMainWindow &window);

    // Folds the frames that were folded when the file was shown last.
    static void restoreFolds(const QString &path, const QList<ActionFrame *> &frames);
    static void saveFolds(const QString &path, const QList<ActionFrame *> &frames);
};
