#include "layout/VKPartitionResizeView.h"

#include "layout/SafeGeometry.h"
#include "model/FileSystemCode.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kTextInset = 18.0;
constexpr qreal kPadlockInset = 2.0;
// Small enough that a padlock 2 points from the bottom fits in a pane of the minimum height.
constexpr QSize kPadlockSize(16, 16);

// Bezel interiors and the free-space fill; the two greys differ so a selected partition and selected
// free space stay apart.
const QColor kSelectedBezel(Qt::gray);
const QColor kUnselectedBezel(Qt::white);
const QColor kSelectedFreeSpace(Qt::lightGray);
const QColor kUnselectedFreeSpace(Qt::white);

// The shaded edges of a sunken one-pixel panel: qDrawShadePanel's colours for the interior's palette.
struct BezelEdges {
    QColor shade;
    QColor light;
};

BezelEdges bezelEdgesFor(const QColor &interior)
{
    const QPalette palette(interior);
    return { palette.dark().color(), palette.light().color() };
}

// A palette built for every paint costs more than the rest of the bezel: the two interiors get theirs once.
const BezelEdges &bezelEdges(bool selected)
{
    static const BezelEdges selectedEdges = bezelEdgesFor(kSelectedBezel);
    static const BezelEdges unselectedEdges = bezelEdgesFor(kUnselectedBezel);
    return selected ? selectedEdges : unselectedEdges;
}

// What qDrawShadePanel draws for a sunken panel of line width 1 at a device pixel ratio of 1 (top and
// left edges shaded, bottom and right ones light), as four fills instead of two line batches.
void drawSunkenBezel(QPainter &painter, const QRect &rect, const QColor &interior, bool selected)
{
    if (painter.device()->devicePixelRatioF() != 1.0) {
        qDrawShadePanel(&painter, rect, QPalette(interior), true, 1);
        return;
    }
    const BezelEdges &edges = bezelEdges(selected);
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(QRect(x, y, w - 1, 1), edges.shade);
    painter.fillRect(QRect(x, y, 1, h - 1), edges.shade);
    painter.fillRect(QRect(x, y + h - 1, w, 1), edges.light);
    painter.fillRect(QRect(x + w - 1, y, 1, h - 1), edges.light);
}

QImage loadPadlock(const QString &themeName, const QString &bundledFile)
{
    if (QIcon::hasThemeIcon(themeName)) {
        const QImage image = QIcon::fromTheme(themeName).pixmap(kPadlockSize).toImage();
        if (!image.isNull())
            return image;
    }
    return QImage(QStringLiteral(":/disklayout/images/") + bundledFile);
}

// The smallest rectangle holding every pixel of the image that is not fully transparent.
QRect inkedPixels(const QImage &image)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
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

// The integer part of a pane or text height, as the text rectangle uses it. The height is a widget
// extent already, so it fits an int.
int truncatedHeight(qreal height)
{
    return static_cast<int>(SafeGeometry::widgetLength(static_cast<float>(height)));
}

} // namespace

