#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVariant>

#include <functional>
#include <optional>

// The controls of an action's view. Each is the Qt widget of its kind with the surface the action
// calls, and one signal, action(sender), sent when the user operates the control (never when the
// program sets its value). Texts are always plain text.
namespace deskframe {

// Warning: the text of something the user should look at again, in an orange dark enough to read on
// a light palette's window and light enough on a dark one's.
enum class ControlTextColor { Control, Disabled, Warning };

// The palette colour for a control text colour.
QColor colorFor(ControlTextColor color);
// The warning colour for text on that palette's window.
QColor warningColorFor(const QPalette &palette);

class PopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit PopUpButton(QWidget *parent = nullptr);

    void removeAllItems();
    void addItemWithTitle(const QString &title);
    int numberOfItems() const { return count(); }
    QStringList itemTitles() const;
    // The index of the first item with that title, -1 when there is none.
    int indexOfItemWithTitle(const QString &title) const;
    // An index outside the items (-1 among them) leaves no item selected.
    void selectItemAtIndex(int index);
    // Selects the first item with that title; none when no item has it.
    void selectItemWithTitle(const QString &title);
    int indexOfSelectedItem() const { return currentIndex(); }

    QVariant representedObjectAtIndex(int index) const;
    void setRepresentedObjectAtIndex(int index, const QVariant &object);
    QVariant representedObjectOfSelectedItem() const { return representedObjectAtIndex(currentIndex()); }

signals:
    void action(QWidget *sender);

protected:
    // Only its menu and its keys choose an item: a wheel turned over the button scrolls the view
    // around it, so that scrolling past a menu never changes what it chose.
    void wheelEvent(QWheelEvent *event) override;
};

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);

    QString stringValue() const { return text(); }
    void setStringValue(const QString &value);
    // The number the text holds, read in the user's locale (its decimal separator, no group
    // separators, spaces around it allowed); none when the text is anything but one finite number.
    // While the text is still the one setFloatValue or setDoubleValue showed, the exact number set is
    // returned, so a value confirmed without an edit reads back unchanged rather than rounded.
    std::optional<double> numberValue() const;
    // Shows the number as a user reads it easily, in the user's locale: at most two decimals, no
    // trailing zeros, no group separators.
    void setFloatValue(float value);
    void setDoubleValue(double value);

    void setTextColor(ControlTextColor color);
    ControlTextColor textColor() const { return m_textColor; }

signals:
    // Return pressed, or the field left after an edit. A field left without an edit sends nothing.
    void action(QWidget *sender);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void sendAction();
    void showNumber(double value);

    ControlTextColor m_textColor = ControlTextColor::Control;
    std::optional<double> m_shownNumber;
    QString m_shownText;
    QLocale m_shownLocale;
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString stringValue() const { return text(); }
    void setStringValue(const QString &value);
    void setTextColor(ControlTextColor color);
    ControlTextColor textColor() const { return m_textColor; }

protected:
    // Puts plain text back after an interface file has set another text format.
    bool event(QEvent *event) override;

private:
    ControlTextColor m_textColor = ControlTextColor::Control;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);

    int state() const { return isChecked() ? 1 : 0; }
    // Any state other than 0 checks the box.
    void setState(int state);

signals:
    void action(QWidget *sender);
};

class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);

signals:
    void action(QWidget *sender);
};

// Shows why a control cannot be used: a non-empty reason becomes its tooltip and accessible
// description; an empty one gives back the tooltip and description it had before the first reason.
void setRefusal(QWidget *control, const QString &reason);

// Connects the control's action signal to the handler; false when the widget is no control.
bool connectAction(QWidget *control, QObject *context, std::function<void(QWidget *)> handler);

} // namespace deskframe
