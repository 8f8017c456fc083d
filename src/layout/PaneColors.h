#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>
#include <optional>

class QPainter;
class QRect;

// The colours a partition pane is drawn in, worked out from the palette of the widget it is drawn on,
// so that a light and a dark palette both read well: in a light palette the bezels come out white
// and grey and selected free space light grey. Also the colour of each file system's band, which
// reads on either, and the hatching that marks free space. Colour is never the only cue: the legend
// names each band, and a pane's accessible text names its file system.
struct PaneColors {
    QColor text;
    // Bezel interiors: the palette's base, and base turned 35 % of the way to the text colour.
    QColor partition;
    QColor selectedPartition;
    // Free space: base, and base turned a quarter of the way to the text colour (lighter than a
    // selected partition, so the two stay apart).
    QColor freeSpace;
    QColor selectedFreeSpace;
    // The hatching over free space, in the palette's mid tone where that stands out from the fill.
    QColor hatch;
    QColor selectedHatch;

    // Worked out once for each palette a pane draws with.
    static const PaneColors &forPalette(const QPalette &palette);
    // The band along a pane's left edge; none for free space and for codes that name no file system.
    static std::optional<QColor> bandColor(int32_t fileSystem);
    // Fills the rectangle with diagonal hatching in the colour; what lies beneath shows between the lines.
    static void drawHatch(QPainter &painter, const QRect &rect, const QColor &color);
};
