#include "platform/deskframe/TextField.h"

#include "platform/deskbase/Format.h"
#include "platform/deskframe/CachedPanelStyle.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <bit>
#include <cmath>

namespace deskframe {

namespace {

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

} // namespace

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
    m_keptText = value;
    if (!showsAsSet(*this, value))
        setText(value);
}

void TextField::showNumber(double value)
{
    // The same number shown again in the same locale, the field untouched since: nothing to format.
    const QLocale locale;
    if (m_shownNumber && std::bit_cast<quint64>(*m_shownNumber) == std::bit_cast<quint64>(value)
        && locale == m_shownLocale && showsAsSet(*this, m_shownText)) {
        m_keptText = m_shownText;
        return;
    }
    const QString shown = deskbase::shortNumberText(value, numberLocale());
    m_keptText = shown;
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

bool TextField::revertsOn(const QKeyEvent &event) const
{
    return event.key() == Qt::Key_Escape && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isModified();
}

bool TextField::event(QEvent *event)
{
    // Escape with an edit to give up is the field's, before any shortcut of the window's.
    if (event->type() == QEvent::ShortcutOverride && revertsOn(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    // Without an edit to give up, Escape is left to the window around (a dialog closes on it).
    if (revertsOn(*event)) {
        revert();
        event->accept();
        return;
    }
    // Alt or Meta with a letter is a mnemonic or a shortcut, never typing: one nothing takes is left
    // unused. (AltGr, which types letters such as @, is no Alt modifier.)
    if ((event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !event->text().isEmpty()
        && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::revert()
{
    // setText clears the modified flag, so leaving the field afterwards sends nothing.
    setText(m_keptText);
    // What follows every key typed (a parameter stored as it is typed) follows the text given back too.
    emit textEdited(m_keptText);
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
    m_keptText = text();
    emit action(this);
}

} // namespace deskframe
