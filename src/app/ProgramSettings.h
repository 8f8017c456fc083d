#pragma once

#include <QSettings>

// Where the program keeps what it remembers between runs (recent files, the window's size and the
// positions of its panes) and what the user may set: the user's settings file,
// $XDG_CONFIG_HOME/pipeworks/pipeworks.conf. Named explicitly, so that a test (which never runs main)
// reads and writes the same file.
class ProgramSettings : public QSettings {
public:
    ProgramSettings()
        : QSettings(
            QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pipeworks"), QStringLiteral("pipeworks"))
    {
    }

    // The identifier of the action a new workflow starts with; the program ships Disk Layout for it.
    static QString newWorkflowActionKey() { return QStringLiteral("workflow/newAction"); }
    QString newWorkflowAction() const
    {
        return value(newWorkflowActionKey(), QStringLiteral("pipeworks.disklayout")).toString();
    }
};
