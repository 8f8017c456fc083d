#pragma once

#include <QSettings>

// Where the program keeps what it remembers between runs (recent files, the window's size and the
// positions of its panes): the user's settings file, $XDG_CONFIG_HOME/pipeworks/pipeworks.conf.
// Named explicitly, so that a test (which never runs main) reads and writes the same file.
class ProgramSettings : public QSettings {
public:
    ProgramSettings()
        : QSettings(
            QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pipeworks"), QStringLiteral("pipeworks"))
    {
    }
};
