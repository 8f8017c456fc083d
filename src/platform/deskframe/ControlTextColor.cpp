#include "platform/deskframe/ControlTextColor.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace deskframe {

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

} // namespace deskframe
