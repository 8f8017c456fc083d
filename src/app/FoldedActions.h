#pragma once

#include <QList>
#include <QString>

// Which actions of a workflow file were last shown folded, kept in the program's settings beside the
// window's layout, for the most recent files only, so that the settings file stays small.
class FoldedActions {
public:
    static constexpr int capacity = 32;

    // The indexes of the folded actions of the file (by its absolute path); none when it is not known.
    static QList<int> of(const QString &path);
    // Puts the file first; a file without folded actions is dropped.
    static void store(const QString &path, const QList<int> &folded);
};
