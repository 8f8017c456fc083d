#pragma once

#include <QString>
#include <QStringList>

// The workflows opened or saved last, most recent first, kept in the program's settings so that every
// window and every later start offers them in File ▸ Open Recent.
class RecentFiles {
public:
    static constexpr int capacity = 8;

    // The files that still exist; the ones gone since are dropped from the settings too.
    static QStringList files();
    // Puts the file first (by its absolute path), dropping its older place and the ninth file.
    static void add(const QString &path);
    static void clear();
    // What the menu calls each file: its name, and where another file of the list has the same name,
    // also as much of its folder as tells the two apart ("plan.workflow — laptop").
    static QStringList menuNames(const QStringList &files);

private:
    static void store(const QStringList &files);
};
