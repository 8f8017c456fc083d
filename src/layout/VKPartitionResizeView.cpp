#include "layout/VKPartitionResizeView.h"

#include "layout/PaneColors.h"
#include "layout/SafeGeometry.h"
#include "layout/VKPartitionPaneAccessible.h"
#include "model/FileSystemCode.h"
#include "model/PartitionRole.h"
#include "platform/deskbase/Format.h"
#include "platform/deskframe/LiveResizeScope.h"
#include "platform/deskframe/PlainToolTip.h"

#include "PadlockPixels.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QHash>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <qdrawutil.h>

#include <array>

namespace {

constexpr qreal kTextInset = 18.0;
constexpr qreal kPadlockInset = 2.0;
// Small enough that a padlock 2 points from the bottom fits in a pane of the minimum height.
constexpr QSize kPadlockSize(16, 16);

constexpr qreal kNameFontPoints = 11;
constexpr qreal kSizeFontPoints = 9;
// Between the name's text rectangle and the size line: the name's descenders and underscores reach
// up to this far below its rectangle.
constexpr qreal kSizeLineGap = 3;
// The size line keeps this far from the pane's bottom edge.
constexpr qreal kSizeLineBottomMargin = 2;
// The file system's band along the left edge, inside the bezel's one-pixel edge and clear of the
// padlock's body, which starts 2 points further in than the padlock's rectangle.
constexpr int kBandInset = 1;
constexpr int kBandWidth = 3;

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

// A palette built for every paint costs more than the rest of the bezel: the two interiors a palette
// gives (selected and not) get theirs once.
const BezelEdges &bezelEdges(const QColor &interior)
{
    struct Cached {
        QColor interior;
        BezelEdges edges;
    };
    static std::array<std::optional<Cached>, 2> cache;
    static size_t next = 0;
    for (const std::optional<Cached> &entry : cache)
        if (entry && entry->interior == interior)
            return entry->edges;
    std::optional<Cached> &entry = cache[next];
    next = (next + 1) % cache.size();
    entry = Cached{ interior, bezelEdgesFor(interior) };
    return entry->edges;
}

// What qDrawShadePanel draws for a sunken panel of line width 1 at a device pixel ratio of 1 (top and
// left edges shaded, bottom and right ones light), as four fills instead of two line batches.
void drawSunkenBezel(QPainter &painter, const QRect &rect, const QColor &interior)
{
    if (painter.device()->devicePixelRatioF() != 1.0) {
        qDrawShadePanel(&painter, rect, QPalette(interior), true, 1);
        return;
    }
    const BezelEdges &edges = bezelEdges(interior);
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(QRect(x, y, w - 1, 1), edges.shade);
    painter.fillRect(QRect(x, y, 1, h - 1), edges.shade);
    painter.fillRect(QRect(x, y + h - 1, w, 1), edges.light);
    painter.fillRect(QRect(x + w - 1, y, 1, h - 1), edges.light);
}

QImage loadPadlock(const QString &themeName, const ImagePixels &bundled)
{
    if (QIcon::hasThemeIcon(themeName)) {
        const QImage image = QIcon::fromTheme(themeName).pixmap(kPadlockSize).toImage();
        if (!image.isNull())
            return image;
    }
    return bundled.image();
}

// The padlock as it reads on a dark bezel: every pixel's lightness turned over, hue and alpha kept,
// so its dark outline comes out light. Made once for each of the two padlocks.
const QImage &padlockOnDark(const QImage &image)
{
    static QHash<qint64, QImage> made;
    const auto found = made.constFind(image.cacheKey());
    if (found != made.constEnd())
        return *found;
    QImage turned = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < turned.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(turned.scanLine(y));
        for (int x = 0; x < turned.width(); ++x) {
            const QColor colour = QColor::fromRgba(row[x]);
            row[x] = QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), 255 - colour.lightness(), colour.alpha())
                         .rgba();
        }
    }
    return *made.insert(image.cacheKey(), turned);
}

