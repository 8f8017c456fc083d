/*
 * Plays a script of user commands, one a line, against an EditorWindow and answers with an exit
 * status. run() reads the script, splits each line into a command word and its rest, and hands
 * both to execute(), which picks a handler from a table. Handlers send mouse and key events to
 * widgets, trigger the window's own functions or print its state as JSON. They share
 * m_actionIndex, the action whose view is searched, and m_lineNumber, which goes into messages. A
 * handler that returns false ends the script, while failSoftly() lets it go on; settle() runs
 * after each successful command.
 */
#include "replay/ReplayScript.h"

#include "app/ActionFrame.h"
#include "app/EditorWindow.h"
#include "app/ViewGeometry.h"
#include "platform/deskbase/RegularFile.h"
#include "platform/deskframe/Controls.h"
#include "platform/deskframe/SplitView.h"
#include "platform/pipeworks/AtomicFileWriter.h"
#include "platform/pipeworks/ItemListView.h"
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/ReplayPlan.h"
#include "program/ProgramOutput.h"
#include "replay/FileDialogAnswer.h"
#include "replay/UserInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QKeySequence>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// Far more than any script a person writes.
constexpr qint64 largestScript = 16 * 1024 * 1024;

// What a user's commands leave behind (posted events, panes removed later) is done before the next.
void settle()
{
    // Handling one round of events may post further ones, so a single pass could leave work over
    // for the next command.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // processEvents alone does not carry out deleteLater() here, so deferred deletions are
        // sent by name; otherwise a removed widget could still be found by the next search.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A pop-up menu that fits itself to its items does so when a timer of Qt's runs out; where that
    // fell among the last events, its layout is still to be done again: the next command finds it done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// A user cannot reach what is hidden; what is disabled Qt itself ignores.
bool reachable(const QWidget *widget)
{
    // isVisible() is false as well when a parent is hidden, so a control in a folded or hidden
    // container counts as out of reach too.
    return widget->isVisible();
}

// The point is in the widget's own coordinates. A hidden widget makes this a silent no-op, not a
// failure: the script goes on.
void click(QWidget *widget, const QPoint &point)
{
    if (reachable(widget))
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
}

// The empty string means that the widget is none of these kinds, and describeControls leaves such
// a widget out.
QString kindOf(const QWidget *widget)
{
    if (qobject_cast<const deskframe::PopUpButton *>(widget))
        return QStringLiteral("popup");
    if (qobject_cast<const deskframe::TextField *>(widget))
        return QStringLiteral("field");
    if (qobject_cast<const deskframe::CheckBox *>(widget))
        return QStringLiteral("checkbox");
    if (qobject_cast<const deskframe::PushButton *>(widget))
        return QStringLiteral("button");
    if (qobject_cast<const deskframe::Label *>(widget))
        return QStringLiteral("label");
    return QString();
}

QString colorName(deskframe::ControlTextColor color)
{
    switch (color) {
    case deskframe::ControlTextColor::Disabled:
        return QStringLiteral("disabled");
    case deskframe::ControlTextColor::Warning:
        return QStringLiteral("warning");
    case deskframe::ControlTextColor::Control:
        // Leaves the switch for the common return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return QStringLiteral("control");
}

// The name assistive technology is given, as the control's accessible interface says it.
QString accessibleNameOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The first five entries are there for each kind; the branches below add what one kind alone has.
// `kind` has to come from kindOf for the same widget, as the casts are made again here in place of
// reading the string.
QVariantMap describeControl(QWidget *widget, const QString &kind)
{
    // isHidden() tells whether the control itself was hidden. One that is merely inside a hidden
    // parent prints false here, although click() would not reach it.
    QVariantMap entry{ { QStringLiteral("kind"), kind }, { QStringLiteral("enabled"), widget->isEnabled() },
        { QStringLiteral("hidden"), widget->isHidden() }, { QStringLiteral("toolTip"), widget->toolTip() },
        { QStringLiteral("accessibleName"), accessibleNameOf(widget) } };
    if (auto *popup = qobject_cast<deskframe::PopUpButton *>(widget)) {
        entry.insert(QStringLiteral("items"), popup->itemTitles());
        entry.insert(QStringLiteral("selectedIndex"), popup->indexOfSelectedItem());
        entry.insert(QStringLiteral("text"), popup->currentText());
    } else if (auto *field = qobject_cast<deskframe::TextField *>(widget)) {
        entry.insert(QStringLiteral("text"), field->stringValue());
        entry.insert(QStringLiteral("textColor"), colorName(field->textColor()));
    } else if (auto *box = qobject_cast<deskframe::CheckBox *>(widget)) {
        entry.insert(QStringLiteral("text"), box->text());
        entry.insert(QStringLiteral("state"), box->state());
    } else if (auto *button = qobject_cast<deskframe::PushButton *>(widget)) {
        entry.insert(QStringLiteral("text"), button->text());
    } else if (auto *label = qobject_cast<deskframe::Label *>(widget)) {
        entry.insert(QStringLiteral("text"), label->stringValue());
        entry.insert(QStringLiteral("textColor"), colorName(label->textColor()));
    }
    return entry;
}

// Every named control of the view, by name.
QVariantMap describeControls(QWidget *view)
{
    QVariantMap controls;
    const QList<QWidget *> widgets = view->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString kind = kindOf(widget);
        // The map is sorted by name, so the printed order does not depend on the order of the
        // widgets. Of two controls with one name, the one found later replaces the earlier.
        if (!kind.isEmpty() && !widget->objectName().isEmpty())
            controls.insert(widget->objectName(), describeControl(widget, kind));
    }
    return controls;
}

// "alt+down", "ctrl+shift+tab", "space": modifiers joined to one key name by "+", in any case. Shift
// with Tab is the back-tab key, as a keyboard sends it.
bool parseKey(const QString &text, Qt::Key *key, Qt::KeyboardModifiers *modifiers)
{
    static const QHash<QString, Qt::KeyboardModifier> names{ { QStringLiteral("ctrl"), Qt::ControlModifier },
        { QStringLiteral("shift"), Qt::ShiftModifier }, { QStringLiteral("alt"), Qt::AltModifier },
        { QStringLiteral("meta"), Qt::MetaModifier } };
    // "ctrl+shift+tab" gives ctrl, shift and tab; the last part is the key and the others must be
    // modifiers. The plus sign itself cannot be named by its character: "ctrl++" leaves empty
    // parts and is refused.
    QStringList parts = text.toLower().split(QLatin1Char('+'));
    const QString keyName = parts.takeLast();
    *modifiers = {};
    for (const QString &part : std::as_const(parts)) {
        const auto found = names.constFind(part);
        if (found == names.constEnd())
            return false;
        *modifiers |= *found;
    }
    // Shift is added even when the script did not write it, so "backtab" and "shift+tab" send the
    // same event.
    if (keyName == QLatin1String("backtab")) {
        *key = Qt::Key_Backtab;
        *modifiers |= Qt::ShiftModifier;
        return true;
    }
    // Qt's portable key names are taken over for the remaining keys. A name that reads as several
    // strokes, or that brings a modifier of its own, is refused. The count is tested first because
    // sequence[0] needs one stroke to be there.
    const QKeySequence sequence(keyName, QKeySequence::PortableText);
    if (keyName.isEmpty() || sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown
        || sequence[0].keyboardModifiers() != Qt::NoModifier)
        return false;
    *key = sequence[0].key();
    // Shift stays among the modifiers; the key alone changes.
    if (*key == Qt::Key_Tab && modifiers->testFlag(Qt::ShiftModifier))
        *key = Qt::Key_Backtab;
    return true;
}

// A menu item's text as it reads, without the mnemonic's mark.
QString withoutMnemonic(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and takes the character after it: "&Undo" becomes "Undo", and "Save &&
        // Close" becomes "Save & Close". A mark at the very end has nothing to announce and is
        // kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown.append(text.at(i));
    }
    return shown;
}

