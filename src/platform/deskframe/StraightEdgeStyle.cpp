#include "platform/deskframe/StraightEdgeStyle.h"

#include <QMainWindow>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace deskframe {

namespace {

// Qt's raster engine cuts a fill of n rows (or of n stroked pixels) into (n + 32) / 64 parts for its
// worker threads: up to 95 it stays one part, on the painting thread.
constexpr int kLongestRun = 95;
constexpr int kRunStep = 64;

// Calls run(start, length) for runs that cover [start, start + length) in order, each at most
// kLongestRun long.
template <typename Run> void forEachRun(int start, int length, const Run &run)
{
    while (length > kLongestRun) {
        run(start, kRunStep);
        start += kRunStep;
        length -= kRunStep;
    }
    run(start, length);
}

// A one-pixel column, in a translucent colour in runs short enough to stay on this thread.
void fillColumn(QPainter &painter, int x, int top, int height, const QColor &color)
{
    if (color.alpha() == 255) {
        painter.fillRect(QRect(x, top, 1, height), color);
        return;
    }
    forEachRun(top, height, [&](int y, int rows) { painter.fillRect(QRect(x, y, 1, rows), color); });
}

// The pixels a one-pixel pen strokes for drawRect(rect.adjusted(0, 0, -1, -1)): the rectangle's
// border, each pixel once. A row is one span however long it is.
void fillBorder(QPainter &painter, const QRect &rect, const QColor &color)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    if (rect.height() < 2)
        return;
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    fillColumn(painter, rect.left(), rect.top() + 1, rect.height() - 2, color);
    if (rect.width() > 1)
        fillColumn(painter, rect.right(), rect.top() + 1, rect.height() - 2, color);
}

// Fusion's colours for what is drawn here (its private helpers of the same names).
QColor outline(const QPalette &palette)
{
    return palette.window().color().darker(140);
}

QColor buttonColor(const QPalette &palette)
{
    QColor color = palette.button().color();
    const int gray = qGray(color.rgb());
    color = color.lighter(100 + qMax(1, (180 - gray) / 6));
    color.setHsv(color.hue(), int(color.saturation() * 0.75), color.value());
    return color;
}

QColor tabFrameColor(const QPalette &palette)
{
    return buttonColor(palette).lighter(104);
}

// Copies of a header section's option, for each of the pieces it is drawn in.
template <typename Option>
void drawInPieces(const QStyle &base, const Option &whole, QPainter &painter, const QWidget *widget)
{
    Option piece = whole;
    const int right = whole.rect.right();
    forEachRun(whole.rect.left(), whole.rect.width(), [&](int x, int width) {
        piece.rect = QRect(x, whole.rect.top(), width, whole.rect.height());
        // Only the section's last piece draws the separator at its right edge.
        piece.position = x + width - 1 == right ? whole.position : QStyleOptionHeader::End;
        base.drawControl(QStyle::CE_HeaderSection, &piece, &painter, widget);
    });
}

} // namespace

StraightEdgeStyle::StraightEdgeStyle()
    : QProxyStyle(nullptr)
{
}

bool StraightEdgeStyle::drawsPixelForPixel(const QStyleOption *option, const QPainter *painter) const
{
    if (!option || !painter || qstrcmp(baseStyle()->metaObject()->className(), "QFusionStyle") != 0)
        return false;
    // Nothing that small is long, and Fusion's lines meet differently where they are closer.
    if (option->rect.width() < 8 || option->rect.height() < 8)
        return false;
    // Fusion draws in other colours on a textured window.
    if (option->palette.window().style() == Qt::TexturePattern)
        return false;
    // One logical pixel is one device pixel, whole pixels apart, and a fill covers what a stroke does.
    const QTransform transform = painter->deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy()) && !painter->testRenderHint(QPainter::Antialiasing)
        && painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

void StraightEdgeStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (drawsPixelForPixel(option, painter)) {
        // A combo box's list draws a menu panel as its frame.
        if (element == PE_Frame && !(widget && widget->inherits("QComboBoxPrivateContainer"))) {
            drawFrame(*option, *painter);
            return;
        }
        if (element == PE_FrameTabWidget && qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option)) {
            drawTabWidgetFrame(*option, *painter);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void StraightEdgeStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (drawsPixelForPixel(option, painter)) {
        // Fusion draws only a main window's tool bars.
        const auto *toolBar = qstyleoption_cast<const QStyleOptionToolBar *>(option);
        if (element == CE_ToolBar && toolBar && toolBar->toolBarArea == Qt::TopToolBarArea
            && (option->state & State_Horizontal) && widget
            && qobject_cast<const QMainWindow *>(widget->parentWidget())) {
            drawToolBar(*toolBar, *painter);
            return;
        }
        const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
        if (element == CE_HeaderSection && header && header->orientation == Qt::Horizontal) {
            drawHeaderSection(*option, *painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Fusion: a one-pixel border a little lighter than its outline.
void StraightEdgeStyle::drawFrame(const QStyleOption &option, QPainter &painter) const
{
    fillBorder(painter, option.rect, outline(option.palette).lighter(108));
}

// Fusion: the page filled, a faint shadow below it (unless the tabs are below), an outline, and a
// light line inside the outline.
void StraightEdgeStyle::drawTabWidgetFrame(const QStyleOption &option, QPainter &painter) const
{
    const auto &frame = static_cast<const QStyleOptionTabWidgetFrame &>(option);
    painter.fillRect(option.rect.adjusted(0, 0, -1, -1), tabFrameColor(option.palette));
    QRect outlined = option.rect;
    if (frame.shape != QTabBar::RoundedSouth) {
        outlined.adjust(0, 0, 0, -1);
        painter.fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), QColor(0, 0, 0, 15));
    }
    fillBorder(painter, outlined, outline(option.palette));
    fillBorder(painter, outlined.adjusted(1, 1, -1, -1), QColor(255, 255, 255, 30));
}

// Fusion: a gradient from a little lighter than the window down to the window, a light line along
// the top, and along the bottom a dark one, or (on the last line of tool bars) a dark and a light one.
void StraightEdgeStyle::drawToolBar(const QStyleOptionToolBar &option, QPainter &painter) const
{
    const QRect &rect = option.rect;
    const QColor window = option.palette.window().color();
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, window.lighter(104));
    gradient.setColorAt(1, window);
    painter.fillRect(rect, gradient);
    const QColor light(255, 255, 255, 90);
    const QColor shadow(0, 0, 0, 60);
    const auto row
        = [&](int y, const QColor &color) { painter.fillRect(QRect(rect.left(), y, rect.width(), 1), color); };
    if (option.positionOfLine == QStyleOptionToolBar::End || option.positionOfLine == QStyleOptionToolBar::OnlyOne) {
        row(rect.bottom(), light);
        row(rect.bottom() - 1, shadow);
    } else {
        row(rect.bottom(), shadow);
    }
    row(rect.top(), light);
}

// Fusion draws a section into a picture of its size (a gradient, and light and dark lines along its
// top and bottom, then a separator at its right edge), which a clip would not reach: it draws here as
// narrower sections side by side, the same picture column for column.
void StraightEdgeStyle::drawHeaderSection(const QStyleOption &option, QPainter &painter, const QWidget *widget) const
{
    if (const auto *header = qstyleoption_cast<const QStyleOptionHeaderV2 *>(&option))
        drawInPieces(*baseStyle(), *header, painter, widget);
    else
        drawInPieces(*baseStyle(), static_cast<const QStyleOptionHeader &>(option), painter, widget);
}

} // namespace deskframe
