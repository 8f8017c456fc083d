#pragma once

#include <QPalette>
#include <QStringList>

// The palettes `pipeworks render --palette` draws a view in: the style's own light one, and a dark
// one as dark desktop themes have it, so that pictures show how a view reads in either.
namespace ViewPalette {

// "light" and "dark"; known without a running application, for the command line.
QStringList names();
// The palette of that name; the style's standard palette for any other. Needs the application.
QPalette named(const QString &name);

} // namespace ViewPalette
