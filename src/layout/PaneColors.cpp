#include "layout/PaneColors.h"

#include "model/FileSystemCode.h"

#include <QBrush>
#include <QPainter>

#include <cstdlib>

namespace {

// The colour a fraction of the way from one colour to another.
QColor mixed(const QColor &from, const QColor &to, double fraction)
{
    const auto channel = [fraction](int a, int b) { return a + static_cast<int>((b - a) * fraction + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// The palette's mid tone, unless it lies too close to the fill to be seen on it (as in dark palettes
// whose mid is near their base): then a tone between the fill and the text colour.
QColor hatchOn(const QColor &fill, const QPalette &palette)
{
    constexpr int kLeastLightnessApart = 40;
    const QColor mid = palette.color(QPalette::Active, QPalette::Mid);
    if (std::abs(mid.lightness() - fill.lightness()) >= kLeastLightnessApart)
        return mid;
    return mixed(fill, palette.color(QPalette::Active, QPalette::Text), 0.3);
}

PaneColors colorsFor(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    PaneColors colors;
    colors.text = text;
    colors.partition = base;
    colors.selectedPartition = mixed(base, text, 0.35);
    colors.freeSpace = base;
    colors.selectedFreeSpace = mixed(base, text, 0.25);
    colors.hatch = hatchOn(colors.freeSpace, palette);
    colors.selectedHatch = hatchOn(colors.selectedFreeSpace, palette);
    return colors;
}

} // namespace

const PaneColors &PaneColors::forPalette(const QPalette &palette)
{
    // Every pane asks on every paint; panes share the application's palette, so one entry serves.
    static std::optional<qint64> key;
    static PaneColors colors;
    if (key != palette.cacheKey()) {
        colors = colorsFor(palette);
        key = palette.cacheKey();
    }
    return colors;
}

std::optional<QColor> PaneColors::bandColor(int32_t fileSystem)
{
    // Hues that colour-blind eyes still tell apart, of a lightness that shows on white and on black.
    switch (fileSystem) {
    case FileSystemCode::NativeExtendedJournaled:
        return QColor(0x00, 0x72, 0xb2); // blue
    case FileSystemCode::NativeExtended:
        return QColor(0x56, 0xb4, 0xe9); // sky blue
    case FileSystemCode::NativeExtendedCaseSensitiveJournaled:
        return QColor(0x00, 0x9e, 0x73); // bluish green
    case FileSystemCode::NativeExtendedCaseSensitive:
        return QColor(0xcc, 0x79, 0xa7); // reddish purple
    case FileSystemCode::MSDOS:
        return QColor(0xe6, 0x9f, 0x00); // orange
    default:
        return std::nullopt;
    }
}

void PaneColors::drawHatch(QPainter &painter, const QRect &rect, const QColor &color)
{
    // A pattern brush: one-pixel diagonals every eight pixels, filled without antialiasing.
    painter.fillRect(rect, QBrush(color, Qt::BDiagPattern));
}