VKPartitionResizeView::VKPartitionResizeView(const QRectF &frame, QWidget *parent)
    : View(parent)
{
    setFrame(frame);
    setFocusPolicy(Qt::ClickFocus);
    // Every paint fills the whole pane first, so nothing beneath it need be drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VKPartitionResizeView::setPartition(const PartitionRecordRef &partition)
{
    _partition = partition;
    refreshAccessibleText();
    setNeedsDisplay();
}

void VKPartitionResizeView::setParent(VKPartitionViewParent *parent)
{
    if (_parent == parent)
        return;
    _parent = parent;
    refreshAccessibleText();
    setNeedsDisplay();
}

VKPartitionResizeView::Appearance VKPartitionResizeView::appearance(const PartitionRecord *record) const
{
    Appearance drawn{ bounds().size(), displayedName(record), textFont() };
    if (record) {
        drawn.hasRecord = true;
        drawn.freeSpace = record->isFreeSpace();
        drawn.selected = record->selected();
        drawn.locked = record->locked();
    }
    return drawn;
}

void VKPartitionResizeView::setNeedsDisplay()
{
    if (!_drawn || *_drawn != appearance(partition().get()))
        update();
}

void VKPartitionResizeView::setShrunk(bool shrunk)
{
    if (_shrunk == shrunk)
        return;
    _shrunk = shrunk;
    refreshAccessibleText();
    update();
}

bool VKPartitionResizeView::isSelected() const
{
    const PartitionRecordRef record = partition();
    return record && record->selected();
}

void VKPartitionResizeView::setSelected(bool selected)
{
    if (const PartitionRecordRef record = partition())
        record->setSelected(selected);
    update();
}

QImage VKPartitionResizeView::getImageByName(const QString &name)
{
    // Loaded once: drawing and every click's hit test then use the very same image and size.
    static QHash<QString, QImage> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    QImage image;
    if (name == QLatin1String("lock"))
        image = loadPadlock(QStringLiteral("changes-prevent"), QStringLiteral("lock.png"));
    else if (name == QLatin1String("unlock"))
        image = loadPadlock(QStringLiteral("changes-allow"), QStringLiteral("unlock.png"));
    else
        return image;
    cache.insert(name, image);
    return image;
}

QFont VKPartitionResizeView::textFont()
{
    // Every pane asks on every drag step; a new point size costs a font of its own, so the sized font
    // is made again only when the system font changes.
    static std::optional<QFont> systemFont;
    static QFont sized;
    const QFont current = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!systemFont || current != *systemFont) {
        systemFont = current;
        sized = current;
        sized.setPointSizeF(11);
    }
    return sized;
}

QRectF VKPartitionResizeView::textRectForSize(const QSizeF &size, float textHeight)
{
    // Worked out bottom-up, as the pane's geometry is defined: the halves are integer divisions of the
    // truncated heights, so the text sits on a whole point.
    const int paneHeight = truncatedHeight(size.height());
    const int height = truncatedHeight(textHeight);
    const int bottom = paneHeight / 2 - height / 2;
    const qreal width = SafeGeometry::widgetLength(static_cast<float>(size.width() - 2 * kTextInset));
    // Top-down: the top edge lies (bottom + height) below the pane's real (untruncated) top.
    return QRectF(kTextInset, size.height() - (bottom + height), width, height);
}

QRectF VKPartitionResizeView::textRect() const
{
    return textRect(partition().get());
}

QRectF VKPartitionResizeView::textRect(const PartitionRecord *record) const
{
    const qreal height = textHeight(nameWithMark(record), textFont());
    return textRectForSize(bounds().size(), static_cast<float>(height));
}

qreal VKPartitionResizeView::textHeight(const QString &text, const QFont &font) const
{
    if (!_measuredHeight || _measuredHeight->text != text || _measuredHeight->font != font)
        _measuredHeight = MeasuredHeight{ text, font, QFontMetricsF(font).size(Qt::TextSingleLine, text).height() };
    return _measuredHeight->height;
}

QString VKPartitionResizeView::elidedText(const QString &text, const QFont &font, qreal width) const
{
    if (!_elidedText || _elidedText->text != text || _elidedText->font != font || _elidedText->width != width)
        _elidedText = ElidedText{ text, font, width, QFontMetricsF(font).elidedText(text, Qt::ElideMiddle, width) };
    return _elidedText->shown;
}

void VKPartitionResizeView::drawCentredText(QPainter &painter, const QRectF &rect, const QString &text)
{
    const QFont &font = painter.font();
    if (!_textLayout || _textLayout->text() != text || _textLayout->font() != font) {
        _textLayout = std::make_unique<QTextLayout>(text, font, this);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        _textLayout->setTextOption(option);
        _textLayout->setCacheEnabled(true);
        _textLayout->beginLayout();
        QTextLine line = _textLayout->createLine();
        line.setLineWidth(QWIDGETSIZE_MAX);
        line.setPosition(QPointF(0, 0));
        _textLayout->endLayout();
    }
    // The placement of drawText with AlignHCenter | AlignVCenter | TextSingleLine. Clipped only at the
    // sides: the text rectangle is the font's height cut to whole points, and an underscore or a
    // descender reaching below it must still show.
    const QTextLine line = _textLayout->lineAt(0);
    const qreal height = line.ascent() + line.descent() + line.leading();
    const qreal x = rect.x() + (rect.width() - line.horizontalAdvance()) / 2;
    const qreal y = rect.y() + (rect.height() - height) / 2;
    const bool clipped = x < rect.left() || x + line.naturalTextWidth() > rect.right();
    if (clipped) {
        painter.save();
        painter.setClipRect(QRectF(rect.x(), 0, rect.width(), this->height()), Qt::IntersectClip);
    }
    if (clipped) {
        line.draw(&painter, QPointF(x, y));
        painter.restore();
        return;
    }
    drawLineImage(painter, QPointF(x, y));
}