// Both bounds are allowed values. Callers pass a count less one as `highest`, so for an empty list
// it is -1 and each number is refused with no separate test. `value` is left alone on failure.
bool parseCount(const QString &text, int lowest, int highest, int *value)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < lowest || number > highest)
        return false;
    *value = number;
    return true;
}

} // namespace

ReplayScript::ReplayScript(EditorWindow &window, const QString &scriptPath)
    : m_window(window)
    , m_path(scriptPath)
{
}

// Returns false so that a handler can end with `return fail(...)`. Nothing is printed here: run()
// prints m_error when it stops the script, so a later call replaces the message of an earlier one.
bool ReplayScript::fail(const QString &message)
{
    m_error = QStringLiteral("%1:%2: %3").arg(m_path).arg(m_lineNumber).arg(message);
    return false;
}

// For a command that was well formed but did not succeed, such as a file that cannot be written.
// The message is printed at once, the handler still returns true, and run() remembers the failure
// for its exit status.
void ReplayScript::failSoftly(const QString &message)
{
    programoutput::printError(QStringLiteral("%1:%2: %3").arg(m_path).arg(m_lineNumber).arg(message));
    m_commandFailed = true;
}

// The null value stands for no focus at all, apart from a focused widget that has no object name,
// which gives an empty string.
QVariant ReplayScript::focusName() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QVariant();
    QWidget *view = currentView();
    const auto *split = view ? view->findChild<deskframe::SplitView *>() : nullptr;
    // Matches only when the pane itself has the focus; a control inside a pane is told by its own
    // object name instead.
    const qsizetype pane = split ? split->subviews().indexOf(focus) : -1;
    if (pane >= 0)
        return QStringLiteral("pane %1").arg(pane);
    return focus->objectName();
}

