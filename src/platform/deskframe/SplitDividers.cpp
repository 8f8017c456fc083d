#include "platform/deskframe/SplitDividers.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace deskframe {

namespace {

// A round dot of 4 × 4 pixels (the corners left out) on whole pixels: no antialiasing needed.
void drawGrip(QPainter &painter, const QPointF &centre, const QColor &color)
{
    const int x = static_cast<int>(std::lround(centre.x()));
    const int y = static_cast<int>(std::lround(centre.y()));
    painter.fillRect(QRect(x - 2, y - 1, 4, 2), color);
    painter.fillRect(QRect(x - 1, y - 2, 2, 4), color);
}

} // namespace

SplitDividers::SplitDividers(QWidget &view)
    : m_view(view)
{
}

int SplitDividers::at(const Geometry &geometry, float y)
{
    const float d = geometry.thickness;
    const float reach = std::max(0.0f, (static_cast<float>(QApplication::startDragDistance()) - d) / 2.0f);
    int found = -1;
    float nearest = reach;
    for (size_t i = 0; i < geometry.positions.size(); ++i) {
        const float top = geometry.positions[i];
        const float distance = y < top ? top - y : (y >= top + d ? y - (top + d) : 0.0f);
        if (distance <= nearest && (found < 0 || distance < nearest)) {
            found = static_cast<int>(i);
            nearest = distance;
        }
    }
    return found;
}

QRectF SplitDividers::rect(const Geometry &geometry, int divider)
{
    return QRectF(0.0, geometry.positions.at(static_cast<size_t>(divider)), geometry.width, geometry.thickness);
}

void SplitDividers::panesPlaced(const Geometry &geometry)
{
    // Where the dividers were placed last, which is where the screen shows them, also when a pane was
    // resized since; none before the first placing, when the whole view is drawn anyway.
    std::vector<QRect> &before = m_placedBefore;
    before.swap(m_placed);
    // Moved panes mark their own old and new places; what is left to redraw are the dividers that moved.
    std::vector<QRect> &after = m_placed;
    pixelRects(geometry, after);
    // Each update adds to one region, at a cost that grows with it: when many dividers moved, the
    // whole view is redrawn instead, which a drag step (two at most) never asks for.
    constexpr size_t mostUpdates = 16;
    std::vector<QRect> &moved = m_moved;
    moved.clear();
    for (size_t i = 0; i < std::max(before.size(), after.size()) && moved.size() <= mostUpdates; ++i) {
        const QRect was = i < before.size() ? before[i] : QRect();
        const QRect is = i < after.size() ? after[i] : QRect();
        if (was == is)
            continue;
        moved.push_back(was);
        moved.push_back(is);
    }
    if (moved.size() > mostUpdates) {
        m_view.update();
    } else {
        for (const QRect &area : moved)
            m_view.update(area);
    }
    // Those repaints are on their way: the look they will show is the one drawn.
    if (m_drawn)
        m_drawn->dividers = after;
}

void SplitDividers::pixelRects(const Geometry &geometry, std::vector<QRect> &rects)
{
    rects.clear();
    for (const float position : geometry.positions)
        rects.push_back(QRectF(0.0, position, geometry.width, geometry.thickness).toAlignedRect());
}

void SplitDividers::readLook(const Geometry &geometry, Look &look) const
{
    look.size = m_view.size();
    look.paneSplitter = geometry.paneSplitter;
    look.fill = m_view.palette().color(QPalette::Mid);
    look.grip = m_view.palette().color(QPalette::Dark);
    pixelRects(geometry, look.dividers);
}

void SplitDividers::redrawIfChanged(const Geometry &geometry, const QList<View *> &panes)
{
    // Dividers that move redraw themselves (panesPlaced); what is left is the split view's own area
    // when it would look different from the last paint.
    if (m_drawn) {
        readLook(geometry, m_lookBuffer);
        if (m_lookBuffer == *m_drawn)
            return;
    }
    m_view.update(ownArea(panes));
}

QRegion SplitDividers::ownArea(const QList<View *> &panes) const
{
    // Panes in a column across the whole width leave the gaps between them: made in one go, since
    // taking pane after pane out of a region costs the square of their number.
    const int width = m_view.width();
    const int height = m_view.height();
    QList<QRect> gaps;
    int top = 0;
    for (View *pane : panes) {
        if (pane->isHidden())
            continue;
        const QRect frame = pane->geometry();
        if (frame.left() > 0 || frame.right() < width - 1 || frame.top() < top) {
            QRegion own(m_view.rect());
            for (View *other : panes) {
                if (!other->isHidden())
                    own -= other->geometry();
            }
            return own;
        }
        if (frame.top() > top && top < height)
            gaps.append(QRect(0, top, width, std::min(frame.top(), height) - top));
        top = frame.bottom() + 1;
    }
    if (top < height)
        gaps.append(QRect(0, top, width, height - top));
    QRegion own;
    own.setRects(gaps.constData(), int(gaps.size()));
    return own;
}

void SplitDividers::paint(QPainter &painter, const QRegion &region, const Geometry &geometry)
{
    if (!m_drawn)
        m_drawn.emplace();
    readLook(geometry, *m_drawn);
    const std::vector<QRect> &pixels = m_drawn->dividers;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Dividers outside the region would be clipped away whole; a drag step redraws one or two.
        if (!region.intersects(pixels[i]))
            continue;
        const QRectF divider = rect(geometry, static_cast<int>(i));
        painter.fillRect(divider, m_drawn->fill);
        if (m_drawn->paneSplitter)
            drawGrip(painter, divider.center(), m_drawn->grip);
    }
}

} // namespace deskframe
