#pragma once

#include <QRectF>
#include <QWidget>

namespace deskframe {

// A widget whose frame is kept in floating-point points, as the layout computes it. The QWidget
// geometry follows the frame, rounded to whole pixels; the frame is what callers read back.
// Coordinates run downward from the parent's top edge.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget *parent = nullptr);

    // The frame as last set; its origin follows the widget when something else moved it (scrolling).
    QRectF frame() const;
    virtual void setFrame(const QRectF &frame);
    void setFrameSize(const QSizeF &size) { setFrame(QRectF(frame().topLeft(), size)); }
    void setFrameOrigin(const QPointF &origin) { setFrame(QRectF(origin, m_frame.size())); }
    QRectF bounds() const { return QRectF(QPointF(0, 0), m_frame.size()); }

    // The view that directly contains this one.
    QWidget *superview() const { return parentWidget(); }
    // Marks the view for redrawing. A view that knows what it shows may redraw only what changed.
    virtual void setNeedsDisplay() { update(); }
    // Called on each pane of a split view when a divider drag ends, for what is not worth doing on
    // every step of the drag.
    virtual void viewDidEndLiveResize() { }
    // Whether the view shows the selection of its container; a split view gives its keyboard focus to
    // the selected pane.
    virtual bool isSelected() const { return false; }

protected:
    // Called on the view that directly contains a view whose frame changed size.
    virtual void subviewFrameSizeChanged() { }
    // A resize from outside (a layout, a container) becomes a frame change like any other.
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF m_frame;
    // m_frame rounded to whole pixels, kept beside it because frame() compares it on every read.
    QRect m_pixelFrame;
};

} // namespace deskframe