// Looked up afresh on each call, since commands such as open and undo can change the actions
// between two lines. Null when there is no action at m_actionIndex, which is the case in an empty
// workflow.
QWidget *ReplayScript::currentView() const
{
    pipeworks::PWBundleAction *action = m_window.action(m_actionIndex);
    return action ? action->view() : nullptr;
}

// Finds a control of the current view by both class and object name, so the right name on another
// kind of control is not enough. The error is already set when it returns null: callers then just
// return false.
template <typename Control> Control *ReplayScript::control(const QString &name)
{
    QWidget *view = currentView();
    Control *found = view && !name.isEmpty() ? view->findChild<Control *>(name) : nullptr;
    if (!found)
        fail(QStringLiteral("the view has no such control \"%1\"").arg(name));
    return found;
}

// Drives one of the window's file actions as a user would. `actionName` is the object name of the
// QAction; an empty `file` means that no file dialog is to be answered.
void ReplayScript::chooseFileCommand(const char *actionName, const QString &file)
{
    auto *action = m_window.findChild<QAction *>(QString::fromLatin1(actionName));
    // A disabled action does nothing for a user either, so the command ends without a fault.
    if (!action || !action->isEnabled())
        return;
    // What the window reports (a file that cannot be read or written) is this command's fault.
    const QMetaObject::Connection reporting
        = QObject::connect(&m_window, &EditorWindow::reported, [this](const QString &message) { failSoftly(message); });
    // The answer has to be waiting before the action is triggered: a modal dialog keeps trigger()
    // from returning, and only the answer's timer, running inside the dialog's loop, can fill it
    // in and close it. As a local it stops looking when this method ends, so it cannot answer the
    // dialog of a later command.
    std::optional<FileDialogAnswer> answer;
    if (!file.isEmpty())
        answer.emplace(file);
    action->trigger();
    // The connection lasts for this one command; left in place, it would report later messages
    // again, once for each file command before.
    QObject::disconnect(reporting);
    // Also true when no dialog came up at all, because answered() needs a name to have been typed.
    if (answer && !answer->answered())
        failSoftly(QStringLiteral("%1: the file dialog did not take it").arg(file));
    // Actions that came or went get their places before the next command.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Returns 0 when the whole script went well, 1 when it reached its end with a command that failed
// softly, and 2 when the script could not be read or a line of it stopped the run.
int ReplayScript::run()
{
    // A script is read as a workflow is: a FIFO or a device is refused, never waited on.
    QByteArray text;
    QString error;
    switch (deskbase::RegularFile::readWhole(m_path, largestScript, &text, &error)) {
    case deskbase::RegularFile::Read::Whole:
        break;
    case deskbase::RegularFile::Read::Missing:
        // This case writes its own message and then shares the printing below with Failed, which
        // prints what readWhole put into `error`.
        error = QStringLiteral("%1: cannot be read (no such file)").arg(m_path);
        [[fallthrough]];
    case deskbase::RegularFile::Read::Failed:
        programoutput::printError(error);
        return 2;
    case deskbase::RegularFile::Read::TooLarge:
        // The shift turns bytes into megabytes: 16 * 1024 * 1024 >> 20 is 16.
        programoutput::printError(
            QStringLiteral("%1: too large for a replay script (more than %2 MB)").arg(m_path).arg(largestScript >> 20));
        return 2;
    }
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    m_window.show();
    // Keyboard focus belongs to the active window, so without this focusWidget() could be null and
    // the first keys would go to the window itself.
    QApplication::setActiveWindow(&m_window);
    settle();
    for (const QString &raw : lines) {
        // Counted before blank lines and comments are skipped, so that messages give the line as
        // an editor shows it.
        ++m_lineNumber;
        QString line = raw;
        // A script with Windows line ends would otherwise hand the carriage return on to `type`
        // and `keys` as text.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
        const QString command = space < 0 ? trimmed : trimmed.left(space);
        // The text of `type` and `keys` is the rest of the line as it stands; elsewhere '#' starts a comment.
        QString rest = space < 0 ? QString() : line.mid(line.indexOf(command) + command.size() + 1);
        // The rest was cut from `line`, not from `trimmed`, so spaces at the end of typed text
        // survive. "keys a # b " types "a # b ", whereas "press go # twice" leaves just "go". File
        // names and a run's input are cut at a '#' too.
        if (command != QLatin1String("type") && command != QLatin1String("keys")) {
            rest = rest.section(QLatin1Char('#'), 0, 0).trimmed();
        }
        // A false return ends the script here; the lines after it are not carried out, as they
        // would act on a window in another state than the script expects.
        if (!execute(command, rest)) {
            programoutput::printError(m_error);
            return 2;
        }
        settle();
    }
    return m_commandFailed ? 1 : 0;
}

// Handlers test this before they index `words`, and the tests are ordered so that it comes first;
// words[i] on a shorter list would be out of range.
bool ReplayScript::ScriptLine::needs(int count) const
{
    return words.size() == count;
}

// Adding a command takes a handler and an entry in this table. A word that is not in it yields a
// null member pointer from value(), which leads to unknownCommand.
bool ReplayScript::execute(const QString &command, const QString &rest)
{
    using Handler = bool (ReplayScript::*)(const ScriptLine &);
    static const QHash<QString, Handler> commands{ { QStringLiteral("action"), &ReplayScript::actionCommand },
        { QStringLiteral("click"), &ReplayScript::clickCommand },
        { QStringLiteral("drag"), &ReplayScript::dragCommand }, { QStringLiteral("type"), &ReplayScript::typeCommand },
        { QStringLiteral("choose"), &ReplayScript::chooseCommand },
        { QStringLiteral("check"), &ReplayScript::checkCommand },
        { QStringLiteral("press"), &ReplayScript::pressCommand }, { QStringLiteral("key"), &ReplayScript::keyCommand },
        { QStringLiteral("outline"), &ReplayScript::outlineCommand },
        { QStringLiteral("keys"), &ReplayScript::keysCommand },
        { QStringLiteral("resize"), &ReplayScript::resizeCommand },
        { QStringLiteral("print"), &ReplayScript::printCommand }, { QStringLiteral("run"), &ReplayScript::runCommand },
        { QStringLiteral("snapshot"), &ReplayScript::snapshotCommand },
        { QStringLiteral("undo"), &ReplayScript::undoCommand }, { QStringLiteral("redo"), &ReplayScript::redoCommand },
        { QStringLiteral("save"), &ReplayScript::saveCommand }, { QStringLiteral("open"), &ReplayScript::openCommand },
        { QStringLiteral("new"), &ReplayScript::newCommand } };
    // The handler gets both forms: `words` for fixed arguments, where runs of white space do not
    // matter, and `rest` for text and file names, where they do.
    const ScriptLine line{ command, rest, rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts) };
    const Handler handler = commands.value(command);
    return handler ? (this->*handler)(line) : unknownCommand(line);
}