// The integer part of a pane or text height, as the text rectangle uses it. The height is a widget
// extent already, so it fits an int.
int truncatedHeight(qreal height)
{
    return static_cast<int>(SafeGeometry::widgetLength(static_cast<float>(height)));
}

// The two fonts a pane draws in, made from the system font, and the size line's height. Every pane
// asks on every drag step; a new point size costs a font of its own, so they are made again only
// when the system font changes.
struct PaneFonts {
    QFont name;
    QFont size;
    // The height of one line in the size font, as the text rectangles measure it, for any text.
    qreal sizeLineHeight = 0;
};

const PaneFonts &paneFonts()
{
    static std::optional<QFont> system;
    static PaneFonts fonts;
    const QFont current = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!system || current != *system) {
        system = current;
        fonts.name = current;
        fonts.name.setPointSizeF(kNameFontPoints);
        fonts.size = current;
        fonts.size.setPointSizeF(kSizeFontPoints);
        fonts.sizeLineHeight = QFontMetricsF(fonts.size).size(Qt::TextSingleLine, QStringLiteral("0")).height();
    }
    return fonts;
}

// The size line's rectangle under a name's: cut to whole points like the name's rectangle. The name
// stays where it is; the size goes under it.
QRectF sizeLineUnder(const QRectF &name)
{
    const qreal height = truncatedHeight(paneFonts().sizeLineHeight);
    return QRectF(name.x(), name.bottom() + kSizeLineGap, name.width(), height);
}

// Whether the size line under a name's rectangle lies inside a pane that high.
bool sizeLineFits(const QRectF &name, qreal paneHeight)
{
    return sizeLineUnder(name).bottom() <= paneHeight - kSizeLineBottomMargin;
}

// The padlock a pane of that record draws: locked or unlocked.
QImage padlockImageFor(const PartitionRecord &record)
{
    return VKPartitionResizeView::getImageByName(record.locked() ? QStringLiteral("lock") : QStringLiteral("unlock"));
}

// An argument of a string-table text: a number in the user's locale, with its group separators, as
// the plan total shows it; a pane's text is read, never typed back.
QString number(double value)
{
    return deskbase::readableNumberText(value);
}

} // namespace

