/*
 * Turns the program's arguments into a CommandLine and builds the help texts from the same table
 * of commands. parse() first tries the requests that stand in place of a command, then looks up
 * the command's entry and walks the other arguments from left to right, handing options to
 * takeOption() and keeping the rest as workflows. checkComplete() comes last because it judges the
 * finished line. Each option's entry carries the functions that store its value and tell whether
 * it was given, so the parser and the help both follow what the table says. The first error ends
 * parsing with a message and no line.
 */
#include "program/CommandLine.h"

#include <QList>

#include <algorithm>

namespace {

using Command = CommandLine::Command;

// Returns false so that a caller can report and give up in one statement; a null errorMessage
// drops the text.
bool fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

// "900x640" with both sides from 1 to 10000 points.
bool parseSize(const QString &text, int *width, int *height)
{
    // "900x640" splits into two sides, while "900" gives one and "900x640x2" three, and both are
    // refused. "900x" does give two, but its empty second side fails toInt().
    const QStringList sides = text.split(QLatin1Char('x'));
    if (sides.size() != 2)
        return false;
    bool widthOk = false;
    bool heightOk = false;
    const int w = sides.at(0).toInt(&widthOk);
    const int h = sides.at(1).toInt(&heightOk);
    // Both sides are checked before either is written, so a refused size leaves width and height
    // as they were.
    if (!widthOk || !heightOk || w < 1 || h < 1 || w > 10000 || h > 10000)
        return false;
    *width = w;
    *height = h;
    return true;
}

// One option of one command. The two function pointers take lambdas without captures, so all they
// know of the parse is the line passed to them.
struct OptionSpec {
    const char *name;
    const char *valueName;
    bool required;
    const char *help;
    // Takes the value into the line; false when the value is not one the option takes (the message
    // then says what it takes).
    bool (*store)(CommandLine &line, const QString &value, QString *problem);
    // Whether the option was given already.
    bool (*given)(const CommandLine &line);
};

// One command with what the parser and the help need of it. The order of the options here is their
// order in the usage line and in the help.
struct CommandEntry {
    Command command;
    const char *name;
    // The workflow operand as the usage line shows it; `several` lets it repeat.
    const char *operand;
    bool several;
    QList<OptionSpec> options;
    const char *help;
};

const QList<CommandEntry> &commands()
{
    // Built on the first call and kept until the program ends, so the entry pointers that
    // commandNamed() and commandSpec() return stay valid. The general help lists the commands in
    // this order.
    static const QList<CommandEntry> table{
        { Command::Run, "run", "WORKFLOW", false,
            { { "--input", "FILE", false,
                "the JSON value the first action gets, read from FILE (\"-\" reads standard input); [{}] when "
                "not given",
                [](CommandLine &line, const QString &value, QString *) {
                    // The value is stored without a look at the file, so a missing one is no parse
                    // error. The test for "given" can rely on a non-empty string because
                    // takeOption() refuses empty values.
                    line.input = value;
                    return true;
                },
                [](const CommandLine &line) { return !line.input.isEmpty(); } } },
            "Runs the workflow without a window. Each action's result is the next one's input, and the last "
            "result is written to standard output as JSON." },
        { Command::Edit, "edit", "WORKFLOW", true,
            { { "--replay", "SCRIPT", false,
                "drives the window by the user actions in SCRIPT (one workflow only), prints what the script "
                "asks for and exits",
                [](CommandLine &line, const QString &value, QString *) {
                    line.replay = value;
                    return true;
                },
                [](const CommandLine &line) { return !line.replay.isEmpty(); } } },
            "Opens each workflow in a window of its own with each action's view. A file that does not exist "
            "yet starts a new workflow with the Disk Layout action." },
        { Command::Render, "render", "WORKFLOW", false,
            { { "--output", "FILE.png", true, "where the picture is written",
                  [](CommandLine &line, const QString &value, QString *) {
                      line.output = value;
                      return true;
                  },
                  [](const CommandLine &line) { return !line.output.isEmpty(); } },
                { "--size", "WxH", false, "the size of the view in points, as in 900x640 (660x440 when not given)",
                    [](CommandLine &line, const QString &value, QString *problem) {
                        if (parseSize(value, &line.width, &line.height))
                            return true;
                        *problem = QStringLiteral("--size takes WxH, as in 900x640 (got \"%1\")").arg(value);
                        return false;
                    },
                    [](const CommandLine &line) { return line.width > 0; } },
                { "--palette", "NAME", false,
                    "light or dark: the view drawn in a light or a dark palette instead of the platform's own",
                    [](CommandLine &line, const QString &value, QString *problem) {
                        if (!CommandLine::paletteNames().contains(value)) {
                            *problem = QStringLiteral("--palette takes light or dark (got \"%1\")").arg(value);
                            return false;
                        }
                        line.palette = value;
                        return true;
                    },
                    [](const CommandLine &line) { return !line.palette.isEmpty(); } } },
            "Lays out the first action's view at that size without showing it and saves a picture." },
    };
    return table;
}

const CommandEntry *commandNamed(const QString &name)
{
    for (const CommandEntry &entry : commands()) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

// Null for a command without a table entry, such as Help or Version; helpText() takes that as a
// call for the general text.
const CommandEntry *commandSpec(Command command)
{
    for (const CommandEntry &entry : commands()) {
        if (entry.command == command)
            return &entry;
    }
    return nullptr;
}

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

// `--help`, `help [COMMAND]`, `--help-all` and `--version`, which stand in place of a command; none
// for a command.
std::optional<CommandLine> programRequest(const QStringList &arguments)
{
    // The caller must have checked that there is at least one argument.
    const QString &first = arguments.first();
    CommandLine line;
    if (isHelp(first) || first == QLatin1String("help") || first == QLatin1String("--help-all")) {
        line.command = Command::Help;
        // Recorded beside any topic that follows: after "--help-all run" both are set, and
        // helpText() lets helpAll win.
        line.helpAll = first == QLatin1String("--help-all");
        // `pipeworks help run` is `pipeworks run --help`.
        if (const CommandEntry *topic = arguments.size() > 1 ? commandNamed(arguments.at(1)) : nullptr)
            line.helpTopic = topic->command;
        // An unknown topic is no error: "help nonsense" leaves helpTopic at its default. Arguments
        // after the topic are not looked at.
        return line;
    }
    if (first == QLatin1String("--version")) {
        line.command = Command::Version;
        return line;
    }
    return std::nullopt;
}

// The option at `arguments[i]` and its value, which `i` is then left on.
bool takeOption(
    const CommandEntry &entry, const QStringList &arguments, qsizetype &i, CommandLine &line, QString *errorMessage)
{
    const QString command = QLatin1String(entry.name);
    const QString &argument = arguments.at(i);
    // The whole argument must equal the option's name, so a value joined to it, as in
    // "--input=in.json", makes an unknown option.
    const auto option = std::find_if(entry.options.begin(), entry.options.end(),
        [&argument](const OptionSpec &o) { return argument == QLatin1String(o.name); });
    if (option == entry.options.end())
        return fail(
            errorMessage, QStringLiteral("%1: unknown option \"%2\" (see pipeworks %1 --help)").arg(command, argument));
    // An empty value is refused here because the table's "given" tests read an empty string as not
    // given. Whatever else follows is taken as the value, even if it starts with dashes: "-" for
    // standard input gets through this way.
    if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
        return fail(errorMessage, QStringLiteral("%1: %2 needs a value").arg(command, argument));
    // Asked before the value is stored, since afterwards the option would count as given by its
    // own first use.
    if (option->given(line))
        return fail(errorMessage, QStringLiteral("%1: %2 given twice").arg(command, argument));
    QString problem;
    // The step onto the value happens here, and the caller's loop then steps past it. In "run
    // --input in.json flow", i goes from 1 to 2 here and the loop goes on at 3 with "flow".
    if (!option->store(line, arguments.at(++i), &problem))
        return fail(errorMessage, QStringLiteral("%1: %2").arg(command, problem));
    return true;
}

// What only the whole line shows: no workflow, a required option left out, --replay with several.
bool checkComplete(const CommandEntry &entry, const CommandLine &line, QString *errorMessage)
{
    const QString command = QLatin1String(entry.name);
    // An empty operand, such as an unset shell variable in quotes, is refused like a missing one,
    // even when other workflows are named beside it.
    if (line.workflows.isEmpty() || line.workflows.contains(QString()))
        return fail(errorMessage, QStringLiteral("%1: no WORKFLOW given (see pipeworks %1 --help)").arg(command));
    for (const OptionSpec &option : entry.options) {
        if (option.required && !option.given(line))
            return fail(errorMessage,
                QStringLiteral("%1: %2 %3 is required")
                    .arg(command, QLatin1String(option.name), QLatin1String(option.valueName)));
    }
    // Needs no test of the command: only the options of "edit" store a replay script, so for the
    // others it stays empty.
    if (!line.replay.isEmpty() && line.workflows.size() > 1)
        return fail(errorMessage, QStringLiteral("%1: --replay drives one window: give one WORKFLOW").arg(command));
    return true;
}

// Brackets mark what may be left out: "render WORKFLOW --output FILE.png [--size WxH] [--palette
// NAME]". The dots of a repeating operand follow it directly, as in "WORKFLOW...".
QString usage(const CommandEntry &entry)
{
    QString text = QStringLiteral("%1 %2").arg(QLatin1String(entry.name), QLatin1String(entry.operand));
    if (entry.several)
        text += QStringLiteral("...");
    for (const OptionSpec &option : entry.options) {
        const QString written
            = QStringLiteral("%1 %2").arg(QLatin1String(option.name), QLatin1String(option.valueName));
        text += option.required ? QStringLiteral(" ") + written : QStringLiteral(" [%1]").arg(written);
    }
    return text;
}

// A paragraph broken into lines of at most 100 characters, each starting with the indent.
QString wrapped(const QString &text, int indent)
{
    constexpr int width = 100;
    const QString margin(indent, QLatin1Char(' '));
    QString result;
    QString line = margin;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A line longer than the indent already holds a word. Without that test a word too long
        // for any line would first leave an empty line behind; as it is, it gets a line of its own
        // and runs past the width. The 1 is the space before the word: a line of 95 still takes a
        // word of 4 (95 + 1 + 4 = 100), but one of 5 starts the next line.
        if (line.size() > indent && line.size() + 1 + word.size() > width) {
            result += line + QLatin1Char('\n');
            line = margin;
        }
        if (line.size() > indent)
            line += QLatin1Char(' ');
        line += word;
    }
    return result + line + QLatin1Char('\n');
}

// The options of a command, each with its description; `indent` is where the heading starts.
QString optionsHelp(const CommandEntry &entry, int indent)
{
    const QString margin(indent, QLatin1Char(' '));
    QString text = margin + QStringLiteral("Options:\n");
    for (const OptionSpec &option : entry.options) {
        text += margin + QStringLiteral("  %1 %2\n").arg(QLatin1String(option.name), QLatin1String(option.valueName));
        text += wrapped(QString::fromLatin1(option.help), indent + 6);
    }
    // Added by hand because help is no table option: parse() catches it before takeOption() is
    // asked.
    text += margin + QStringLiteral("  -h, --help\n")
        + wrapped(QStringLiteral("shows the help of this command"), indent + 6);
    return text;
}

const char *const footer = "Actions are found by identifier in lib/pipeworks/actions beside the program and in the "
                           "folders named by PIPEWORKS_ACTION_PATH (absolute paths separated by ':'); a folder, "
                           "bundle or library that others than its owner and root may write is passed over. "
                           "Without a display, run, render and --replay use Qt's offscreen platform by themselves.";
const char *const exitStatus = "Exit status: 0 on success, 1 when an action's run fails or a result, picture or "
                               "workflow cannot be written, 2 for a usage error, a workflow or input that cannot be "
                               "read, or an action that cannot be found.";

} // namespace