bool ReplayScript::unknownCommand(const ScriptLine &line)
{
    return fail(QStringLiteral("unknown command \"%1\"").arg(line.command));
}

// Serves as a guard: false has the error set already, so the caller returns at once.
bool ReplayScript::takesNothing(const ScriptLine &line)
{
    return line.words.isEmpty() || fail(QStringLiteral("%1 takes nothing more").arg(line.command));
}

deskframe::SplitView *ReplayScript::splitView() const
{
    QWidget *view = currentView();
    return view ? view->findChild<deskframe::SplitView *>() : nullptr;
}

// Sends no event and moves no focus: it just chooses the action whose view the following commands
// search.
bool ReplayScript::actionCommand(const ScriptLine &line)
{
    int index = 0;
    if (!line.needs(1) || !parseCount(line.words[0], 0, m_window.actionCount() - 1, &index))
        return fail(QStringLiteral("the workflow has no action %1").arg(line.rest));
    m_actionIndex = index;
    return true;
}

bool ReplayScript::clickCommand(const ScriptLine &line)
{
    int index = 0;
    deskframe::SplitView *split = splitView();
    // value(0) gives an empty string for a bare `click`, so this is allowed before the word count
    // is checked.
    const bool lock = line.words.value(0) == QLatin1String("lock");
    if (!line.needs(2) || (!lock && line.words[0] != QLatin1String("pane")))
        return fail(QStringLiteral("click takes \"pane K\" or \"lock K\""));
    if (!split || !parseCount(line.words[1], 0, static_cast<int>(split->subviews().size()) - 1, &index))
        return fail(QStringLiteral("the view has no pane %1").arg(line.words[1]));
    if (lock)
        return clickPadlock(index);
    QWidget *pane = split->subviews().at(index);
    click(pane, pane->rect().center());
    return true;
}

