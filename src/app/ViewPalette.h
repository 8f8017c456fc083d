#pragma once

#include <QPalette>
#include <QString>

// The palettes `pipeworks render --palette` draws a view in: the style's own light one, and a dark
// one as dark desktop themes have it, so that pictures show how a view reads in either.
namespace ViewPalette {

// The palette of that name (CommandLine::paletteNames); the style's standard palette for any other. Needs the
// application.
QPalette named(const QString &name);

} // namespace ViewPalette