QString CommandLine::versionText()
{
    // The literals are joined by the compiler, so PIPEWORKS_VERSION must be defined as a quoted
    // string.
    return QStringLiteral("pipeworks " PIPEWORKS_VERSION);
}

QString CommandLine::helpText() const
{
    // The help of one command needs a topic found in the table and no helpAll; otherwise the
    // general text below is built, with each command's options added when helpAll is set.
    if (const CommandEntry *entry = commandSpec(helpTopic); entry && !helpAll) {
        return QStringLiteral("Usage: pipeworks %1\n\n").arg(usage(*entry))
            + wrapped(QString::fromLatin1(entry->help), 2) + QStringLiteral("\n") + optionsHelp(*entry, 2);
    }
    QString text = QStringLiteral("Usage: pipeworks COMMAND ...\n\nCommands:\n");
    for (const CommandEntry &entry : commands()) {
        text += QStringLiteral("  %1\n").arg(usage(entry)) + wrapped(QString::fromLatin1(entry.help), 6);
        if (helpAll)
            text += optionsHelp(entry, 6);
    }
    text += QStringLiteral("  COMMAND --help\n") + wrapped(QStringLiteral("Shows the help of that command."), 6);
    text += QStringLiteral("  --help, -h\n") + wrapped(QStringLiteral("Shows this text."), 6);
    text += QStringLiteral("  --help-all\n")
        + wrapped(QStringLiteral("Shows this text with every option of every command."), 6);
    text += QStringLiteral("  --version\n") + wrapped(QStringLiteral("Shows the program's version."), 6);
    return text + QStringLiteral("\n") + wrapped(QString::fromLatin1(footer), 0)
        + wrapped(QString::fromLatin1(exitStatus), 0);
}