// Asks the action, not its view, where the padlock of that item is. An action that is no
// ItemListView, and an item without a padlock, end in the same error.
bool ReplayScript::clickPadlock(int pane)
{
    pipeworks::PWBundleAction *action = m_window.action(m_actionIndex);
    const auto *items = qobject_cast<pipeworks::ItemListView *>(action);
    const auto padlock = items ? items->pointOnItem(pane, pipeworks::ItemListView::ItemSpot::Lock) : std::nullopt;
    if (!padlock || !padlock->widget)
        return fail(QStringLiteral("pane %1 has no padlock").arg(pane));
    // The click goes to the widget that the answer names, which need not be the pane.
    click(padlock->widget, padlock->point.toPoint());
    return true;
}

bool ReplayScript::dragCommand(const ScriptLine &line)
{
    const QStringList &words = line.words;
    int index = 0;
    int distance = 0;
    // One point a move unless "in N steps" follows.
    int moves = -1;
    deskframe::SplitView *split = splitView();
    // "divider 0 by 30 in 5 steps" is seven words, with "in" at 4, the number at 5 and "steps" at
    // 6. A bad number makes this false, and the line is then refused below because it does not
    // have four words either.
    const bool inSteps = line.needs(7) && words[4] == QLatin1String("in") && words[6] == QLatin1String("steps")
        && parseCount(words[5], 1, 100000, &moves);
    if (!(line.needs(4) || inSteps) || words[0] != QLatin1String("divider") || words[2] != QLatin1String("by")
        || !parseCount(words[3], -100000, 100000, &distance))
        return fail(QStringLiteral("drag takes \"divider I by DY\" or \"divider I by DY in N steps\""));
    // N panes have N - 1 dividers between them, so the highest index is N - 2: three panes allow 0
    // and 1, and a single pane allows none.
    if (!split || !parseCount(words[1], 0, static_cast<int>(split->subviews().size()) - 2, &index))
        return fail(QStringLiteral("the view has no divider %1").arg(words[1]));
    if (reachable(split))
        userinput::dragDivider(split, index, distance, moves);
    return true;
}

