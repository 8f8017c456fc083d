/*
 * Measures, shortens and draws one line of text, keeping the last result of each step beside its
 * inputs and redoing the step only when an input differs. Measuring has a slot of its own, while
 * elided() and shortened() share one. drawCentred() lays the text out, places it and either draws
 * it clipped or hands it to drawLine(), which relies on that layout being built. There a line
 * matching the last one drawn straight is rendered by renderLine(), and the image is blitted from
 * then on.
 */
#include "layout/PaneTextLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The smallest rectangle holding every pixel of the image that is not fully transparent.
QRect inkedPixels(const QImage &image)
{
    // The bounds start inside out, so the first inked pixel sets all four and a blank image leaves
    // right at -1.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading pixels as QRgb needs a 32-bit format, which renderLine() gives its image.
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

PaneTextLine::PaneTextLine(QPaintDevice *device)
    : m_device(device)
{
}

qreal PaneTextLine::height(const QString &text, const QFont &font) const
{
    if (!m_measuredHeight || m_measuredHeight->text != text || m_measuredHeight->font != font)
        m_measuredHeight = MeasuredHeight{ text, font, QFontMetricsF(font).size(Qt::TextSingleLine, text).height() };
    return m_measuredHeight->height;
}

QString PaneTextLine::elided(const QString &text, const QFont &font, qreal width) const
{
    return cachedOr(text, font, width, [&] { return QFontMetricsF(font).elidedText(text, Qt::ElideMiddle, width); });
}

QString PaneTextLine::shortened(const QStringList &forms, const QFont &font, qreal width) const
{
    if (forms.isEmpty())
        return QString();
    // Only the first form is in the key, so the shorter forms have to follow from it.
    return cachedOr(forms.first(), font, width, [&] {
        const QFontMetricsF metrics(font);
        const QString ellipsis(QChar(0x2026));
        for (qsizetype i = 0; i < forms.size(); ++i) {
            const QString shown = i == 0 ? forms.at(i) : forms.at(i) + QLatin1Char(' ') + ellipsis;
            // As elidedText measures: a text fits when its advance does.
            if (metrics.horizontalAdvance(shown) <= width)
                return shown;
        }
        return metrics.horizontalAdvance(ellipsis) <= width ? ellipsis : QString();
    });
}

// The reference points into the cache and holds until the next miss; both callers copy it out at
// once. make runs only on a miss and before this returns, so it may capture the caller's locals by
// reference.
const QString &PaneTextLine::cachedOr(
    const QString &text, const QFont &font, qreal width, const std::function<QString()> &make) const
{
    if (!m_elidedText || m_elidedText->text != text || m_elidedText->font != font || m_elidedText->width != width)
        m_elidedText = ElidedText{ text, font, width, make() };
    return m_elidedText->shown;
}

void PaneTextLine::drawCentred(QPainter &painter, const QRectF &rect, const QString &text, qreal paneHeight)
{
    const QFont &font = painter.font();
    if (!m_layout || m_layout->text() != text || m_layout->font() != font) {
        m_layout = std::make_unique<QTextLayout>(text, font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        m_layout->setTextOption(option);
        m_layout->setCacheEnabled(true);
        m_layout->beginLayout();
        QTextLine line = m_layout->createLine();
        line.setLineWidth(QWIDGETSIZE_MAX);
        line.setPosition(QPointF(0, 0));
        m_layout->endLayout();
    }
    // The placement of drawText with AlignHCenter | AlignVCenter | TextSingleLine. Clipped only at the
    // sides: the text rectangle is the font's height cut to whole points, and an underscore or a
    // descender reaching below it must still show.
    const QTextLine line = m_layout->lineAt(0);
    const qreal height = line.ascent() + line.descent() + line.leading();
    const qreal x = rect.x() + (rect.width() - line.horizontalAdvance()) / 2;
    const qreal y = rect.y() + (rect.height() - height) / 2;
    // Text 120 wide in a rectangle 100 wide starts 10 to the left of it and is clipped. This path
    // draws from the layout and leaves the image alone.
    const bool clipped = x < rect.left() || x + line.naturalTextWidth() > rect.right();
    if (clipped) {
        painter.save();
        painter.setClipRect(QRectF(rect.x(), 0, rect.width(), paneHeight), Qt::IntersectClip);
        line.draw(&painter, QPointF(x, y));
        painter.restore();
        return;
    }
    drawLine(painter, QPointF(x, y));
}

void PaneTextLine::drawLine(QPainter &painter, const QPointF &position)
{
    const QTransform &world = painter.worldTransform();
    // Under scaling or rotation the image's pixels would no longer match device pixels, so the
    // layout draws directly.
    if (world.type() > QTransform::TxTranslate) {
        m_layout->lineAt(0).draw(&painter, position);
        return;
    }
    // Blitted at whole device pixels, the image holds the same glyph coverage drawing would give.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QPointF device = world.map(position) * ratio;
    // Floor, unlike truncation, keeps the fraction between 0 and 1 for negative positions too:
    // with no translation and ratio 2, x 10.3 becomes 20.6, whole 20 and fraction 0.6, while -0.2
    // becomes -0.4, whole -1 and fraction 0.6.
    const QPointF whole(std::floor(device.x()), std::floor(device.y()));
    const LineKey key{ m_layout->text(), m_layout->font(), ratio, painter.pen().color(), device - whole };
    if (!m_image || m_image->key != key) {
        if (m_drawnStraight != key) {
            m_drawnStraight = key;
            m_layout->lineAt(0).draw(&painter, position);
            return;
        }
        m_image = renderLine(key);
    }
    // Whole 20 less origin 4 at ratio 2 gives 8; the inverse below takes off the translation that
    // drawImage applies again.
    const QPointF topLeft = (whole - m_image->origin) / ratio;
    // A mode set and set back: saving the whole painter state costs more than the blit.
    const QPainter::CompositionMode mode = painter.compositionMode();
    // SourceOver lets the pane show through the image's transparent pixels.
    if (mode != QPainter::CompositionMode_SourceOver)
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(world.inverted().map(topLeft), m_image->image);
    if (mode != QPainter::CompositionMode_SourceOver)
        painter.setCompositionMode(mode);
}

PaneTextLine::LineImage PaneTextLine::renderLine(const LineKey &key) const
{
    const QTextLine line = m_layout->lineAt(0);
    const qreal ratio = key.devicePixelRatio;
    // Room for ink beyond the advance and the line height: overhangs, accents, underscores.
    const int margin = static_cast<int>(std::ceil((line.ascent() + line.descent()) * ratio));
    const int width = static_cast<int>(std::ceil(line.naturalTextWidth() * ratio)) + 2 * margin;
    const int height
        = static_cast<int>(std::ceil((line.ascent() + line.descent() + line.leading()) * ratio)) + 2 * margin;
    LineImage rendered{ key, QImage(width, height, QImage::Format_ARGB32_Premultiplied), QPoint(margin, margin) };
    rendered.image.setDevicePixelRatio(ratio);
    rendered.image.fill(Qt::transparent);
    QPainter painter(&rendered.image);
    painter.setFont(key.font);
    painter.setPen(key.colour);
    // With its ratio set, the image is painted in logical units, so the device offsets are divided
    // by it. The fraction gives the glyphs the same subpixel start as on the pane.
    line.draw(&painter, (QPointF(margin, margin) + key.fraction) / ratio);
    painter.end();
    // Blending costs per pixel: only the inked ones are kept.
    const QRect ink = inkedPixels(rendered.image);
    if (ink.isEmpty())
        return rendered;
    rendered.image = rendered.image.copy(ink);
    // Cropping shifts the origin: margin 28 with ink from x 26 leaves 2, and ink from x 30 leaves
    // -2.
    rendered.origin -= ink.topLeft();
    return rendered;
}
