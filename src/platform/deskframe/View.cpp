#include "platform/deskframe/View.h"

#include <algorithm>
#include <cmath>

namespace deskframe {

namespace {

int pixel(double coordinate)
{
    if (std::isnan(coordinate))
        return 0;
    const double limit = QWIDGETSIZE_MAX;
    return static_cast<int>(std::lround(std::clamp(coordinate, -limit, limit)));
}

// Edges are rounded, not sizes, so that views placed edge to edge stay edge to edge in pixels.
QRect pixelRect(const QRectF &frame)
{
    const int left = pixel(frame.x());
    const int top = pixel(frame.y());
    const int right = pixel(frame.x() + frame.width());
    const int bottom = pixel(frame.y() + frame.height());
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

bool sameRect(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

} // namespace

View::View(QWidget *parent)
    : QWidget(parent)
{
    // Marks the geometry as set, so that containers do not resize the view to a size hint of their own.
    m_pixelFrame = pixelRect(m_frame);
    setGeometry(m_pixelFrame);
}

QRectF View::frame() const
{
    // geometry() is inline; pos() differs from it only for a window with a frame.
    const QPoint position = isWindow() ? pos() : geometry().topLeft();
    if (m_pixelFrame.topLeft() == position)
        return m_frame;
    return QRectF(QPointF(position), m_frame.size());
}

void View::setFrame(const QRectF &frame)
{
    // Layouts give most views the frame they have; that must cost nothing. Exact comparison: QRectF's
    // own operator== is fuzzy.
    if (sameRect(frame, m_frame) && geometry() == m_pixelFrame)
        return;
    // NaN counts as a change: the container only works its positions out again.
    const bool resized = !(frame.width() == m_frame.width() && frame.height() == m_frame.height());
    m_frame = frame;
    m_pixelFrame = pixelRect(frame);
    setGeometry(m_pixelFrame);
    if (auto *container = qobject_cast<View *>(parentWidget()); container && resized)
        container->subviewFrameSizeChanged();
}

void View::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (size() != m_pixelFrame.size())
        setFrame(QRectF(frame().topLeft(), QSizeF(size())));
}

} // namespace deskframe