void VKPartitionResizeView::drawLineImage(QPainter &painter, const QPointF &position)
{
    const QTransform &world = painter.worldTransform();
    if (world.type() > QTransform::TxTranslate) {
        _textLayout->lineAt(0).draw(&painter, position);
        return;
    }
    // Blitted at whole device pixels, the image holds the same glyph coverage drawing would give.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QPointF device = world.map(position) * ratio;
    const QPointF whole(std::floor(device.x()), std::floor(device.y()));
    const QPointF fraction = device - whole;
    const QColor colour = painter.pen().color();
    if (!_textImage || _textImage->text != _textLayout->text() || _textImage->font != _textLayout->font()
        || _textImage->devicePixelRatio != ratio || _textImage->colour != colour || _textImage->fraction != fraction)
        _textImage = renderLine(ratio, colour, fraction);
    const QPointF topLeft = (whole - _textImage->origin) / ratio;
    // A mode set and set back: saving the whole painter state costs more than the blit.
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver)
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(world.inverted().map(topLeft), _textImage->image);
    if (mode != QPainter::CompositionMode_SourceOver)
        painter.setCompositionMode(mode);
}

VKPartitionResizeView::TextImage VKPartitionResizeView::renderLine(
    qreal ratio, const QColor &colour, const QPointF &fraction) const
{
    const QTextLine line = _textLayout->lineAt(0);
    // Room for ink beyond the advance and the line height: overhangs, accents, underscores.
    const int margin = static_cast<int>(std::ceil((line.ascent() + line.descent()) * ratio));
    const int width = static_cast<int>(std::ceil(line.naturalTextWidth() * ratio)) + 2 * margin;
    const int height
        = static_cast<int>(std::ceil((line.ascent() + line.descent() + line.leading()) * ratio)) + 2 * margin;
    TextImage rendered{ _textLayout->text(), _textLayout->font(), ratio, colour, fraction,
        QImage(width, height, QImage::Format_ARGB32_Premultiplied), QPoint(margin, margin) };
    rendered.image.setDevicePixelRatio(ratio);
    rendered.image.fill(Qt::transparent);
    QPainter painter(&rendered.image);
    painter.setFont(_textLayout->font());
    painter.setPen(colour);
    line.draw(&painter, (QPointF(margin, margin) + fraction) / ratio);
    painter.end();
    // Blending costs per pixel: only the inked ones are kept.
    const QRect ink = inkedPixels(rendered.image);
    if (ink.isEmpty())
        return rendered;
    rendered.image = rendered.image.copy(ink);
    rendered.origin -= ink.topLeft();
    return rendered;
}

QImage VKPartitionResizeView::padlockImage() const
{
    const PartitionRecordRef record = partition();
    return getImageByName(record && record->locked() ? QStringLiteral("lock") : QStringLiteral("unlock"));
}

QRectF VKPartitionResizeView::padlockRect() const
{
    // A pane that draws no padlock (free space, or no record at all) has none to hit either.
    const PartitionRecordRef record = partition();
    if (!record || record->isFreeSpace())
        return QRectF();
    const QSizeF size = padlockImage().deviceIndependentSize();
    return QRectF(QPointF(kPadlockInset, bounds().height() - kPadlockInset - size.height()), size);
}

bool VKPartitionResizeView::padlockContains(const QPointF &point) const
{
    // In bottom-up coordinates the rectangle's left and bottom edges are inside, its right and top
    // edges outside; top-down, its bottom edge is the larger y.
    const QRectF rect = padlockRect();
    if (rect.isEmpty())
        return false;
    const qreal fromBottom = bounds().height() - point.y();
    return point.x() >= rect.left() && point.x() < rect.right() && fromBottom >= kPadlockInset
        && fromBottom < kPadlockInset + rect.height();
}

QPointF VKPartitionResizeView::pointClearOfPadlock() const
{
    QPointF point = QRectF(rect()).center();
    const QRectF padlock = padlockRect();
    if (padlock.contains(point))
        point.setX((padlock.right() + width()) / 2.0);
    return point;
}

