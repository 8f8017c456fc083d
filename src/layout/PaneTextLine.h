#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;

// One line of text that a pane draws centred in a rectangle, as QPainter::drawText does it, with what
// a repaint would otherwise work out again kept for the next paint: the text's height, its shortened
// form for a width, its layout, and the image of its glyphs. A drag changes none of their inputs for
// most panes, so a repaint costs a blit.
class PaneTextLine {
public:
    // The device the text is laid out for: the pane it is drawn in.
    explicit PaneTextLine(QPaintDevice *device);

    // The height of the text as measured for a text rectangle.
    qreal height(const QString &text, const QFont &font) const;
    // The text as drawn into a rectangle of that width, shortened in the middle when it does not fit.
    QString elided(const QString &text, const QFont &font, qreal width) const;
    // The first of `forms` (a text, then shorter forms of it made of fewer whole parts) that fits the
    // width, a shortened one followed by an ellipsis; an ellipsis alone when none fits. No number is cut.
    QString shortened(const QStringList &forms, const QFont &font, qreal width) const;
    // Draws the text in the painter's font and pen as drawText does with AlignHCenter | AlignVCenter |
    // TextSingleLine into the rectangle; clipped only at its sides, within the pane's height.
    void drawCentred(QPainter &painter, const QRectF &rect, const QString &text, qreal paneHeight);

private:
    // What decides the pixels of a line drawn from the layout.
    struct LineKey {
        QString text;
        QFont font;
        qreal devicePixelRatio = 0;
        QColor colour;
        // Where the text starts within its device pixel: glyphs are placed to a fraction of one.
        QPointF fraction;
        bool operator==(const LineKey &) const = default;
    };
    // The laid-out line rendered once; it depends on neither the pane's size nor its background.
    struct LineImage {
        LineKey key;
        QImage image;
        // The device pixel of the image the text's origin falls in.
        QPoint origin;
    };
    // Draws the laid-out line with its origin at the position: straight onto the pane the first time,
    // from an image rendered then when the very same line is drawn again. A drag gives the dragged
    // panes a new size text on every step, which an image would not repay.
    void drawLine(QPainter &painter, const QPointF &position);
    LineImage renderLine(const LineKey &key) const;

    struct MeasuredHeight {
        QString text;
        QFont font;
        qreal height = 0;
    };
    struct ElidedText {
        QString text;
        QFont font;
        qreal width = 0;
        QString shown;
    };
    // Whichever of elided() and shortened() was asked last.
    const QString &cachedOr(
        const QString &text, const QFont &font, qreal width, const std::function<QString()> &make) const;

    QPaintDevice *m_device;
    mutable std::optional<MeasuredHeight> m_measuredHeight;
    mutable std::optional<ElidedText> m_elidedText;
    std::unique_ptr<QTextLayout> m_layout;
    // The last line drawn straight, and the last one rendered into an image.
    std::optional<LineKey> m_drawnStraight;
    std::optional<LineImage> m_image;
};
