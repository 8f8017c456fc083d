#include "platform/deskframe/Controls.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace deskframe;

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void popUpButtonSendsOnlyWhenTheUserChooses()
    {
        PopUpButton menu;
        QSignalSpy actions(&menu, &PopUpButton::action);
        menu.addItemWithTitle(QStringLiteral("Percent"));
        menu.addItemWithTitle(QStringLiteral("GB"));
        menu.selectItemAtIndex(1);
        menu.selectItemWithTitle(QStringLiteral("Percent"));
        QCOMPARE(actions.size(), 0);

        QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first().first().value<QWidget *>(), &menu);
        QCOMPARE(menu.indexOfSelectedItem(), 1);

        menu.removeAllItems();
        QCOMPARE(menu.numberOfItems(), 0);
        QCOMPARE(actions.size(), 1);
    }

    void popUpButtonItems()
    {
        PopUpButton menu;
        for (const char *title : { "Mac OS Extended", "MS-DOS (FAT)", "Free Space", "MS-DOS (FAT)" })
            menu.addItemWithTitle(QString::fromLatin1(title));
        QCOMPARE(menu.itemTitles().size(), 4);
        QCOMPARE(menu.indexOfItemWithTitle(QStringLiteral("MS-DOS (FAT)")), 1);
        QCOMPARE(menu.indexOfItemWithTitle(QStringLiteral("ms-dos (fat)")), -1);

        menu.setRepresentedObjectAtIndex(2, -1);
        menu.setRepresentedObjectAtIndex(9, 5);
        QCOMPARE(menu.representedObjectAtIndex(2), QVariant(-1));
        QVERIFY(!menu.representedObjectAtIndex(0).isValid());
        QVERIFY(!menu.representedObjectAtIndex(9).isValid());

        menu.selectItemWithTitle(QStringLiteral("Free Space"));
        QCOMPARE(menu.representedObjectOfSelectedItem(), QVariant(-1));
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
        QTest::newRow("typed, Return, then left") << "42" << true << 1;
        QTest::newRow("left without an edit") << "" << false << 0;
        QTest::newRow("Return without an edit") << "" << true << 1;
    }

    void textFieldSendsAfterAnEditOnly()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressReturn);
        QFETCH(int, actions);

        QWidget window;
        auto *field = new TextField(&window);
        auto *other = new TextField(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy sent(field, &TextField::action);

        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setStringValue(QStringLiteral("60"));
        field->setDoubleValue(33.333);
        QTest::keyClicks(field, typed);
        if (pressReturn)
            QTest::keyClick(field, Qt::Key_Return);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());

        QCOMPARE(sent.size(), actions);
        if (actions > 0)
            QCOMPARE(sent.first().first().value<QWidget *>(), field);
    }

    void textFieldShowsNumbersReadably_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole number") << 60.0 << "60";
        QTest::newRow("a third of a hundred") << 100.0 / 3.0 << "33.33";
        QTest::newRow("one decimal") << 12.5 << "12.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("tiny negative rounds to zero") << -0.001 << "0";
        QTest::newRow("negative") << -2.25 << "-2.25";
        QTest::newRow("rounds the second decimal") << 1234.567 << "1234.57";
        QTest::newRow("rounds up to a whole number") << 7.999 << "8";
    }

    void textFieldShowsNumbersReadably()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        TextField field;
        QSignalSpy sent(&field, &TextField::action);
        field.setDoubleValue(value);
        QCOMPARE(field.stringValue(), shown);
        field.setFloatValue(static_cast<float>(value));
        QCOMPARE(field.stringValue(), shown);
        QCOMPARE(sent.size(), 0);
    }

    void textFieldReadsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("number with unit") << "12.5 GB" << 12.5;
        QTest::newRow("leading spaces") << "  7" << 7.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("not a number") << "nan" << 0.0;
        QTest::newRow("infinity") << "-inf" << 0.0;
        QTest::newRow("too large for a double") << "1e400" << 0.0;
    }

    void textFieldReadsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        TextField field;
        field.setStringValue(text);
        QCOMPARE(field.doubleValue(), value);
        QCOMPARE(field.floatValue(), static_cast<float>(value));
    }

    void floatValueBeyondFloatRangeIsZero()
    {
        TextField field;
        field.setStringValue(QStringLiteral("1e39"));
        QCOMPARE(field.doubleValue(), 1e39);
        QCOMPARE(field.floatValue(), 0.0f);
    }

    void shownNumberReadsBackExactlyUntilEdited()
    {
        TextField field;
        const float third = 100.0f / 3.0f;
        field.setFloatValue(third);
        QCOMPARE(field.text(), QStringLiteral("33.33"));
        // Confirmed without an edit: the exact share, so nothing moves.
        QCOMPARE(field.floatValue(), third);
        field.setText(QStringLiteral("33.33"));
        QCOMPARE(field.floatValue(), third); // the same text is still the shown number
        field.setText(QStringLiteral("33.3"));
        QCOMPARE(field.floatValue(), 33.3f);
        field.setStringValue(QStringLiteral("33.33"));
        QCOMPARE(field.floatValue(), 33.33f); // a text set as text reads as it stands
    }

    void labelShowsMarkupLiterally()
    {
        Label label;
        label.setTextFormat(Qt::RichText);
        label.setStringValue(QStringLiteral("<b>x</b>"));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.stringValue(), QStringLiteral("<b>x</b>"));

        Label plainX;
        plainX.setStringValue(QStringLiteral("x"));
        QVERIFY(label.sizeHint().width() > plainX.sizeHint().width());
    }

    void labelIsPlainAgainWhenShown()
    {
        // As an interface file may leave it: rich text set after construction.
        Label label;
        label.setTextFormat(Qt::RichText);
        label.setText(QStringLiteral("<i>name</i>"));
        label.ensurePolished();
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void textColorsComeFromThePalette()
    {
        QVERIFY(colorFor(ControlTextColor::Control) != colorFor(ControlTextColor::Disabled));
        TextField field;
        Label label;
        field.setTextColor(ControlTextColor::Disabled);
        label.setTextColor(ControlTextColor::Disabled);
        QCOMPARE(field.textColor(), ControlTextColor::Disabled);
        QCOMPARE(field.palette().color(QPalette::Active, QPalette::Text), colorFor(ControlTextColor::Disabled));
        QCOMPARE(label.palette().color(QPalette::Active, QPalette::WindowText),
            QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));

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
        box.setState(1);
        QCOMPARE(box.state(), 1);
        box.setState(0);
        QCOMPARE(box.state(), 0);
        QCOMPARE(sent.size(), 0);

        QTest::keyClick(&box, Qt::Key_Space);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(box.state(), 1);
    }

    void pushButtonSendsWhenClicked()
    {
        PushButton button;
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
        const auto handler = [&senders](QWidget *sender) { senders.append(sender); };

        for (QWidget *control : std::initializer_list<QWidget *>{ &menu, &field, &box, &button })
            QVERIFY(connectAction(control, &context, handler));
        QVERIFY(!connectAction(&label, &context, handler));
        QVERIFY(!connectAction(nullptr, &context, handler));

        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Space);
        QTest::keyClick(&button, Qt::Key_Space);
        QCOMPARE(senders, QList<QWidget *>({ &menu, &field, &box, &button }));
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