QString VKPartitionResizeView::nameWithMark(const PartitionRecord *record) const
{
    const QString name = record ? record->volumeName() : QString();
    return _shrunk ? name + QLatin1Char('*') : name;
}

QString VKPartitionResizeView::displayedName() const
{
    return displayedName(partition().get());
}

QString VKPartitionResizeView::displayedName(const PartitionRecord *record) const
{
    const QString name = nameWithMark(record);
    if (record && record->isFreeSpace() && _parent)
        return _parent->localizedString(name);
    return name;
}

void VKPartitionResizeView::refreshAccessibleText()
{
    refreshAccessibleText(partition().get());
}

void VKPartitionResizeView::refreshAccessibleText(const PartitionRecord *record)
{
    if (!record)
        return;
    const QString name = displayedName(record);
    // Every pane is given its record again on every drag step: the texts are built only when they change.
    const AccessibleSource source{ name, record->fileSystem(), record->percentOfTotal(), record->locked(), _parent };
    if (_accessibleSource == source)
        return;
    _accessibleSource = source;
    QString fileSystem;
    if (const std::optional<QString> key = FileSystemCode::keyForCode(record->fileSystem()))
        fileSystem = _parent ? _parent->localizedString(*key) : *key;
    QString description = fileSystem + QStringLiteral(", ")
        + QString::number(static_cast<double>(record->percentOfTotal()), 'g', 4) + QStringLiteral(" %");
    if (record->locked())
        description
            += QStringLiteral(", ") + (_parent ? _parent->localizedString(QStringLiteral("locked")) : QString());
    // Compared first: every change announces itself to assistive technology.
    if (accessibleName() != name)
        setAccessibleName(name);
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}

void VKPartitionResizeView::paintEvent(QPaintEvent *)
{
    // The record changes behind the pane's back (renames, locks); a repaint is when that shows. A
    // divider drag changes only shares: assistive technology hears the share when the drag ends
    // instead of on every step.
    const PartitionRecordRef record = partition();
    if (!deskframe::inLiveResize(superview()))
        refreshAccessibleText(record.get());

    _drawn = appearance(record.get());
    // The whole widget: its pixel rows can reach past the fractional bounds.
    const QRect all = rect();
    QPainter painter(this);
    if (!record || record->isFreeSpace()) {
        painter.fillRect(all, record && record->selected() ? kSelectedFreeSpace : kUnselectedFreeSpace);
    } else {
        const QColor interior = record->selected() ? kSelectedBezel : kUnselectedBezel;
        painter.fillRect(all, interior);
        drawSunkenBezel(painter, all, interior, record->selected());
        // A new painter composes source over already; images drawn are blended onto the bezel.
        Q_ASSERT(painter.compositionMode() == QPainter::CompositionMode_SourceOver);
        painter.drawImage(padlockRect().topLeft(), padlockImage());
    }

    const QString &name = _drawn->name;
    const QRectF text = textRect(record.get());
    const QFont &font = _drawn->font;
    painter.setFont(font);
    painter.setPen(Qt::black);
    drawCentredText(painter, text, elidedText(name, font, text.width()));
}

void VKPartitionResizeView::viewDidEndLiveResize()
{
    refreshAccessibleText();
}

void VKPartitionResizeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    event->accept();
    const PartitionRecordRef record = partition();
    if (!_parent || !record)
        return;
    const bool onPadlock = padlockContains(event->position());
    // The action may rebuild the layout from these calls; the pane must not be touched once it is gone.
    const QPointer<VKPartitionResizeView> self(this);
    _parent->partitionSelected(record);
    if (self && onPadlock && _parent)
        _parent->lockPartitionChanged(this);
    if (self) {
        refreshAccessibleText();
        update();
    }
}

void VKPartitionResizeView::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tab || !_parent) {
        View::keyPressEvent(event);
        return;
    }
    event->accept();
    // The pane keeps the keyboard, so that every Tab moves the selection on; the control the action
    // returns is the one that follows the pane.
    if (QWidget *next = _parent->tabKeyHit(); next && next->window() == window())
        QWidget::setTabOrder(this, next);
}

bool VKPartitionResizeView::focusNextPrevChild(bool)
{
    // Tab belongs to keyPressEvent, which moves the selection; Qt's focus chain must not take it first.
    return false;
}
