#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace deskframe {

// Warning: the text of something the user should look at again, in an orange dark enough to read on
// a light palette's window and light enough on a dark one's.
enum class ControlTextColor { Control, Disabled, Warning };

// The palette colour for a control text colour.
QColor colorFor(ControlTextColor color);
// The warning colour for text on that palette's window.
QColor warningColorFor(const QPalette &palette);

// Gives the widget's text role the colour in every colour group; a palette that has it already is left
// as it is.
void applyTextColor(QWidget *widget, QPalette::ColorRole role, ControlTextColor color);

} // namespace deskframe
