#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The pipeworks program's arguments, read before Qt starts so that no argument is ever taken as one
// of Qt's own options.
struct CommandLine {
    enum class Command { Help, Run, Edit, Render };

    Command command = Command::Help;
    QString workflow;
    QString input; // run: --input FILE ("-" for standard input), empty when absent
    QString replay; // edit: --replay SCRIPT
    QString output; // render: --output FILE.png
    int width = 0; // render: --size WxH (0 when absent)
    int height = 0;

    // None, with `errorMessage` set, for a usage error.
    static std::optional<CommandLine> parse(const QStringList &arguments, QString *errorMessage);
    static QString helpText();

    // Whether the command works without a display (and so takes the offscreen platform when there
    // is none).
    bool needsNoDisplay() const { return command == Command::Run || command == Command::Render || !replay.isEmpty(); }
};
