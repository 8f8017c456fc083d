#include "platform/deskframe/ScrollView.h"

#include "platform/deskframe/LiveResizeScope.h"

#include <QEvent>
#include <QResizeEvent>

namespace deskframe {

ScrollView::ScrollView(QWidget *parent)
    : QScrollArea(parent)
{
    // The document is sized by its own rules and by resizeEvent below, never stretched by the area.
    setWidgetResizable(false);
    viewport()->installEventFilter(this);
    m_contentSize = viewport()->size();
}

void ScrollView::setDocumentView(View *view)
{
    m_document = view;
    setWidget(view);
    m_contentSize = viewport()->size();
}

void ScrollView::setNeedsDisplay()
{
    // The frame and the bare content area look the same until the scroll view is resized or restyled,
    // which Qt redraws by itself; the document view redraws what changed in it, so that the rest keeps
    // its pixels.
    if (m_document)
        m_document->setNeedsDisplay();
    else
        viewport()->update();
}

bool ScrollView::event(QEvent *event)
{
    if (event->type() != QEvent::Resize)
        return QScrollArea::event(event);
    // The content area is laid out again before resizeEvent runs; that is part of this resize.
    const bool wasInOwnResize = m_inOwnResize;
    m_inOwnResize = true;
    const bool handled = QScrollArea::event(event);
    m_inOwnResize = wasInOwnResize;
    return handled;
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    const QSize content = viewport()->size();
    const int heightChange = content.height() - m_contentSize.height();
    m_contentSize = content;
    if (m_document) {
        const QRectF frame = m_document->frame();
        LiveResizeScope live(viewport());
        m_document->setFrame(QRectF(frame.topLeft(), QSizeF(content.width(), frame.height() + heightChange)));
    }
    // The document's new height may have shown or hidden a scroll bar meanwhile.
    followContentWidth();
}

bool ScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Resize && !m_inOwnResize)
        followContentWidth();
    return QScrollArea::eventFilter(watched, event);
}

void ScrollView::followContentWidth()
{
    m_contentSize = viewport()->size();
    if (!m_document)
        return;
    const QRectF frame = m_document->frame();
    if (frame.width() != m_contentSize.width())
        m_document->setFrame(QRectF(frame.topLeft(), QSizeF(m_contentSize.width(), frame.height())));
}

} // namespace deskframe
