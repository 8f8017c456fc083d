#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The pipeworks program's arguments, read before Qt starts so that no argument is ever taken as one
// of Qt's own options. One table of commands and their options (CommandLine.cpp) drives both the
// parser and every help text, so the two never disagree.
struct CommandLine {
    enum class Command { Help, Version, Run, Edit, Render };

    Command command = Command::Help;
    // Help: the command whose help was asked for (`pipeworks run --help`); Help itself for the overview.
    Command helpTopic = Command::Help;
    // Help: --help-all, every command with every option.
    bool helpAll = false;
    QStringList workflows; // edit takes several; run and render take one
    QString input; // run: --input FILE ("-" for standard input), empty when absent
    QString replay; // edit: --replay SCRIPT
    QString output; // render: --output FILE.png
    int width = 0; // render: --size WxH (0 when absent)
    int height = 0;
    QString palette; // render: --palette light|dark, empty when absent (the platform's own)

    QString workflow() const { return workflows.value(0); }

    // None, with `errorMessage` set, for a usage error.
    static std::optional<CommandLine> parse(const QStringList &arguments, QString *errorMessage);
    // What `--help`, `COMMAND --help` and `--help-all` print, and `--version`.
    QString helpText() const;
    static QString versionText();
    // The palettes `render --palette` takes: "light" and "dark".
    static QStringList paletteNames() { return { QStringLiteral("light"), QStringLiteral("dark") }; }

    // Whether the command works without a display (and so takes the offscreen platform when there
    // is none).
    bool needsNoDisplay() const { return command == Command::Run || command == Command::Render || !replay.isEmpty(); }
};
