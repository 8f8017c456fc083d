#pragma once

#include "platform/deskframe/View.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <optional>
#include <vector>

class QPainter;

namespace deskframe {

// The dividers of a split view as the screen shows them: where they lie in whole pixels, which of
// them a placing of the panes moved (only those are redrawn), what the split view's last paint drew
// (a redraw that would show the same is left out), and which divider a point is on.
class SplitDividers {
public:
    // Where the dividers lie: their top edges, their thickness and the split view's width, in points;
    // and whether they are drawn thick, with a grip.
    struct Geometry {
        const std::vector<float> &positions;
        float thickness;
        double width;
        bool paneSplitter;
    };

    // The split view they divide.
    explicit SplitDividers(QWidget &view);

    // The divider at height y: a thin divider's grab area reaches a little way beyond it; the nearest
    // wins, between equally near ones the upper. -1 for none.
    static int at(const Geometry &geometry, float y);
    // The divider's rectangle in the split view's coordinates.
    static QRectF rect(const Geometry &geometry, int divider);
    // The panes were placed anew: the dividers that moved are redrawn.
    void panesPlaced(const Geometry &geometry);
    // Redraws the split view's own area, which the panes leave uncovered, when it would look other
    // than it was drawn last.
    void redrawIfChanged(const Geometry &geometry, const QList<View *> &panes);
    // Draws the dividers that meet the region.
    void paint(QPainter &painter, const QRegion &region, const Geometry &geometry);

private:
    // Everything the split view's own drawing depends on. No member initializers: clang cannot use
    // them for std::optional<Look> inside this class; value-initialised looks start out false.
    struct Look {
        QSize size;
        bool paneSplitter;
        QColor fill;
        QColor grip;
        std::vector<QRect> dividers;
        bool operator==(const Look &) const = default;
    };
    // Fills in the look as it is now, reusing the look's buffers.
    void readLook(const Geometry &geometry, Look &look) const;
    // The dividers in whole pixels, as they are drawn.
    static void pixelRects(const Geometry &geometry, std::vector<QRect> &rects);
    QRegion ownArea(const QList<View *> &panes) const;

    QWidget &m_view;
    // What the last paint drew; none before the first.
    std::optional<Look> m_drawn;
    // Reused on every step of a drag, so that a step allocates nothing.
    std::vector<QRect> m_placed;
    std::vector<QRect> m_placedBefore;
    std::vector<QRect> m_moved;
    Look m_lookBuffer{};
};

} // namespace deskframe
