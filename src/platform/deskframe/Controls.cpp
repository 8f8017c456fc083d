#include "platform/deskframe/Controls.h"

#include "platform/deskbase/Format.h"
#include "platform/deskframe/CachedPanelStyle.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

namespace deskframe {

namespace {

void applyTextColor(QWidget *widget, QPalette::ColorRole role, ControlTextColor color)
{
    const QPalette base = QApplication::palette(widget);
    const QColor warning = warningColorFor(base);
    const auto wanted = [&](QPalette::ColorGroup group) {
        if (color == ControlTextColor::Warning && group != QPalette::Disabled)
            return warning;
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

// The user's locale, as numbers are shown and read in a field: without group separators, which would
// make a decimal point typed in a locale of decimal commas read as a thousands separator.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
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
    if (color == ControlTextColor::Warning)
        return warningColorFor(QApplication::palette());
    const auto group = color == ControlTextColor::Disabled ? QPalette::Disabled : QPalette::Active;
    return QApplication::palette().color(group, QPalette::Text);
}

QColor warningColorFor(const QPalette &palette)
{
    // Both keep a contrast of at least 4.5 to 1 with the window of a usual light or dark palette.
    const bool darkWindow = palette.color(QPalette::Active, QPalette::Window).lightness() < 128;
    return darkWindow ? QColor(0xff, 0xa6, 0x4d) : QColor(0xa3, 0x52, 0x00);
}

PopUpButton::PopUpButton(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { emit action(this); });
}

void PopUpButton::wheelEvent(QWheelEvent *event)
{
    event->ignore();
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
    // A field's repaint is mostly its panel, which this style draws from a picture made once.
    setStyle(CachedPanelStyle::shared());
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
    // The same number shown again in the same locale, the field untouched since: nothing to format.
    const QLocale locale;
    if (m_shownNumber && std::bit_cast<quint64>(*m_shownNumber) == std::bit_cast<quint64>(value)
        && locale == m_shownLocale && showsAsSet(*this, m_shownText))
        return;
    const QString shown = deskbase::shortNumberText(value, numberLocale());
    if (!showsAsSet(*this, shown))
        setText(shown);
    m_shownNumber = value;
    m_shownText = shown;
    m_shownLocale = locale;
}

std::optional<double> TextField::numberValue() const
{
    if (m_shownNumber && text() == m_shownText)
        return std::isfinite(*m_shownNumber) ? m_shownNumber : std::nullopt;
    bool ok = false;
    const double value = numberLocale().toDouble(text().trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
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

void setRefusal(QWidget *control, const QString &reason)
{
    if (!control)
        return;
    // The control's own texts, kept aside while a reason stands in for them.
    static const char *const ownToolTip = "deskframe_ownToolTip";
    static const char *const ownDescription = "deskframe_ownAccessibleDescription";
    const bool refused = !reason.isEmpty();
    if (refused && !control->property(ownToolTip).isValid()) {
        control->setProperty(ownToolTip, control->toolTip());
        control->setProperty(ownDescription, control->accessibleDescription());
    }
    if (!refused && !control->property(ownToolTip).isValid())
        return;
    const QString toolTip = refused ? reason : control->property(ownToolTip).toString();
    const QString description = refused ? reason : control->property(ownDescription).toString();
    // Compared first: each change is an event, and a drag step refreshes the inspector.
    if (control->toolTip() != toolTip)
        control->setToolTip(toolTip);
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

bool connectAction(QWidget *control, QObject *context, std::function<void(QWidget *)> handler)
{
    if (!control || !handler)
        return false;
    return connectIfKind<PopUpButton>(control, context, handler) || connectIfKind<TextField>(control, context, handler)
        || connectIfKind<CheckBox>(control, context, handler) || connectIfKind<PushButton>(control, context, handler);
}

} // namespace deskframe