std::optional<CommandLine> CommandLine::parse(const QStringList &arguments, QString *errorMessage)
{
    if (arguments.isEmpty()) {
        fail(errorMessage, QStringLiteral("no command given (see pipeworks --help)"));
        return std::nullopt;
    }
    // Comes before the command lookup, because words such as "help" and "--version" have no table
    // entry and would be reported as unknown commands.
    if (std::optional<CommandLine> request = programRequest(arguments))
        return request;
    const QString &first = arguments.first();
    const CommandEntry *entry = commandNamed(first);
    if (!entry) {
        fail(errorMessage, QStringLiteral("unknown command \"%1\" (see pipeworks --help)").arg(first));
        return std::nullopt;
    }
    CommandLine line;
    line.command = entry->command;

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Help wins over what is still missing, so "render --help" does not ask for --output.
        // Errors to its left come first, though: "run --bogus --help" fails at "--bogus". In "run
        // --input --help" the word is the value of --input and never gets here.
        if (isHelp(argument)) {
            CommandLine help;
            help.helpTopic = entry->command;
            return help;
        }
        // Only two dashes with something after them make an option. "-", "--" and "-x" are
        // therefore operands and are counted as workflows.
        if (!argument.startsWith(QLatin1String("--")) || argument.size() == 2) {
            // A command that takes one workflow stops at the second, while "edit" goes on
            // collecting them in the order given. Options may stand before, between or after the
            // operands.
            if (!line.workflows.isEmpty() && !entry->several) {
                fail(errorMessage,
                    QStringLiteral("%1: unexpected argument \"%2\" (see pipeworks %1 --help)").arg(first, argument));
                return std::nullopt;
            }
            line.workflows << argument;
            continue;
        }
        if (!takeOption(*entry, arguments, i, line, errorMessage))
            return std::nullopt;
    }
    if (!checkComplete(*entry, line, errorMessage))
        return std::nullopt;
    return line;
}