VKPartitionResizeView::VKPartitionResizeView(const QRectF &frame, QWidget *parent)
    : View(parent)
{
    setFrame(frame);
    // Not a Tab stop of its own: the split view is the one stop for all panes.
    setFocusPolicy(Qt::ClickFocus);
    VKPartitionPaneAccessible::install(staticMetaObject.className());
    // Every paint fills the whole pane first, so nothing beneath it need be drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VKPartitionResizeView::setPartition(const PartitionRecordRef &partition)
{
    const bool same = partition == m_partition.lock();
    m_partition = partition;
    // A drag step gives the two panes it resizes their records again: their texts follow the share
    // once the drag ends (viewDidEndLiveResize), not at every step. Outside a drag setNeedsDisplay
    // refreshes them.
    if (!same && deskframe::inLiveResize(superview()))
        accessibleTextsMayHaveChanged(partition.get());
    setNeedsDisplay();
}

void VKPartitionResizeView::setParent(VKPartitionViewParent *parent)
{
    if (m_parent == parent)
        return;
    m_parent = parent;
    // Taken from its editor, which is going away: what the pane says is made anew once it has another.
    if (!parent) {
        m_accessibleSource.reset();
        return;
    }
    m_texts.reset();
    m_sizeText.reset();
    accessibleTextsMayHaveChanged(partition().get());
    setNeedsDisplay();
}

const VKPartitionResizeView::Texts &VKPartitionResizeView::texts() const
{
    if (!m_texts) {
        const auto text = [this](const char *key) {
            return m_parent ? m_parent->localizedString(QString::fromLatin1(key)) : QString();
        };
        m_texts = Texts{ text("percentFormat"), text("gigabytesFormat"), text("minimumSizeFormat"),
            text("maximumSizeFormat"), text("sizeWithMinimumFormat"), text("shrunkPaneExplanation"), text("paneShrunk"),
            text("locked"), text("dividerRefusalFormat"), text("shareOnDiskFormat") };
    }
    return *m_texts;
}

VKPartitionResizeView::Appearance VKPartitionResizeView::appearance(const PartitionRecord *record) const
{
    const PaneFonts &fonts = paneFonts();
    Appearance drawn;
    drawn.size = bounds().size();
    drawn.name = displayedName(record);
    drawn.font = fonts.name;
    drawn.palette = palette().cacheKey();
    if (record) {
        drawn.hasRecord = true;
        drawn.freeSpace = record->isFreeSpace();
        drawn.selected = record->selected();
        drawn.locked = record->locked();
        drawn.fileSystem = record->fileSystem();
        // The text is made only for a pane tall enough to show it: most panes of a drag are not.
        const qreal nameHeight = m_nameLine.height(nameWithMark(record), fonts.name);
        if (sizeLineFits(textRectForSize(drawn.size, static_cast<float>(nameHeight)), drawn.size.height()))
            drawn.sizeText = sizeText(record);
    }
    drawn.focused = hasFocus();
    return drawn;
}

void VKPartitionResizeView::setNeedsDisplay()
{
    const PartitionRecordRef record = partition();
    // A new selection is told to assistive technology at once, and a size change to a pane too low to
    // draw it; a drag's shares when it ends.
    if (!deskframe::inLiveResize(superview()))
        accessibleTextsMayHaveChanged(record.get());
    // A pane never drawn has its first paint still to come, which draws what it shows then: asking
    // for it again would put thousands of panes outside the viewport on the window's repaint list.
    if (m_drawn && *m_drawn != appearance(record.get()))
        update();
}

bool VKPartitionResizeView::shrunk() const
{
    const PartitionRecordRef record = partition();
    return record && record->partitionViewShrunk();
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
        image = loadPadlock(QStringLiteral("changes-prevent"), padlockpixels::lock);
    else if (name == QLatin1String("unlock"))
        image = loadPadlock(QStringLiteral("changes-allow"), padlockpixels::unlock);
    else
        return image;
    cache.insert(name, image);
    return image;
}

QFont VKPartitionResizeView::textFont()
{
    return paneFonts().name;
}

QFont VKPartitionResizeView::sizeFont()
{
    return paneFonts().size;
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
    const qreal height = m_nameLine.height(nameWithMark(record), textFont());
    return textRectForSize(bounds().size(), static_cast<float>(height));
}

std::optional<QRectF> VKPartitionResizeView::sizeTextRect() const
{
    return sizeTextRect(partition().get());
}

std::optional<QRectF> VKPartitionResizeView::sizeTextRect(const PartitionRecord *record) const
{
    if (!record)
        return std::nullopt;
    const QRectF name = textRect(record);
    if (!sizeLineFits(name, bounds().height()))
        return std::nullopt;
    return sizeLineUnder(name);
}

QString VKPartitionResizeView::sizeText() const
{
    return sizeText(partition().get());
}

QString VKPartitionResizeView::sizeText(const PartitionRecord *record) const
{
    if (!record)
        return QString();
    // Asked of every pane on every drag step, and only two of them change.
    const SizeSource source{ record->percentOfTotal(), record->absoluteSize(), record->minimumSize(),
        record->maximumSize(), record->isFreeSpace() ? QString() : record->partitionType() };
    if (m_sizeText && m_sizeText->source == source)
        return m_sizeText->text;
    const auto gigabytes
        = [this](double value) { return deskbase::formatWithArguments(texts().gigabytes, { number(value) }); };
    // Sized in gigabytes exactly when it has an absolute size, as a run hands the plan on.
    QString text = source.absoluteSize > 0.0
        ? gigabytes(source.absoluteSize)
        : deskbase::formatWithArguments(texts().percent, { number(static_cast<double>(source.percent)) });
    // "30 % · min 20 GB · max 100 GB · Linux root": the bounds, then a role other than Automatic.
    QStringList forms{ text };
    const auto append = [&](const QString &part) {
        text = deskbase::formatWithArguments(texts().sizeWithMinimum, { text, part });
        forms.prepend(text);
    };
    if (source.minimumSize > 0.0)
        append(deskbase::formatWithArguments(texts().minimum, { gigabytes(source.minimumSize) }));
    if (source.maximumSize > 0.0)
        append(deskbase::formatWithArguments(texts().maximum, { gigabytes(source.maximumSize) }));
    if (!source.partitionType.isEmpty()) {
        const std::optional<QString> key = PartitionRole::keyForShortName(source.partitionType);
        append(key && m_parent ? m_parent->localizedString(*key) : source.partitionType);
    }
    m_sizeText = MadeSizeText{ source, text, forms };
    return text;
}

QRect VKPartitionResizeView::bandRect() const
{
    return QRect(kBandInset, kBandInset, kBandWidth, rect().height() - 2 * kBandInset);
}

QRectF VKPartitionResizeView::padlockRect() const
{
    // A pane that draws no padlock (free space, or no record at all) has none to hit either.
    const PartitionRecordRef record = partition();
    if (!record || record->isFreeSpace())
        return QRectF();
    const QSizeF size = padlockImageFor(*record).deviceIndependentSize();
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
    return record && record->partitionViewShrunk() ? name + QLatin1Char('*') : name;
}

QString VKPartitionResizeView::displayedName() const
{
    return displayedName(partition().get());
}

QString VKPartitionResizeView::displayedName(const PartitionRecord *record) const
{
    const QString name = nameWithMark(record);
    if (record && record->isFreeSpace() && m_parent)
        return m_parent->localizedString(name);
    return name;
}

void VKPartitionResizeView::accessibleTextsMayHaveChanged(const PartitionRecord *record)
{
    if (QAccessible::isActive())
        updateAccessibleTexts(record, true);
}

const VKPartitionResizeView::AccessibleTexts &VKPartitionResizeView::accessibleTexts()
{
    // A drag step changes the shares: the texts follow once the drag ends.
    if (!m_accessibleSource || !deskframe::inLiveResize(superview()))
        updateAccessibleTexts(partition().get(), false);
    return m_accessibleTexts;
}

void VKPartitionResizeView::updateAccessibleTexts(const PartitionRecord *record, bool announce)
{
    if (!record)
        return;
    const QString name = displayedName(record);
    // Asked again and again while nothing changed: the texts are built only when they change.
    const bool shrunk = record->partitionViewShrunk();
    const AccessibleSource source{ name, record->fileSystem(), sizeText(record), record->locked(), shrunk,
        record->selected(), m_parent ? m_parent->dividerRefusalFor(*this) : QString(), m_parent };
    if (m_accessibleSource == source)
        return;
    const bool selectionChanged = m_accessibleSource && m_accessibleSource->selected != source.selected;
    m_accessibleSource = source;
    QString fileSystem;
    if (const std::optional<QString> key = FileSystemCode::keyForCode(record->fileSystem()))
        fileSystem = m_parent ? m_parent->localizedString(*key) : *key;
    // The name as drawn but without the shrunk mark, which is said in words: "Home, 30 %, ..., locked".
    QStringList parts{ record->isFreeSpace() && m_parent ? m_parent->localizedString(record->volumeName())
                                                         : record->volumeName(),
        source.size };
    // What a share stands for on the editor's disk: "30 %, 30 GB of 100 GB".
    const double disk = m_parent ? m_parent->maxPartitionSize() : 0.0;
    if (record->absoluteSize() <= 0.0 && disk > 0.0) {
        const auto gigabytes
            = [this](double value) { return deskbase::formatWithArguments(texts().gigabytes, { number(value) }); };
        parts << deskbase::formatWithArguments(texts().shareOnDisk,
            { gigabytes(static_cast<double>(record->percentOfTotal()) / 100.0 * disk), gigabytes(disk) });
    }
    // Free space says so in its name already.
    if (!record->isFreeSpace() && !fileSystem.isEmpty())
        parts << fileSystem;
    if (record->locked())
        parts << texts().locked;
    if (shrunk)
        parts << texts().shrunkInName;
    AccessibleTexts built;
    built.name = parts.join(QStringLiteral(", "));
    // Why something cannot be done with the pane: in its description, and below the size in its tooltip.
    QStringList reasons;
    if (shrunk)
        reasons << texts().shrunk;
    if (!source.dividerRefusal.isEmpty())
        reasons << deskbase::formatWithArguments(texts().dividerRefusal, { source.dividerRefusal });
    built.description = reasons.join(QStringLiteral(". "));
    built.toolTip = name + QLatin1Char('\n') + fileSystem + QStringLiteral(" · ") + source.size;
    for (const QString &reason : std::as_const(reasons))
        built.toolTip += QLatin1Char('\n') + reason;
    const bool nameChanged = built.name != m_accessibleTexts.name;
    const bool descriptionChanged = built.description != m_accessibleTexts.description;
    m_accessibleTexts = std::move(built);
    if (!announce)
        return;
    if (nameChanged) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (descriptionChanged) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (selectionChanged) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
        // What the AT-SPI bridge passes on as the pane's "selected" state and the panes' selection change.
        QAccessibleEvent selection(this, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
    }
}

bool VKPartitionResizeView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return View::event(event);
    const QString &toolTip = accessibleTexts().toolTip;
    if (toolTip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), deskframe::plainToolTip(toolTip), this);
    }
    return true;
}

