#pragma once

#include "platform/deskframe/View.h"

#include <QPointer>
#include <QRectF>
#include <QScrollArea>

namespace deskframe {

// A scroll view around one document view (the split view). When the scroll view itself is resized
// (the window is resized), its content area reports inLiveResize while the document view is resized
// with it: as wide as the content area, its height changed by as much as the content area's. The
// program reads the scroll view's frame and marks it for redrawing; it never resizes it.
class ScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);

    void setDocumentView(View *view);
    View *documentView() const { return m_document; }
    // The view that directly contains the document view.
    QWidget *contentView() const { return viewport(); }

    QRectF frame() const { return QRectF(geometry()); }
    void setNeedsDisplay();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followContentWidth();

    QPointer<View> m_document;
    // The content area's size as last followed: a resize changes the document by the difference.
    QSize m_contentSize;
    bool m_inOwnResize = false;
};

} // namespace deskframe
