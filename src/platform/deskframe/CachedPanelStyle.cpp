/*
 * Draws line edit panels from kept pictures and passes other primitives on to the base style. For
 * a panel, drawPrimitive() looks for a picture made with the same properties, lets the base style
 * paint one if there is none, and copies it to the painter. Callers of shared() get one common
 * instance, and so share its pictures.
 */
#include "platform/deskframe/CachedPanelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <algorithm>

namespace deskframe {

CachedPanelStyle::CachedPanelStyle(QStyle *base)
    : QProxyStyle(base)
{
}

CachedPanelStyle *CachedPanelStyle::shared()
{
    // The style is a child of the application and is deleted with it; the QPointer then turns
    // null, so a later call makes a new style instead of returning a dangling pointer.
    static QPointer<CachedPanelStyle> style;
    if (!style) {
        // A fresh instance of the application's style (of the style beneath, where that is a proxy
        // itself, which has no name): the proxy owns its base.
        const QStyle *application = QApplication::style();
        while (const auto *proxy = qobject_cast<const QProxyStyle *>(application))
            application = proxy->baseStyle();
        style = new CachedPanelStyle(QStyleFactory::create(application->name()));
        style->setParent(qApp);
    }
    return style;
}

void CachedPanelStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (element != PE_PanelLineEdit || !frame || !painter || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const auto same = [&](const Panel &panel) {
        return panel.size == option->rect.size() && panel.state == option->state
            && panel.palette == option->palette.cacheKey() && panel.devicePixelRatio == ratio
            && panel.lineWidth == frame->lineWidth && panel.direction == option->direction;
    };
    auto found = std::find_if(m_panels.begin(), m_panels.end(), same);
    if (found == m_panels.end()) {
        // Dropping all pictures at the limit bounds both the memory and the linear search above.
        if (m_panels.size() >= kMostPanels)
            m_panels.clear();
        // Sized in device pixels: a 100 by 24 panel at ratio 2 gets a 200 by 48 picture, still
        // painted in logical coordinates.
        QPixmap picture(option->rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        // Painted at the origin, so one picture serves equal panels at any position.
        atOrigin.rect.moveTopLeft(QPoint());
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
        onPicture.end();
        m_panels.push_back({ option->rect.size(), option->state, option->palette.cacheKey(), ratio, frame->lineWidth,
            option->direction, picture });
        // Adding an element may move the others, so the iterator is taken anew.
        found = m_panels.end() - 1;
    }
    painter->drawPixmap(option->rect.topLeft(), found->picture);
}

} // namespace deskframe
