/*
 * Supplies a palette by name: the dark one is put together here from fixed colours, and the light
 * one is asked of the style.
 */
#include "app/ViewPalette.h"

#include <QApplication>
#include <QStyle>

namespace ViewPalette {

namespace {

QPalette dark()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor disabledText(0x80, 0x80, 0x80);
    // Light, mid and dark shades worked out from the button colour, as the style does for any palette.
    QPalette palette(window, window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    // setColor without a group sets the active, inactive and disabled colours alike, so the greyed
    // text of disabled widgets has to come after the calls above, which would otherwise overwrite
    // it.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace

QPalette named(const QString &name)
{
    // The name has to match exactly: "Dark" gets the standard palette.
    if (name == QLatin1String("dark"))
        return dark();
    return QApplication::style()->standardPalette();
}

} // namespace ViewPalette
