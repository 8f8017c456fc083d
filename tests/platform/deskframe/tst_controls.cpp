/*
 * Checks the deskframe controls the way a user meets them: synthetic keys, clicks and wheel events
 * go in, and the text, selection, accessibility data and action signals that come out are
 * compared. A rule running through the tests is that changes made by the program stay silent while
 * choices made by the user send action, with the sending control as its argument. Signal spies are
 * therefore created before the step whose signals matter. Tests that depend on focus or an open
 * list first wait for their window to be active or exposed, and tests that depend on number format
 * set a locale before making the field.
 */
#include "platform/deskframe/Controls.h"

#include "platform/deskframe/CachedPanelStyle.h"
#include "platform/deskframe/ControlAccessibility.h"
#include "platform/deskframe/ControlRefusal.h"
#include "platform/deskframe/PlainToolTip.h"

#include "LocaleForTest.h"
#include "ShownToolTip.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace deskframe;

namespace {

// A shown window of two fields, for the keyboard to leave the first for the second.
struct TwoFields {
    // Declared first because the initialisers below use it as parent. As their parent it also
    // deletes both fields, so they must not be deleted separately.
    QWidget window;
    TextField *field = new TextField(&window);
    TextField *other = new TextField(&window);

    TwoFields()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        // This only asks for activation, which the window system grants later. Tests using this
        // struct wait for the active window before they rely on focus.
        window.activateWindow();
    }
};

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void popUpButtonSendsOnlyWhenTheUserChooses()
    {
        PopUpButton menu;
        // The spy records from here on, so it also covers the filling and the selecting below,
        // which must stay silent.
        QSignalSpy actions(&menu, &PopUpButton::action);
        menu.addItemWithTitle(QStringLiteral("Percent"));
        menu.addItemWithTitle(QStringLiteral("GB"));
        menu.selectItemAtIndex(1);
        menu.selectItemWithTitle(QStringLiteral("Percent"));
        QCOMPARE(actions.size(), 0);

        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The first Down goes to the closed menu and only opens its list. The second goes to the
        // list and moves from item 0 to item 1, and Return then chooses it, so three keys make one
        // action.
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(menu.view(), Qt::Key_Down);
        QTest::keyClick(menu.view(), Qt::Key_Return);
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first().first().value<QWidget *>(), &menu);
        QCOMPARE(menu.indexOfSelectedItem(), 1);

        // Emptying the menu takes away the selected item, yet that is the program's doing: the
        // count stays at the one action from before.
        menu.removeAllItems();
        QCOMPARE(menu.numberOfItems(), 0);
        QCOMPARE(actions.size(), 1);
    }

    // A closed menu opens on the keys that would step through it, and on typed text; nothing is
    // chosen until Return, and Escape leaves the menu as it was.
    void keysOpenAClosedPopUpButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("chosenByReturn");
        // The expected index stays 1, the item already selected: the key that opens the list must
        // not move the selection as well.
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << QString() << 1;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << QString() << 1;
        QTest::newRow("alt+up") << int(Qt::Key_Up) << int(Qt::AltModifier) << QString() << 1;
        QTest::newRow("alt+down") << int(Qt::Key_Down) << int(Qt::AltModifier) << QString() << 1;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << QString() << 1;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << QString() << 1;
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << QString() << 1;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << QString() << 1;
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << QStringLiteral(" ") << 1;
        // Typed text both opens the list and searches it. "3" matches the title "3 Partitions" at
        // index 2, so Return chooses that item instead of the current one.
        QTest::newRow("typed digit goes to its item") << int(Qt::Key_3) << 0 << QStringLiteral("3") << 2;
    }

    void keysOpenAClosedPopUpButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, chosenByReturn);
        PopUpButton menu;
        // Each title starts with a different digit, so one typed digit identifies one item.
        for (const char *title : { "1 Partition", "2 Partitions", "3 Partitions" })
            menu.addItemWithTitle(QString::fromLatin1(title));
        // The middle item is selected so that a step in either direction would change the index
        // and be caught.
        menu.selectItemAtIndex(1);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QSignalSpy actions(&menu, &PopUpButton::action);
        const auto press = [&] {
            // The event is built by hand so that key, modifiers and text are exactly those of the
            // row, and it goes straight to the menu whichever widget has the focus.
            QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
            QApplication::sendEvent(&menu, &event);
        };

        press();
        QVERIFY(menu.view()->isVisible());
        // Opening alone changes nothing, even when the typed digit has already moved the highlight
        // in the list to another item.
        QCOMPARE(menu.indexOfSelectedItem(), 1);
        QCOMPARE(actions.size(), 0);
        // Return sends the action even when the highlighted item is the one selected before, as in
        // the rows that expect index 1.
        QTest::keyClick(menu.view(), Qt::Key_Return);
        QVERIFY(!menu.view()->isVisible());
        QCOMPARE(menu.indexOfSelectedItem(), chosenByReturn);
        QCOMPARE(actions.size(), 1);

        // The second round starts from the item chosen in the first. Escape must close the list
        // without a further action, so the count stays at 1.
        press();
        QTest::keyClick(menu.view(), Qt::Key_Escape);
        QVERIFY(!menu.view()->isVisible());
        QCOMPARE(menu.indexOfSelectedItem(), chosenByReturn);
        QCOMPARE(actions.size(), 1);
    }

    // What a tooltip shows is its text as it stands, whatever the text holds; text Qt would not read
    // as markup is kept as it is.
    void plainToolTipShowsTheTextAsItStands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain lines") << QStringLiteral("System\nExtended (Journaled) \u00b7 50\u00a0%");
        QTest::newRow("tags first") << QStringLiteral("<b>Bold</b> & <img src=x>");
        QTest::newRow("a tag inside the first line")
            << QStringLiteral("Its divider cannot move: <u>Home</u> is locked");
        QTest::newRow("an entity") << QStringLiteral("&lt;desktop&gt;");
        QTest::newRow("angles that are no tag") << QStringLiteral("a < b and c > d");
        QTest::newRow("a tag on the second line") << QStringLiteral("Data\n<b>shown</b>");
        QTest::newRow("empty") << QString();
    }

    void plainToolTipShowsTheTextAsItStands()
    {
        QFETCH(QString, text);
        // As QToolTip decides it: markup when Qt reads the text as rich text, plain text otherwise.
        const auto shown = [](const QString &toolTip, bool asPlainText) {
            QTextDocument document;
            if (!asPlainText && Qt::mightBeRichText(toolTip))
                document.setHtml(toolTip);
            else
                document.setPlainText(toolTip);
            return document.toPlainText();
        };
        const QString toolTip = plainToolTip(text);
        QCOMPARE(shown(toolTip, false), shown(text, true));
        // Text that Qt would treat as plain anyway must come back unchanged, so escaping it
        // regardless would fail here: an entity such as "&lt;" added to plain text would be shown
        // literally.
        if (!Qt::mightBeRichText(text))
            QCOMPARE(toolTip, text);
    }

    // A refusal quotes names the user typed: its tooltip shows them as typed, and the control's own
    // tooltip comes back once it may be used again.
    void refusalShowsItsReasonAsWritten()
    {
        QWidget control;
        control.setToolTip(QStringLiteral("Deletes the partition"));
        // The reason deliberately looks like markup: shown as rich text it would lose its tags and
        // appear as an underlined name.
        const QString reason = QStringLiteral("<u>Home</u> is locked");
        setRefusal(&control, reason);
        QCOMPARE(shownToolTip(control.toolTip()), reason);
        // Assistive technology gets the reason itself, without whatever wrapping the tooltip needs
        // to be displayed literally.
        QCOMPARE(control.accessibleDescription(), reason);
        // An empty reason lifts the refusal. The control's earlier tooltip has to be remembered
        // from the first call, since nothing passes it in again here.
        setRefusal(&control, QString());
        QCOMPARE(control.toolTip(), QStringLiteral("Deletes the partition"));
    }

    // Left to the view around it: Qt hands an ignored wheel event of the window system on to the
    // parents, and the scroll area scrolls.
    void wheelOverPopUpButtonIsLeftToTheViewAround()
    {
        PopUpButton menu;
        menu.addItemWithTitle(QStringLiteral("1 Partition"));
        menu.addItemWithTitle(QStringLiteral("2 Partitions"));
        menu.setFocus();
        QSignalSpy actions(&menu, &PopUpButton::action);

        // An ordinary QComboBox steps its selection with the wheel. From index 0 these three
        // notches would lead to 1, 0 and 1, so the odd number ensures that a menu that still steps
        // does not end where it began.
        for (const int delta : { -120, 120, -120 }) {
            const QPointF inside = QRectF(menu.rect()).center();
            QWheelEvent wheel(inside, menu.mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&menu, &wheel);
            // A Qt event starts out accepted, so a false value here means that it was actively
            // ignored.
            QVERIFY(!wheel.isAccepted());
        }
        QCOMPARE(menu.indexOfSelectedItem(), 0);
        QCOMPARE(actions.size(), 0);
    }

    // The open list of a menu is named as the menu: its own accessible name, else its label's text as
    // assistive technology reads it (the mnemonic's mark left out).
    void openMenuListIsNamedAsTheMenu_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("listName");
        // The ampersand only marks the mnemonic letter, so "&Plan:" is read as "Plan:". The colon
        // belongs to the text and stays.
        QTest::newRow("labelled") << QStringLiteral("&Plan:") << QString() << QStringLiteral("Plan:");
        // With both present the menu's own name wins over the label, and it is taken as it stands.
        QTest::newRow("named, and labelled")
            << QStringLiteral("T&ype:") << QStringLiteral("Partition type") << QStringLiteral("Partition type");
        QTest::newRow("neither") << QString() << QString() << QString();
    }

    void openMenuListIsNamedAsTheMenu()
    {
        QFETCH(QString, label);
        QFETCH(QString, accessibleName);
        QFETCH(QString, listName);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *menu = new PopUpButton(&window);
        if (!label.isEmpty()) {
            auto *labelWidget = new QLabel(label, &window);
            // The buddy link is what ties the label to the menu; standing next to it in the layout
            // is not enough for assistive technology.
            labelWidget->setBuddy(menu);
            layout->addWidget(labelWidget);
        }
        layout->addWidget(menu);
        // In rows without a name this sets an empty one, which has to count as no name so that the
        // label is used.
        menu->setAccessibleName(accessibleName);
        menu->addItemWithTitle(QStringLiteral("1 Partition"));
        menu->addItemWithTitle(QStringLiteral("2 Partitions"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        menu->showPopup();
        QVERIFY(menu->view()->isVisible());
        // The list as assistive technology reaches it: the menu's child.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(accessible && accessible->childCount() > 0);
        // Establishes that the first child really is the list before its name is compared;
        // otherwise the next check could read the name of another part of the menu.
        QCOMPARE(accessible->child(0)->object(), menu->view());
        QCOMPARE(accessible->child(0)->text(QAccessible::Name), listName);
        // The list is a popup of its own, so it is closed before the window that owns the menu
        // goes away.
        menu->hidePopup();
    }

    // A frame drawn as a line is a separator to assistive technology; other frames stay what they were.
    void lineIsASeparator_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("separator");
        QTest::newRow("horizontal line") << int(QFrame::HLine) << true;
        QTest::newRow("vertical line") << int(QFrame::VLine) << true;
        QTest::newRow("box") << int(QFrame::Box) << false;
        QTest::newRow("no frame") << int(QFrame::NoFrame) << false;
    }

    void lineIsASeparator()
    {
        QFETCH(int, shape);
        QFETCH(bool, separator);
        // Must come before the first query for the frame, because Qt keeps the accessible
        // interface it has made for an object. The call is repeated for every row, so installing
        // more than once must do no harm.
        installAccessibleSeparators();
        QFrame frame;
        frame.setFrameShape(QFrame::Shape(shape));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&frame);
        QVERIFY(accessible);
        // Compares a yes or no instead of a fixed role, so frames that are no lines may keep
        // whatever role Qt gives them.
        QCOMPARE(accessible->role() == QAccessible::Separator, separator);
        // A label is a frame too, and stays a label.
        QLabel label(QStringLiteral("Plan:"));
        label.setFrameShape(QFrame::Shape(shape));
        // The label gets the same line shape as the frame, so recognising separators by frame
        // shape alone would turn it into one.
        QCOMPARE(QAccessible::queryAccessibleInterface(&label)->role(), QAccessible::StaticText);
    }

    void popUpButtonItems()
    {
        PopUpButton menu;
        // One title appears twice on purpose. Both entries are kept, giving four items, and a
        // search by title returns the first of them, index 1 and not 3.
        for (const char *title : { "Mac OS Extended", "MS-DOS (FAT)", "Free Space", "MS-DOS (FAT)" })
            menu.addItemWithTitle(QString::fromLatin1(title));
        QCOMPARE(menu.itemTitles().size(), 4);
        QCOMPARE(menu.indexOfItemWithTitle(QStringLiteral("MS-DOS (FAT)")), 1);
        // Titles are matched with regard to case, and -1 reports that nothing was found.
        QCOMPARE(menu.indexOfItemWithTitle(QStringLiteral("ms-dos (fat)")), -1);

        // A stored -1 is a value like any other. Having no object is expressed by an invalid
        // QVariant, so callers should ask isValid() and not compare with -1.
        menu.setRepresentedObjectAtIndex(2, -1);
        // Index 9 lies beyond the four items: the write is ignored, and reading the same index
        // below gives an invalid QVariant.
        menu.setRepresentedObjectAtIndex(9, 5);
        QCOMPARE(menu.representedObjectAtIndex(2), QVariant(-1));
        QVERIFY(!menu.representedObjectAtIndex(0).isValid());
        QVERIFY(!menu.representedObjectAtIndex(9).isValid());

        menu.selectItemWithTitle(QStringLiteral("Free Space"));
        QCOMPARE(menu.representedObjectOfSelectedItem(), QVariant(-1));
        // A title that is not in the menu clears the selection instead of keeping "Free Space",
        // and with nothing selected there is no represented object either.
        menu.selectItemWithTitle(QStringLiteral("no such item"));
        QCOMPARE(menu.indexOfSelectedItem(), -1);
        QVERIFY(!menu.representedObjectOfSelectedItem().isValid());
        menu.selectItemAtIndex(7);
        QCOMPARE(menu.indexOfSelectedItem(), -1);
    }

    void textFieldSendsAfterAnEditOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressReturn");
        QTest::addColumn<int>("actions");
        QTest::newRow("typed, then left") << "42" << false << 1;
        // Return already confirms the edit, so leaving the field afterwards must not send it a
        // second time.
        QTest::newRow("typed, Return, then left") << "42" << true << 1;
        QTest::newRow("left without an edit") << "" << false << 0;
        // Return is an explicit request and sends even when nothing was typed, unlike merely
        // leaving the field.
        QTest::newRow("Return without an edit") << "" << true << 1;
    }

    void textFieldSendsAfterAnEditOnly()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressReturn);
        QFETCH(int, actions);

        TwoFields fields;
        TextField *field = fields.field;
        TextField *other = fields.other;
        QVERIFY(QTest::qWaitForWindowActive(&fields.window));
        QSignalSpy sent(field, &TextField::action);

        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Both setters run while the field has the focus. They must not count as an edit, or the
        // row that leaves without typing would send an action.
        field->setStringValue(QStringLiteral("60"));
        field->setDoubleValue(33.333);
        QTest::keyClicks(field, typed);
        if (pressReturn)
            QTest::keyClick(field, Qt::Key_Return);
        // Taking the focus away is what ends editing. The focus change may arrive through the
        // event loop, hence the retrying check that follows.
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());

        QCOMPARE(sent.size(), actions);
        // Guarded because first() must not be called on an empty list, which is what rows
        // expecting no action leave behind.
        if (actions > 0)
            QCOMPARE(sent.first().first().value<QWidget *>(), field);
    }

    // Escape gives up what was typed since the field's value was set or last confirmed; leaving the
    // field then sends nothing. Without an edit to give up, the key goes on to the window.
    void escapeGivesUpAnUnconfirmedEdit_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("number");
        QTest::addColumn<QString>("confirmed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a text set by the program")
            << QStringLiteral("Home") << false << QString() << QStringLiteral("Data") << QStringLiteral("Home");
        // The field rounds 33.333 to "33.33" for display, so Escape brings back the displayed
        // text; the exact number behind it is compared separately.
        QTest::newRow("a number shown") << QStringLiteral("33.333") << true << QString() << QStringLiteral("25")
                                        << QStringLiteral("33.33");
        // Return moves the point that Escape goes back to: after "Data" is confirmed, giving up
        // "Users" restores "Data" and not the original "Home".
        QTest::newRow("the text confirmed last") << QStringLiteral("Home") << false << QStringLiteral("Data")
                                                 << QStringLiteral("Users") << QStringLiteral("Data");
        QTest::newRow("emptied") << QStringLiteral("Home") << false << QString() << QString() << QStringLiteral("Home");
        // The text ends up equal to the kept one, but it was typed, so the edit must still be
        // cleared for leaving the field to stay silent.
        QTest::newRow("typed back as it was")
            << QStringLiteral("Home") << false << QString() << QStringLiteral("Home") << QStringLiteral("Home");
    }

    void escapeGivesUpAnUnconfirmedEdit()
    {
        QFETCH(QString, value);
        QFETCH(bool, number);
        QFETCH(QString, confirmed);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The number row expects a decimal point, so the locale is fixed before the field is made.
        const LocaleForTest user(QStringLiteral("C"));

        TwoFields fields;
        TextField *field = fields.field;
        TextField *other = fields.other;
        QVERIFY(QTest::qWaitForWindowActive(&fields.window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        if (number)
            field->setDoubleValue(value.toDouble());
        else
            field->setStringValue(value);
        // Taken before any typing, to be compared after Escape. It shows that the number behind
        // the text returns along with the text.
        const std::optional<double> shownNumber = field->numberValue();
        // Deleting the selection with a key makes the change count as the user's. It also covers
        // the "emptied" row, where the text to type is empty and typing alone would do nothing.
        const auto replaceText = [&](const QString &text) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, text);
        };
        if (!confirmed.isEmpty()) {
            replaceText(confirmed);
            QTest::keyClick(field, Qt::Key_Return);
        }
        // The spies start after the confirming Return above, so its action is not counted and the
        // expected number below can be zero in every row.
        QSignalSpy sent(field, &TextField::action);
        QSignalSpy edited(field, &QLineEdit::textEdited);

        replaceText(typed);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(field->text(), kept);
        // The modified flag has to be cleared together with restoring the text, so that the field
        // no longer counts as edited.
        QVERIFY(!field->isModified());
        // Whatever follows the typing hears the text given back last.
        QCOMPARE(edited.last().first().toString(), kept);
        if (number)
            QCOMPARE(field->numberValue(), shownNumber);
        // Leaving the field normally sends a pending edit. After Escape nothing is pending, so no
        // action may follow.
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(sent.size(), 0);

        // A second Escape has nothing to give up: the window around the field gets it.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Sent as an event object of its own, since keyClick gives no way to see afterwards
        // whether the key was accepted.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(field, &escape);
        QVERIFY(!escape.isAccepted());
        QCOMPARE(field->text(), kept);
    }

    // Alt or Meta with a letter is no typing; AltGr, Shift and plain keys type.
    void modifiedLettersTypeOnlyWithoutAlt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << int(Qt::Key_Q) << 0 << QStringLiteral("q") << QStringLiteral("Homeq");
        QTest::newRow("capital") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << QStringLiteral("Q")
                                 << QStringLiteral("HomeQ");
        // AltGr arrives as its own modifier, not as Alt. Many layouts need it for characters such
        // as @, so it must not be refused along with Alt.
        QTest::newRow("AltGr: @") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << QStringLiteral("@")
                                  << QStringLiteral("Home@");
        QTest::newRow("Alt+letter") << int(Qt::Key_Q) << int(Qt::AltModifier) << QStringLiteral("q")
                                    << QStringLiteral("Home");
        // Shift does not turn an Alt combination back into typing: Alt decides, whatever else is
        // held.
        QTest::newRow("Shift+Alt+letter") << int(Qt::Key_Q) << int(Qt::AltModifier | Qt::ShiftModifier)
                                          << QStringLiteral("Q") << QStringLiteral("Home");
        QTest::newRow("Meta+digit") << int(Qt::Key_1) << int(Qt::MetaModifier) << QStringLiteral("1")
                                    << QStringLiteral("Home");
    }

    void modifiedLettersTypeOnlyWithoutAlt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TextField field;
        field.setStringValue(QStringLiteral("Home"));
        // The event carries printable text even for Alt and Meta, so the field must look at the
        // modifiers and not only at whether there is text to insert.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(&field, &press);
        QCOMPARE(field.text(), shown);
        // A key that types nothing is also left unaccepted, so it can go on to whatever around the
        // field handles it. Text still equal to "Home" marks those rows.
        QCOMPARE(press.isAccepted(), shown != QStringLiteral("Home"));
    }

    void textFieldShowsNumbersReadably_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole number") << "C" << 60.0 << "60";
        QTest::newRow("a third of a hundred") << "C" << 100.0 / 3.0 << "33.33";
        QTest::newRow("one decimal") << "C" << 12.5 << "12.5";
        QTest::newRow("zero") << "C" << 0.0 << "0";
        QTest::newRow("tiny negative keeps its digits") << "C" << -0.001 << "-0.001";
        QTest::newRow("below half a hundredth, not 0") << "C" << 0.0031 << "0.0031";
        QTest::newRow("negative") << "C" << -2.25 << "-2.25";
        QTest::newRow("rounds the second decimal") << "C" << 1234.567 << "1234.57";
        QTest::newRow("rounds up to a whole number") << "C" << 7.999 << "8";
        QTest::newRow("English: no thousands separator") << "en_US" << 12345.5 << "12345.5";
        QTest::newRow("German: a decimal comma") << "de_DE" << 100.0 / 3.0 << "33,33";
        QTest::newRow("German: one decimal") << "de_DE" << 17.5 << "17,5";
        QTest::newRow("German: no thousands separator") << "de_DE" << 12345.25 << "12345,25";
        QTest::newRow("German: whole number") << "de_DE" << 60.0 << "60";
        QTest::newRow("German: tiny negative") << "de_DE" << -0.004 << "-0,004";
        // 3.4e38 lies just below the largest float, so the same row also works for setFloatValue,
        // where a larger value would become infinity.
        QTest::newRow("German: far beyond a disk, a power of ten") << "de_DE" << 3.4e38 << "3,4E+38";
    }

    void textFieldShowsNumbersReadably()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, shown);
        // Set before the field exists, so that everything the field does with numbers happens in
        // the row's locale.
        const LocaleForTest user(locale);
        TextField field;
        QSignalSpy sent(&field, &TextField::action);
        field.setDoubleValue(value);
        QCOMPARE(field.stringValue(), shown);
        // Narrowing to float changes the digits far behind the point, for example 33.333332
        // instead of 33.333333, but the shown text must be the same for both setters.
        field.setFloatValue(static_cast<float>(value));
        QCOMPARE(field.stringValue(), shown);
        // Showing a number is the program's change, so neither setter may send an action.
        QCOMPARE(sent.size(), 0);
    }

    void textFieldReadsOnlyACompleteNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << "C"
                                << "12.5" << true << 12.5;
        QTest::newRow("spaces around it") << "C"
                                          << "  7 " << true << 7.0;
        QTest::newRow("negative: a number, refused by whoever needs a size") << "C"
                                                                             << "-3" << true << -3.0;
        QTest::newRow("exponent") << "C"
                                  << "1e3" << true << 1000.0;
        // Larger than any float but still a finite double. The field reports it, so code that
        // narrows the result to float has to check the range itself.
        QTest::newRow("beyond a float, within a double") << "C"
                                                         << "1e39" << true << 1e39;
        QTest::newRow("number with unit") << "C"
                                          << "12.5 GB" << false << 0.0;
        QTest::newRow("number and letters") << "C"
                                            << "7x" << false << 0.0;
        QTest::newRow("empty") << "C"
                               << "" << false << 0.0;
        QTest::newRow("only spaces") << "C"
                                     << "   " << false << 0.0;
        QTest::newRow("letters") << "C"
                                 << "abc" << false << 0.0;
        // QLocale can read "nan" and "inf" as doubles, so a successful conversion is not enough:
        // the field also has to refuse results that are not finite.
        QTest::newRow("not a number") << "C"
                                      << "nan" << false << 0.0;
        QTest::newRow("infinity") << "C"
                                  << "-inf" << false << 0.0;
        QTest::newRow("too large for a double") << "C"
                                                << "1e400" << false << 0.0;
        QTest::newRow("a comma where a point separates decimals") << "C"
                                                                  << "17,5" << false << 0.0;
        // Group separators are refused instead of skipped. "1,000" means a thousand in English but
        // one in German, so accepting it could be off by a factor of 1000.
        QTest::newRow("English thousands separator") << "en_US"
                                                     << "1,000" << false << 0.0;
        QTest::newRow("German decimal comma") << "de_DE"
                                              << "17,5" << true << 17.5;
        QTest::newRow("German: spaces around it") << "de_DE"
                                                  << " 33,33 " << true << 33.33;
        QTest::newRow("German: a point is no decimal separator") << "de_DE"
                                                                 << "17.5" << false << 0.0;
        QTest::newRow("German thousands separator") << "de_DE"
                                                    << "1.000" << false << 0.0;
        QTest::newRow("German: letters") << "de_DE"
                                         << "7x" << false << 0.0;
    }

    void textFieldReadsOnlyACompleteNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const LocaleForTest user(locale);
        TextField field;
        field.setStringValue(text);
        // The value is looked at only when there is one. In rows that are no number the 0.0 in the
        // last column is not compared, and reading an empty optional would be undefined.
        QCOMPARE(field.numberValue().has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*field.numberValue(), value);
    }

    void shownNumberReadsBackExactlyUntilEdited_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edited");
        QTest::newRow("C") << "C"
                           << "33.33"
                           << "33.3";
        QTest::newRow("German") << "de_DE"
                                << "33,33"
                                << "33,3";
    }

    void shownNumberReadsBackExactlyUntilEdited()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        QFETCH(QString, edited);
        const LocaleForTest user(locale);
        TextField field;
        // A third of a hundred has no short decimal form, so reading the shown "33.33" would give
        // a different float. The comparison can only succeed if the field remembers the number it
        // was given.
        const float third = 100.0f / 3.0f;
        field.setFloatValue(third);
        QCOMPARE(field.text(), shown);
        // Confirmed without an edit: the exact share, so nothing moves.
        QCOMPARE(float(field.numberValue().value_or(0)), third);
        field.setText(shown);
        QCOMPARE(float(field.numberValue().value_or(0)), third); // the same text is still the shown number
        // Any other text ends the link to the remembered number: from here the result is what the
        // text says, 33.3, and not the third.
        field.setText(edited);
        QCOMPARE(float(field.numberValue().value_or(0)), 33.3f);
        // Uses the very text that stood for the third above. Setting it as text must drop the
        // remembered number, so how the text got there matters as well as what it says.
        field.setStringValue(shown);
        QCOMPARE(float(field.numberValue().value_or(0)), 33.33f); // a text set as text reads as it stands
    }

    void labelShowsMarkupLiterally()
    {
        Label label;
        // Rich text is switched on first, so the check below shows that setStringValue itself
        // returns the label to plain text.
        label.setTextFormat(Qt::RichText);
        label.setStringValue(QStringLiteral("<b>x</b>"));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.stringValue(), QStringLiteral("<b>x</b>"));

        Label plainX;
        plainX.setStringValue(QStringLiteral("x"));
        // Interpreted as markup, the label would show a single bold x. Taking the tags literally
        // needs room for eight characters, so the width tells the two cases apart without
        // comparing pixels.
        QVERIFY(label.sizeHint().width() > plainX.sizeHint().width());
    }

    void labelIsPlainAgainWhenShown()
    {
        // As an interface file may leave it: rich text set after construction.
        Label label;
        label.setTextFormat(Qt::RichText);
        label.setText(QStringLiteral("<i>name</i>"));
        // Qt polishes a widget before it is first shown, so this triggers that step without a
        // window. It has to undo a format set directly, without going through setStringValue.
        label.ensurePolished();
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void textFieldLooksLikeAPlainLineEdit_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QSize>("size");
        QTest::newRow("enabled") << true << QSize(80, 24);
        QTest::newRow("disabled") << false << QSize(80, 24);
        QTest::newRow("another size") << true << QSize(131, 30);
    }

    // Its panel comes from a picture made once; it must be the panel the style draws.
    void textFieldLooksLikeAPlainLineEdit()
    {
        QFETCH(bool, enabled);
        QFETCH(QSize, size);
        QWidget window;
        auto *field = new TextField(&window);
        auto *plain = new QLineEdit(&window);
        // Both edits get identical settings, so a difference in the pictures can only come from
        // the field's own drawing. The cast gives the list one element type.
        for (QLineEdit *edit : { static_cast<QLineEdit *>(field), plain }) {
            edit->setText(QStringLiteral("33.33"));
            // Without focus neither edit draws a focus frame or a blinking cursor, which could
            // differ between two pictures taken one after the other.
            edit->setFocusPolicy(Qt::NoFocus);
            edit->setEnabled(enabled);
            edit->resize(size);
        }
        // Placed below the field so that the two do not overlap in the window.
        plain->move(0, size.height() + 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Twice: the first paint makes the picture, the second draws from it.
        for (int paint = 0; paint < 2; ++paint)
            QCOMPARE(field->grab().toImage(), plain->grab().toImage());
    }

    void cachedPanelIsThePanelTheStyleDraws_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        const int enabled = int(QStyle::State_Enabled);
        QTest::newRow("enabled") << enabled << QSize(80, 24) << qreal(1);
        QTest::newRow("focused") << (enabled | int(QStyle::State_HasFocus)) << QSize(80, 24) << qreal(1);
        QTest::newRow("disabled") << int(QStyle::State_None) << QSize(80, 24) << qreal(1);
        QTest::newRow("read only") << (enabled | int(QStyle::State_ReadOnly)) << QSize(60, 40) << qreal(1);
        // With a ratio of 2 the panel covers 160 by 48 pixels for a size of 80 by 24, so a picture
        // made for ratio 1 must not be reused here, although state and size equal those of the
        // focused row.
        QTest::newRow("twice the pixels") << (enabled | int(QStyle::State_HasFocus)) << QSize(80, 24) << qreal(2);
    }

    void cachedPanelIsThePanelTheStyleDraws()
    {
        QFETCH(int, state);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QLineEdit edit;
        QStyleOptionFrame option;
        option.initFrom(&edit);
        // Replaces the state that initFrom took from the hidden edit, so the row alone decides
        // whether the panel looks enabled, focused or read only.
        option.state = QStyle::State(state);
        option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
        // Away from the origin, as in a real window, and drawn twice, so that the picture is reused.
        option.rect = QRect(QPoint(7, 5), size);
        const auto draw = [&](const QStyle &style) {
            // The margins are twice the offset of the rectangle, 14 by 10, which leaves equal room
            // on each side. The size is multiplied by the ratio because an image is measured in
            // pixels, while the option uses logical units.
            QImage image(QSize(size.width() + 14, size.height() + 10) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // A strong background shows through wherever the panel is transparent, such as at
            // rounded corners, so a cached picture that lost its transparency would differ.
            image.fill(QColor(Qt::darkCyan));
            QPainter painter(&image);
            style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &edit);
            return image;
        };
        // Drawn by the application's style directly; this is the reference that both the first and
        // the reused picture must match pixel for pixel.
        const QImage expected = draw(*QApplication::style());
        QCOMPARE(draw(*CachedPanelStyle::shared()), expected);
        QCOMPARE(draw(*CachedPanelStyle::shared()), expected);
    }

    void textColorsComeFromThePalette()
    {
        // If the palette had one colour for both, the comparisons below could not tell whether
        // setTextColor did anything.
        QVERIFY(colorFor(ControlTextColor::Control) != colorFor(ControlTextColor::Disabled));
        TextField field;
        Label label;
        field.setTextColor(ControlTextColor::Disabled);
        label.setTextColor(ControlTextColor::Disabled);
        QCOMPARE(field.textColor(), ControlTextColor::Disabled);
        // The field itself stays enabled, so the disabled colour has to be put into the Active
        // group, the one used for drawing in an active window.
        QCOMPARE(field.palette().color(QPalette::Active, QPalette::Text), colorFor(ControlTextColor::Disabled));
        // A label draws its text with the WindowText role where a line edit uses Text, so the same
        // setting must reach a different palette entry.
        QCOMPARE(label.palette().color(QPalette::Active, QPalette::WindowText),
            QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));

        // Going back to the normal colour must replace the earlier one; a colour once set may not
        // stick.
        field.setTextColor(ControlTextColor::Control);
        label.setTextColor(ControlTextColor::Control);
        QCOMPARE(field.palette().color(QPalette::Active, QPalette::Text), colorFor(ControlTextColor::Control));
        QCOMPARE(label.palette().color(QPalette::Active, QPalette::WindowText),
            QApplication::palette().color(QPalette::Active, QPalette::WindowText));
    }

    void checkBoxSendsOnlyWhenClicked()
    {
        CheckBox box;
        QSignalSpy sent(&box, &CheckBox::action);
        // State is a number here, 1 for checked and 0 for unchecked. Both directions are tried so
        // that neither change sends an action.
        box.setState(1);
        QCOMPARE(box.state(), 1);
        box.setState(0);
        QCOMPARE(box.state(), 0);
        QCOMPARE(sent.size(), 0);

        // The space key counts as the user's click: it toggles the box from 0 to 1 and sends once.
        QTest::keyClick(&box, Qt::Key_Space);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(box.state(), 1);
    }

    void pushButtonSendsWhenClicked()
    {
        PushButton button;
        // mouseClick aims at the middle of the widget by default, and a definite size keeps that
        // point well inside the button.
        button.resize(80, 30);
        QSignalSpy sent(&button, &PushButton::action);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().first().value<QWidget *>(), &button);
    }

    void connectActionReachesTheHandler()
    {
        PopUpButton menu;
        menu.addItemWithTitle(QStringLiteral("a"));
        menu.addItemWithTitle(QStringLiteral("b"));
        TextField field;
        CheckBox box;
        PushButton button;
        Label label;
        QObject context;
        QList<QWidget *> senders;
        // Records the senders by reference in the order they arrive, so one list can show both who
        // sent and how often.
        const auto handler = [&senders](QWidget *sender) { senders.append(sender); };

        // The list type is written out because the four pointers have different types and nothing
        // could be deduced from them. Each control must be recognised from a plain QWidget
        // pointer.
        for (QWidget *control : std::initializer_list<QWidget *>{ &menu, &field, &box, &button })
            QVERIFY(connectAction(control, &context, handler));
        // A label has no action to connect to, and the null pointer below is no control at all.
        // Both are answered with false, so callers can pass any widget and look at the result.
        QVERIFY(!connectAction(&label, &context, handler));
        QVERIFY(!connectAction(nullptr, &context, handler));

        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Down only opens the list. Return then chooses the item that was already current, which
        // still counts as a choice and sends.
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(menu.view(), Qt::Key_Return);
        // Nothing was typed, so this relies on Return sending without an edit.
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Space);
        QTest::keyClick(&button, Qt::Key_Space);
        // Comparing the whole list checks that each control sent exactly once, in the order in
        // which it was operated, and passed itself as the sender.
        QCOMPARE(senders, QList<QWidget *>({ &menu, &field, &box, &button }));
    }
};

// Widgets need a full QApplication, which this macro creates before the slots run. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