// Works on `rest` because the spaces in the text count. In "type title  two words" the name ends
// at the first space and the text is " two words", with its leading space.
bool ReplayScript::typeCommand(const ScriptLine &line)
{
    const qsizetype space = line.rest.indexOf(QLatin1Char(' '));
    const QString name = space < 0 ? line.rest.trimmed() : line.rest.left(space);
    auto *field = control<deskframe::TextField>(name);
    if (!field)
        return false;
    // A user cannot type here either, so the line has no effect and is not an error; a name that
    // does not exist is one.
    if (!reachable(field) || !field->isEnabled())
        return true;
    click(field, field->rect().center());
    // Selecting all and deleting empties the field first, so the text replaces the old one. With
    // no text after the name, the field is left empty and Return is still pressed.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    userinput::typeText(field, space < 0 ? QString() : line.rest.mid(space + 1));
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

bool ReplayScript::chooseCommand(const ScriptLine &line)
{
    int index = 0;
    // Two different failures end in null here: with the wrong number of words the usage has still
    // to be set, whereas control() has already set its own message.
    auto *popup = line.needs(2) ? control<deskframe::PopUpButton>(line.words[0]) : nullptr;
    if (!popup)
        return line.needs(2) ? false : fail(QStringLiteral("choose takes \"MENU K\""));
    if (!parseCount(line.words[1], 0, popup->count() - 1, &index))
        return fail(QStringLiteral("menu \"%1\" has no item %2").arg(line.words[0], line.words[1]));
    if (!reachable(popup) || !popup->isEnabled())
        return true;
    // The menu is opened and used as by hand instead of setting the index on the control, so the
    // program sees the same events as from a user. The settle() after the click lets the list
    // appear before a key is sent to it.
    click(popup, popup->rect().center());
    settle();
    // In the open menu the user moves to the item and takes it with Return, which activates it.
    QAbstractItemView *list = popup->view();
    // The index is built from the pop-up's own column and root, as its list shows that part of the
    // model.
    list->setCurrentIndex(popup->model()->index(index, popup->modelColumn(), popup->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    return true;
}

bool ReplayScript::checkCommand(const ScriptLine &line)
{
    auto *box = line.needs(2) ? control<deskframe::CheckBox>(line.words[0]) : nullptr;
    if (!box)
        return line.needs(2) ? false : fail(QStringLiteral("check takes \"BOX on\" or \"BOX off\""));
    // The command names the state wanted, not a click: a box already in that state is left alone,
    // as a click would turn it over. A state other than 1 counts as not on. For a box 100 wide the
    // click falls at x = 6, for one 8 wide at x = 4.
    const bool on = line.words[1] == QLatin1String("on");
    if (!on && line.words[1] != QLatin1String("off"))
        return fail(QStringLiteral("check takes \"BOX on\" or \"BOX off\""));
    // The box itself sits at the left edge; the middle of a wide check box is its title.
    if ((box->state() == 1) != on)
        click(box, QPoint(qMin(6, box->width() / 2), box->height() / 2));
    return true;
}

bool ReplayScript::pressCommand(const ScriptLine &line)
{
    if (!line.needs(1))
        return fail(QStringLiteral("press takes \"BUTTON\""));
    QWidget *view = currentView();
    // The view's own buttons come before the window's, so a view's button wins when both have the
    // name.
    QWidget *button = view ? view->findChild<deskframe::PushButton *>(line.words[0]) : nullptr;
    if (!button)
        button = windowButton(line.words[0]);
    // Nothing has the name by now; control() is called again for the error message it sets.
    if (!button)
        return control<deskframe::PushButton>(line.words[0]) != nullptr;
    click(button, button->rect().center());
    return true;
}

// Looks for a button outside the action's view: first directly in the frame of the current action,
// then in the whole window.
QAbstractButton *ReplayScript::windowButton(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    if (ActionFrame *frame = m_window.frame(m_actionIndex)) {
        for (auto *button : frame->findChildren<QAbstractButton *>(name, Qt::FindDirectChildrenOnly))
            return button;
    }
    for (auto *button : m_window.findChildren<QAbstractButton *>(name)) {
        // Buttons directly in a frame are passed over here. Frames have buttons of the same names,
        // and without this test a name missing from the current frame could press the button of
        // another action.
        if (!qobject_cast<ActionFrame *>(button->parentWidget()))
            return button;
    }
    return nullptr;
}

bool ReplayScript::outlineCommand(const ScriptLine &line)
{
    auto *outline = m_window.findChild<QListWidget *>(QStringLiteral("outline"));
    int index = 0;
    if (!line.needs(1) || !outline || !parseCount(line.words[0], 0, outline->count() - 1, &index))
        return fail(QStringLiteral("the outline has no action %1").arg(line.rest));
    if (!reachable(outline))
        return true;
    // The rectangle is in the coordinates of the list's viewport, so the click has to go there and
    // not to the list itself.
    const QRect item = outline->visualItemRect(outline->item(index));
    click(outline->viewport(), item.center());
    // The commands after act on the action gone to, as after `action K`.
    m_actionIndex = index;
    return true;
}

// With no focused widget the window gets the keys, so that its own key handling can still act on
// them.
QWidget *ReplayScript::keyTarget()
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : &m_window;
}

bool ReplayScript::keyCommand(const ScriptLine &line)
{
    if (!line.needs(1))
        return fail(QStringLiteral("key takes one key name"));
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    if (!parseKey(line.words[0], &key, &modifiers))
        return fail(QStringLiteral("unknown key \"%1\"").arg(line.words[0]));
    // Sent to whatever has the focus at this moment; a script moves it beforehand with a click or
    // a Tab key.
    QTest::keyClick(keyTarget(), key, modifiers);
    return true;
}

bool ReplayScript::keysCommand(const ScriptLine &line)
{
    // Unlike `type`, this neither clears what is there nor presses Return, and it does not look
    // for a control by name.
    userinput::typeText(keyTarget(), line.rest);
    return true;
}

bool ReplayScript::resizeCommand(const ScriptLine &line)
{
    int width = 0;
    int height = 0;
    if (!line.needs(2) || !parseCount(line.words[0], 1, 10000, &width) || !parseCount(line.words[1], 1, 10000, &height))
        return fail(QStringLiteral("resize takes \"W H\" (1 to 10000 points)"));
    // Qt keeps the size within the window's minimum and maximum, so the result can differ from
    // what was asked; `print window` shows the real one.
    m_window.resize(width, height);
    return true;
}

// Tries the window's words first, then `plan`, then the other words of the action. The usage
// message comes last, when none of them knew the word.
bool ReplayScript::printCommand(const ScriptLine &line)
{
    const QString usage
        = QStringLiteral("print takes plan, controls, focus, geometry, parameters, document, file or window");
    if (!line.needs(1))
        return fail(usage);
    // What belongs to the window is there without an action too.
    if (printWindowState(line.words[0]))
        return true;
    pipeworks::PWBundleAction *action = m_window.action(m_actionIndex);
    if (!action)
        return fail(QStringLiteral("the workflow has no action %1 to print").arg(m_actionIndex));
    // Kept apart from printActionState because false from there means an unknown word, while a
    // missing plan has a message of its own that the usage text must not replace.
    if (line.words[0] == QLatin1String("plan"))
        return printPlan(*action);
    return printActionState(*action, line.words[0]) || fail(usage);
}

bool ReplayScript::printPlan(const pipeworks::PWBundleAction &action)
{
    const auto *plan = qobject_cast<const pipeworks::ReplayPlan *>(&action);
    if (!plan)
        return fail(QStringLiteral("action %1 holds no plan to print").arg(m_actionIndex));
    programoutput::printJsonLine(plan->replayPlanValues());
    return true;
}

// False just means that the word is not one of the window's; no error is set, and printCommand
// goes on to the action.
bool ReplayScript::printWindowState(const QString &what)
{
    if (what == QLatin1String("file")) {
        // The file name is printed without its folder, so the line is the same wherever the script
        // runs. A workflow without a file gives a null value, not an empty name.
        const QString path = m_window.documentPath();
        programoutput::printJsonLine(QVariantMap{
            { QStringLiteral("file"), path.isEmpty() ? QVariant() : QVariant(QFileInfo(path).fileName()) } });
    } else if (what == QLatin1String("document")) {
        programoutput::printJsonLine(QVariantMap{ { QStringLiteral("modified"), m_window.isWindowModified() },
            { QStringLiteral("undo"), withoutMnemonic(m_window.undoAction()->text()) },
            { QStringLiteral("redo"), withoutMnemonic(m_window.redoAction()->text()) } });
    } else if (what == QLatin1String("focus")) {
        programoutput::printJsonLine(QVariantMap{ { QStringLiteral("focus"), focusName() } });
    } else if (what == QLatin1String("window")) {
        programoutput::printJsonLine(windowState());
    } else {
        return false;
    }
    return true;
}

QVariantMap ReplayScript::windowState() const
{
    // One description for the buttons of frame and window alike. The const_cast is there because
    // Qt's accessibility query takes a non-const object; nothing is changed through it.
    const auto button = [](const QAbstractButton *shown) {
        return QVariantMap{ { QStringLiteral("text"), withoutMnemonic(shown->text()) },
            { QStringLiteral("enabled"), shown->isEnabled() }, { QStringLiteral("toolTip"), shown->toolTip() },
            { QStringLiteral("accessibleName"), accessibleNameOf(const_cast<QAbstractButton *>(shown)) },
            { QStringLiteral("accessibleDescription"), shown->accessibleDescription() } };
    };
    QVariantMap buttons;
    // These are looked up as `press` would after the view, so the current action's frame comes
    // first. A button that does not exist is left out of the map instead of being printed as
    // empty.
    for (const char *name : { "copyJson", "saveJson" }) {
        if (const QAbstractButton *shown = windowButton(QString::fromLatin1(name)))
            buttons.insert(QString::fromLatin1(name), button(shown));
    }
    QVariantList frames;
    for (int i = 0; i < m_window.actionCount(); ++i) {
        const ActionFrame *frame = m_window.frame(i);
        frames << QVariantMap{ { QStringLiteral("title"), frame->title() },
            { QStringLiteral("folded"), frame->isFolded() }, { QStringLiteral("fold"), button(frame->foldButton()) } };
    }
    QVariantList outline;
    // The titles are read from the list itself, apart from the frames above, so a printed line
    // shows whether the two agree.
    if (const auto *list = m_window.findChild<QListWidget *>(QStringLiteral("outline"))) {
        for (int i = 0; i < list->count(); ++i)
            outline << list->item(i)->text();
    }
    const auto *results = m_window.findChild<QWidget *>(QStringLiteral("resultsDock"));
    return { { QStringLiteral("window"), QVariantList{ m_window.width(), m_window.height() } },
        { QStringLiteral("resultsHeight"), results ? results->height() : 0 }, { QStringLiteral("buttons"), buttons },
        { QStringLiteral("actions"), frames }, { QStringLiteral("outline"), outline } };
}

bool ReplayScript::printActionState(pipeworks::PWBundleAction &action, const QString &what)
{
    if (what == QLatin1String("controls")) {
        programoutput::printJsonLine(describeControls(action.view()));
    } else if (what == QLatin1String("geometry")) {
        programoutput::printJsonLine(viewgeometry::describe(m_window, action));
    } else if (what == QLatin1String("parameters")) {
        // Has to come before parameters() is read, so that the printed values are those the action
        // holds after its update.
        action.updateParameters();
        programoutput::printJsonLine(action.parameters());
    } else {
        return false;
    }
    return true;
}

bool ReplayScript::runCommand(const ScriptLine &line)
{
    // Read as the window reads a run's input from a file, its dictionaries kept as their text.
    pipeworks::RunValue input(QVariantList{ QVariantMap() });
    QString error;
    // With nothing after `run` the input stays a list of one empty dictionary. Text that cannot be
    // parsed is a mistake in the script and stops it, whereas a run that fails below is reported
    // and the script goes on.
    if (!line.rest.isEmpty()
        && !pipeworks::parseRunInput(line.rest.toUtf8(), QStringLiteral("the run's input"), &input, &error))
        return fail(error);
    pipeworks::RunValue result;
    if (!m_window.runWorkflow(input, &result, &error))
        failSoftly(error);
    else
        programoutput::printRunValueLine(result);
    return true;
}

bool ReplayScript::snapshotCommand(const ScriptLine &line)
{
    if (line.rest.isEmpty())
        return fail(QStringLiteral("snapshot takes a file name"));
    // Written as render writes its picture: whole or not at all, and never into a FIFO or a device.
    QByteArray picture;
    QBuffer buffer(&picture);
    // The picture is completed in memory first, so a failure to encode it leaves a file of that
    // name untouched.
    if (!buffer.open(QIODevice::WriteOnly) || !m_window.grab().save(&buffer, "PNG")) {
        failSoftly(QStringLiteral("%1: the picture could not be made").arg(line.rest));
        return true;
    }
    QString error;
    if (!pipeworks::AtomicFileWriter::write(line.rest, picture, &error))
        failSoftly(error);
    return true;
}

bool ReplayScript::undoCommand(const ScriptLine &line)
{
    if (!takesNothing(line))
        return false;
    m_window.undo();
    return true;
}

bool ReplayScript::redoCommand(const ScriptLine &line)
{
    if (!takesNothing(line))
        return false;
    m_window.redo();
    return true;
}

bool ReplayScript::newCommand(const ScriptLine &line)
{
    if (!takesNothing(line))
        return false;
    chooseFileCommand("newAction", QString());
    // The new workflow is addressed from its first action on; an index kept from the old one might
    // not exist in it.
    m_actionIndex = 0;
    return true;
}

// `save` alone saves; `save as FILE` chooses a file; any other word after it makes no command.
bool ReplayScript::saveCommand(const ScriptLine &line)
{
    // In "as my file.json", mid(2) drops the word and the trim drops the space, which leaves "my
    // file.json" with its inner space intact.
    if (line.words.value(0) == QLatin1String("as"))
        return saveAsCommand(line.rest.mid(2).trimmed());
    if (!line.rest.isEmpty())
        return unknownCommand(line);
    QString error;
    QString notice;
    // A notice accompanies a save that succeeded, so it is printed without counting as a failure:
    // the exit status is not changed by it.
    if (!m_window.save(&error, &notice))
        failSoftly(error);
    else if (!notice.isEmpty())
        programoutput::printError(notice);
    return true;
}

bool ReplayScript::saveAsCommand(const QString &file)
{
    if (file.isEmpty())
        return fail(QStringLiteral("save takes nothing or \"as FILE\""));
    chooseFileCommand("saveAsAction", file);
    return true;
}

bool ReplayScript::openCommand(const ScriptLine &line)
{
    if (line.rest.isEmpty())
        return fail(QStringLiteral("open takes a file name"));
    // Kept to tell afterwards whether another file was opened. After a refused dialog or a failed
    // read the path is the same and the current action stays chosen, as it does when the same file
    // is opened again.
    const QString before = m_window.documentPath();
    chooseFileCommand("openAction", line.rest);
    // Another workflow: the commands after act on its first action, as after `action 0`.
    if (m_window.documentPath() != before)
        m_actionIndex = 0;
    return true;
}
