#include "platform/deskframe/Controls.h"

#include "platform/deskbase/Value.h"

#include <QApplication>
#include <QFocusEvent>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace deskframe {

namespace {

void applyTextColor(QWidget *widget, QPalette::ColorRole role, ControlTextColor color)
{
    const QPalette base = QApplication::palette(widget);
    const auto wanted = [&](QPalette::ColorGroup group) {
        return base.color(color == ControlTextColor::Disabled ? QPalette::Disabled : group, role);
    };
    constexpr QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };
    // The inspector gives every control its colour on every drag step: a palette that has it already is
    // only read, never copied.
    const QPalette &current = widget->palette();
    if (std::all_of(std::begin(groups), std::end(groups), [&](QPalette::ColorGroup group) {
            return current.isBrushSet(group, role) && current.color(group, role) == wanted(group);
        }))
        return;
    QPalette palette = current;
    for (const QPalette::ColorGroup group : groups)
        palette.setColor(group, role, wanted(group));
    widget->setPalette(palette);
}

// Whether setText(text) would leave the field exactly as it is: same text, no edit, the cursor at the
// end with nothing selected, and no undo history for setText to clear.
bool showsAsSet(const QLineEdit &field, const QString &text)
{
    return field.text() == text && !field.isModified() && !field.hasSelectedText()
        && field.cursorPosition() == field.text().size() && !field.isUndoAvailable() && !field.isRedoAvailable();
}

// At most two decimals, trailing zeros and a bare point dropped: "60", "33.33", "12.5".
QString numberText(double value)
{
    QString text = QString::number(value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative number rounds to "-0", which reads as a sign without a value.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

template <typename Control>
bool connectIfKind(QWidget *widget, QObject *context, const std::function<void(QWidget *)> &handler)
{
    auto *control = qobject_cast<Control *>(widget);
    if (!control)
        return false;
    QObject::connect(control, &Control::action, context ? context : control, handler);
    return true;
}

} // namespace

QColor colorFor(ControlTextColor color)
{
    const auto group = color == ControlTextColor::Disabled ? QPalette::Disabled : QPalette::Active;
    return QApplication::palette().color(group, QPalette::Text);
}

PopUpButton::PopUpButton(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { emit action(this); });
}

void PopUpButton::removeAllItems()
{
    clear();
}

void PopUpButton::addItemWithTitle(const QString &title)
{
    addItem(title);
}

QStringList PopUpButton::itemTitles() const
{
    QStringList titles;
    titles.reserve(count());
    for (int index = 0; index < count(); ++index)
        titles.append(itemText(index));
    return titles;
}

int PopUpButton::indexOfItemWithTitle(const QString &title) const
{
    return findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void PopUpButton::selectItemAtIndex(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void PopUpButton::selectItemWithTitle(const QString &title)
{
    selectItemAtIndex(indexOfItemWithTitle(title));
}

QVariant PopUpButton::representedObjectAtIndex(int index) const
{
    return index >= 0 && index < count() ? itemData(index) : QVariant();
}

void PopUpButton::setRepresentedObjectAtIndex(int index, const QVariant &object)
{
    if (index >= 0 && index < count())
        setItemData(index, object);
}

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::returnPressed, this, &TextField::sendAction);
}

void TextField::setStringValue(const QString &value)
{
    // setText clears the modified flag: a value the program shows is no edit of the user's.
    m_shownNumber.reset();
    if (!showsAsSet(*this, value))
        setText(value);
}

void TextField::showNumber(double value)
{
    const QString shown = numberText(value);
    if (!showsAsSet(*this, shown))
        setText(shown);
    m_shownNumber = value;
    m_shownText = shown;
}

double TextField::doubleValue() const
{
    if (m_shownNumber && text() == m_shownText)
        return std::isfinite(*m_shownNumber) ? *m_shownNumber : 0.0;
    const double value = deskbase::doubleFromText(text());
    return std::isfinite(value) ? value : 0.0;
}

float TextField::floatValue() const
{
    const double value = doubleValue();
    // Beyond float's range the conversion would be undefined; such a text reads like an infinity.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return 0.0f;
    return static_cast<float>(value);
}

void TextField::setFloatValue(float value)
{
    showNumber(static_cast<double>(value));
}

void TextField::setDoubleValue(double value)
{
    showNumber(value);
}

void TextField::setTextColor(ControlTextColor color)
{
    m_textColor = color;
    applyTextColor(this, QPalette::Text, color);
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A pop-up (the context menu) takes the focus only for a moment: editing goes on.
    if (event->reason() != Qt::PopupFocusReason && isModified())
        sendAction();
}

void TextField::sendAction()
{
    // One edit, one action: leaving the field after Return sends nothing more.
    setModified(false);
    emit action(this);
}

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::setStringValue(const QString &value)
{
    setTextFormat(Qt::PlainText);
    setText(value);
}

void Label::setTextColor(ControlTextColor color)
{
    m_textColor = color;
    applyTextColor(this, QPalette::WindowText, color);
}

bool Label::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        setTextFormat(Qt::PlainText);
    return QLabel::event(event);
}

CheckBox::CheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    connect(this, &QCheckBox::clicked, this, [this] { emit action(this); });
}

void CheckBox::setState(int state)
{
    setChecked(state != 0);
}

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { emit action(this); });
}

bool connectAction(QWidget *control, QObject *context, std::function<void(QWidget *)> handler)
{
    if (!control || !handler)
        return false;
    return connectIfKind<PopUpButton>(control, context, handler) || connectIfKind<TextField>(control, context, handler)
        || connectIfKind<CheckBox>(control, context, handler) || connectIfKind<PushButton>(control, context, handler);
}

} // namespace deskframe