void VKPartitionResizeView::paintEvent(QPaintEvent *)
{
    // The record changes behind the pane's back (renames, locks); a repaint is when that shows. A
    // divider drag changes only shares: assistive technology hears the share when the drag ends
    // instead of on every step.
    const PartitionRecordRef record = partition();
    if (!deskframe::inLiveResize(superview()))
        accessibleTextsMayHaveChanged(record.get());

    m_drawn = appearance(record.get());
    const PaneColors &colors = PaneColors::forPalette(palette());
    // The whole widget: its pixel rows can reach past the fractional bounds.
    const QRect all = rect();
    QPainter painter(this);
    if (!record || record->isFreeSpace()) {
        const bool selected = record && record->selected();
        painter.fillRect(all, selected ? colors.selectedFreeSpace : colors.freeSpace);
        // Hatched, so that free space is never taken for a partition without a padlock.
        PaneColors::drawHatch(painter, all, selected ? colors.selectedHatch : colors.hatch);
    } else {
        const QColor &interior = record->selected() ? colors.selectedPartition : colors.partition;
        painter.fillRect(all, interior);
        drawSunkenBezel(painter, all, interior);
        if (const std::optional<QColor> band = PaneColors::bandColor(record->fileSystem()))
            painter.fillRect(bandRect(), *band);
        // A new painter composes source over already; images drawn are blended onto the bezel.
        Q_ASSERT(painter.compositionMode() == QPainter::CompositionMode_SourceOver);
        const QImage padlock = padlockImageFor(*record);
        painter.drawImage(padlockRect().topLeft(), interior.lightness() < 128 ? padlockOnDark(padlock) : padlock);
    }

    const QRectF text = textRect(record.get());
    const QFont &font = m_drawn->font;
    painter.setFont(font);
    painter.setPen(colors.text);
    m_nameLine.drawCentred(painter, text, m_nameLine.elided(m_drawn->name, font, text.width()), height());
    if (const std::optional<QRectF> sizeRect = sizeTextRect(record.get())) {
        const QFont small = sizeFont();
        painter.setFont(small);
        // A line too long loses whole parts from its end (the role, then the bounds), never a number's digits.
        const QStringList forms = m_sizeText && m_sizeText->text == m_drawn->sizeText
            ? m_sizeText->forms
            : QStringList{ m_drawn->sizeText };
        m_sizeLine.drawCentred(painter, *sizeRect, m_sizeLine.shortened(forms, small, sizeRect->width()), height());
    }

    if (m_drawn->focused) {
        // Inside the bezel, over what the pane shows: the style's own focus frame.
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = all.adjusted(3, 3, -3, -3);
        option.backgroundColor = painter.background().color();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void VKPartitionResizeView::viewDidEndLiveResize()
{
    accessibleTextsMayHaveChanged(partition().get());
}

void VKPartitionResizeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    event->accept();
    const PartitionRecordRef record = partition();
    if (!m_parent || !record)
        return;
    const bool onPadlock = padlockContains(event->position());
    // The action may rebuild the layout from these calls; the pane must not be touched once it is gone.
    const QPointer<VKPartitionResizeView> self(this);
    m_parent->partitionSelected(record);
    if (self && onPadlock && m_parent)
        m_parent->lockPartitionChanged(this);
    if (self) {
        accessibleTextsMayHaveChanged(partition().get());
        update();
    }
}

void VKPartitionResizeView::selectAsClicked()
{
    const PartitionRecordRef record = partition();
    // A press reaches no disabled widget; one that does first gives this pane the focus.
    if (!m_parent || !record || !isEnabled())
        return;
    setFocus(Qt::MouseFocusReason);
    const QPointer<VKPartitionResizeView> self(this);
    m_parent->partitionSelected(record);
    if (self) {
        accessibleTextsMayHaveChanged(partition().get());
        update();
    }
}

void VKPartitionResizeView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const PartitionRecordRef record = partition();
    auto *split = qobject_cast<deskframe::SplitView *>(superview());
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    // The keys that go from pane to pane or move a divider need the split view around the pane.
    const bool betweenPanes = vertical || key == Qt::Key_Home || key == Qt::Key_End;

    if (!m_parent || !record || (betweenPanes && !split)) {
        View::keyPressEvent(event);
        return;
    }
    if (tab && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        if (modifiers & Qt::ControlModifier) {
            // Qt's convention for a widget that takes Tab: Ctrl+Tab leaves it.
            const bool next = key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
            if (split)
                split->focusNextOutside(next);
            else
                QWidget::focusNextPrevChild(next);
        } else {
            m_parent->tabKeyHit();
        }
    } else if (vertical && (modifiers & ~Qt::ShiftModifier) == Qt::AltModifier) {
        const float step = (modifiers & Qt::ShiftModifier) ? 10.0f : 1.0f;
        m_parent->paneKeyMovedDivider(*this, key == Qt::Key_Down ? step : -step);
    } else if (modifiers != Qt::NoModifier) {
        View::keyPressEvent(event);
        return;
    } else if (key == Qt::Key_Up) {
        m_parent->paneKeyMovedSelection(*this, VKPartitionViewParent::PaneStep::Previous);
    } else if (key == Qt::Key_Down) {
        m_parent->paneKeyMovedSelection(*this, VKPartitionViewParent::PaneStep::Next);
    } else if (key == Qt::Key_Home) {
        m_parent->paneKeyMovedSelection(*this, VKPartitionViewParent::PaneStep::First);
    } else if (key == Qt::Key_End) {
        m_parent->paneKeyMovedSelection(*this, VKPartitionViewParent::PaneStep::Last);
    } else if (key == Qt::Key_Space) {
        // The padlock's click; free space draws no padlock and has no lock to toggle.
        if (!record->isFreeSpace()) {
            const QPointer<VKPartitionResizeView> self(this);
            m_parent->partitionSelected(record);
            if (self && m_parent)
                m_parent->lockPartitionChanged(this);
            if (self)
                update();
        }
    } else {
        View::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool VKPartitionResizeView::focusNextPrevChild(bool)
{
    // Tab belongs to keyPressEvent, which moves the selection; Qt's focus chain must not take it first.
    return false;
}

void VKPartitionResizeView::focusInEvent(QFocusEvent *event)
{
    View::focusInEvent(event);
    update();
}

void VKPartitionResizeView::focusOutEvent(QFocusEvent *event)
{
    View::focusOutEvent(event);
    update();
}
