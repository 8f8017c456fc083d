#pragma once

#include <QPixmap>
#include <QProxyStyle>

#include <vector>

namespace deskframe {

// The application's style, except that a text field's panel is drawn from a picture made once per
// size, state, palette and pixel ratio. The panel (in Fusion an antialiased rounded frame) is most of
// what a field's repaint costs, and the inspector's size field shows a new text on every step of a
// divider drag. Everything else goes to the application's style as it is.
class CachedPanelStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The one instance the text fields share, made with the application's style of the moment and
    // owned by the application.
    static CachedPanelStyle *shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    explicit CachedPanelStyle(QStyle *base);

    struct Panel {
        QSize size;
        State state;
        qint64 palette = 0;
        qreal devicePixelRatio = 0;
        int lineWidth = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QPixmap picture;
    };
    // A few fields in a few states are all a view has; the pictures are made again past that.
    static constexpr size_t kMostPanels = 32;
    mutable std::vector<Panel> m_panels;
};

} // namespace deskframe
