/*
 * Turns the argument list into a CommandLine or one error message. The first argument fixes the
 * command, which decides the options the loop then accepts; whatever is not an option is the
 * workflow, allowed once. What a command cannot do without is checked after the loop, so options
 * and workflow may come in either order. Parsing stops at the first error and gives back no
 * half-filled result.
 */
#include "app/CommandLine.h"

namespace {

// Returns false in each case, but parse ignores that and returns its own nullopt; `errorMessage`
// may be null.
bool fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

// "900x640" with both sides from 1 to 10000 points.
bool parseSize(const QString &text, int *width, int *height)
{
    // The split needs exactly one lower-case 'x': "900X640" gives one part and "900x640x2" three,
    // and both are refused. "900x" gives two, but its empty second side fails in toInt. Neither
    // output is written unless both sides pass.
    const QStringList sides = text.split(QLatin1Char('x'));
    if (sides.size() != 2)
        return false;
    bool widthOk = false;
    bool heightOk = false;
    const int w = sides.at(0).toInt(&widthOk);
    const int h = sides.at(1).toInt(&heightOk);
    if (!widthOk || !heightOk || w < 1 || h < 1 || w > 10000 || h > 10000)
        return false;
    *width = w;
    *height = h;
    return true;
}

} // namespace

QString CommandLine::helpText()
{
    // The options named here repeat those that parse accepts through optionTarget and its test for
    // --size; a change to one needs the other.
    return QStringLiteral(
        "Usage: pipeworks COMMAND ...\n"
        "\n"
        "Commands:\n"
        "  run WORKFLOW [--input FILE]\n"
        "      Runs the workflow without a window. The first action gets the JSON value read from\n"
        "      FILE (\"-\" reads standard input; [{}] when no input is given), each action's result is\n"
        "      the next one's input, and the last result is written to standard output as JSON.\n"
        "  edit WORKFLOW [--replay SCRIPT]\n"
        "      Opens the workflow in a window with each action's view. A file that does not exist\n"
        "      yet starts a new workflow with the Disk Layout action. With --replay, the window is\n"
        "      driven by the user actions in SCRIPT, prints what the script asks for and exits.\n"
        "  render WORKFLOW --output FILE.png [--size WxH]\n"
        "      Lays out the first action's view at that size without showing it and saves a picture.\n"
        "  --help\n"
        "      Shows this text.\n"
        "\n"
        "Actions are found by identifier in lib/pipeworks/actions beside the program and in the\n"
        "folders named by PIPEWORKS_ACTION_PATH (separated by ':').\n"
        "Without a display, run, render and --replay use Qt's offscreen platform by themselves.\n"
        "Exit status: 0 on success, 1 when an action's run fails, 2 for a usage error, a workflow\n"
        "or input that cannot be read, or an action that cannot be found.\n");
}

std::optional<CommandLine> CommandLine::parse(const QStringList &arguments, QString *errorMessage)
{
    CommandLine line;
    if (arguments.isEmpty()) {
        fail(errorMessage, QStringLiteral("no command given (see pipeworks --help)"));
        return std::nullopt;
    }
    const QString &command = arguments.first();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        line.command = Command::Help;
        return line;
    }
    if (command == QLatin1String("run"))
        line.command = Command::Run;
    else if (command == QLatin1String("edit"))
        line.command = Command::Edit;
    else if (command == QLatin1String("render"))
        line.command = Command::Render;
    else {
        fail(errorMessage, QStringLiteral("unknown command \"%1\" (see pipeworks --help)").arg(command));
        return std::nullopt;
    }

    // The options each command takes, and where their values go.
    auto optionTarget = [&line](const QString &option) -> QString * {
        // Null means that this command does not take the option, so "run --output" is reported as
        // unknown. --size is not among these because it fills two integers, not a string.
        switch (line.command) {
        case Command::Run:
            return option == QLatin1String("--input") ? &line.input : nullptr;
        case Command::Edit:
            return option == QLatin1String("--replay") ? &line.replay : nullptr;
        case Command::Render:
            return option == QLatin1String("--output") ? &line.output : nullptr;
        case Command::Help:
            return nullptr;
        }
        return nullptr;
    };

    bool workflowSeen = false;
    bool sizeSeen = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Help wins over what was read before it, even a missing workflow, but not over an earlier
        // error, which has already returned.
        if (argument == QLatin1String("--help")) {
            line.command = Command::Help;
            return line;
        }
        // A lone "-" or "--" is no option here and counts as the workflow, as does "-h" after the
        // command.
        if (argument.startsWith(QLatin1String("--")) && argument.size() > 2) {
            const bool isSize = line.command == Command::Render && argument == QLatin1String("--size");
            QString *target = isSize ? nullptr : optionTarget(argument);
            if (!isSize && !target) {
                fail(errorMessage,
                    QStringLiteral("%1: unknown option \"%2\" (see pipeworks --help)").arg(command, argument));
                return std::nullopt;
            }
            if (i + 1 >= arguments.size()) {
                fail(errorMessage, QStringLiteral("%1: %2 needs a value").arg(command, argument));
                return std::nullopt;
            }
            // The value is taken whatever it looks like, so in "run a --input --help" the input is
            // "--help". Advancing `i` keeps the loop from reading it again as an argument.
            const QString &value = arguments.at(++i);
            // A string option has been given when its target is no longer empty, which holds only
            // because empty values are refused below. --size has no string to test and needs its
            // own flag.
            if ((isSize && sizeSeen) || (target && !target->isEmpty())) {
                fail(errorMessage, QStringLiteral("%1: %2 given twice").arg(command, argument));
                return std::nullopt;
            }
            if (isSize) {
                sizeSeen = true;
                if (!parseSize(value, &line.width, &line.height)) {
                    fail(errorMessage,
                        QStringLiteral("%1: --size takes WxH, as in 900x640 (got \"%2\")").arg(command, value));
                    return std::nullopt;
                }
            } else if (value.isEmpty()) {
                fail(errorMessage, QStringLiteral("%1: %2 needs a value").arg(command, argument));
                return std::nullopt;
            } else {
                *target = value;
            }
            continue;
        }
        if (workflowSeen) {
            fail(errorMessage,
                QStringLiteral("%1: unexpected argument \"%2\" (see pipeworks --help)").arg(command, argument));
            return std::nullopt;
        }
        workflowSeen = true;
        line.workflow = argument;
    }
    // An empty argument sets workflowSeen, so that a second one is still refused as unexpected,
    // but it names no workflow and fails here.
    if (!workflowSeen || line.workflow.isEmpty()) {
        fail(errorMessage, QStringLiteral("%1: no WORKFLOW given (see pipeworks --help)").arg(command));
        return std::nullopt;
    }
    // Only render has a required option; a missing --size is no error and leaves width and height
    // at 0.
    if (line.command == Command::Render && line.output.isEmpty()) {
        fail(errorMessage, QStringLiteral("render: --output FILE.png is required"));
        return std::nullopt;
    }
    return line;
}
