#pragma once

#include <QProxyStyle>

class QStyleOptionToolBar;

namespace deskframe {

// The window program's style: the application's own, except that the long straight edges of frames,
// tab pages, tool bars and header sections are laid down as short rectangle fills instead of stroked
// lines, pixel for pixel the same. Qt's raster engine strokes a one-pixel line one pixel at a time
// (a fill call per pixel where the line runs up or to the left), and hands any fill of 96 rows or
// pixels or more in a translucent colour to worker threads: a window's first paint started a pool of
// them and waited on it for every such edge. Only the Fusion style's own drawing, on a painter that
// maps pixels one to one, is drawn here; anything else goes to the application's style as it is.
class StraightEdgeStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The style the application would choose (Fusion, or what -style or QT_STYLE_OVERRIDE names) as
    // its base. Set with QApplication::setStyle before any widget is made.
    StraightEdgeStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    bool drawsPixelForPixel(const QStyleOption *option, const QPainter *painter) const;
    void drawFrame(const QStyleOption &option, QPainter &painter) const;
    void drawTabWidgetFrame(const QStyleOption &option, QPainter &painter) const;
    void drawToolBar(const QStyleOptionToolBar &option, QPainter &painter) const;
    void drawHeaderSection(const QStyleOption &option, QPainter &painter, const QWidget *widget) const;
};

} // namespace deskframe
