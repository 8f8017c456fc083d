/*
 * Shows text literally, resetting the plain format at construction, with each new value and on
 * polish.
 */
#include "platform/deskframe/Label.h"

#include <QEvent>

namespace deskframe {

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::setStringValue(const QString &value)
{
    // Format first, so that setText never reads the value as markup.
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

} // namespace deskframe
