#include "platform/deskframe/SplitView.h"

#include "platform/deskframe/PlainToolTip.h"
#include "platform/deskframe/SplitPositions.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace deskframe {

namespace {

constexpr float kThickDivider = 9.0f;
constexpr float kThinDivider = 1.0f;
// Relative difference that float sums of up to a few dozen heights may show.
constexpr float kRoundingTolerance = 1e-5f;

bool sameLength(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

float heightOf(const View *pane)
{
    return static_cast<float>(pane->bounds().height());
}

float usableHeight(float height)
{
    return std::isfinite(height) && height > 0.0f ? height : 0.0f;
}

// Takes up to `excess` from what panes first to last - 1 have above the protected height, in
// proportion to it; returns what is left to take.
float takeAboveProtected(std::vector<float> &heights, float protectedHeight, float excess, size_t first, size_t last)
{
    float spare = 0.0f;
    for (size_t k = first; k < last; ++k) {
        if (heights[k] > protectedHeight)
            spare = spare + (heights[k] - protectedHeight);
    }
    if (!(spare > 0.0f))
        return excess;
    const float taken = std::min(excess, spare);
    for (size_t k = first; k < last; ++k) {
        // Never below the protected height, which rounding alone could otherwise reach.
        if (heights[k] > protectedHeight)
            heights[k] = std::max(protectedHeight, heights[k] - taken * ((heights[k] - protectedHeight) / spare));
    }
    return excess - taken;
}

// Makes the heights add up to `available`: excess is taken first from what panes have above the
// protected height, missing height is added in proportion; the tallest pane (the lowest of equals)
// takes the float remainder, which would take a pane at the protected height below it.
// While divider `dragged` moves, the two panes beside it give first: a drag must not change the
// others, also when a pane it left below the protected height is given that height back.
void fitHeights(std::vector<float> &heights, float protectedHeight, float available, int dragged)
{
    float total = 0.0f;
    float spare = 0.0f;
    for (const float height : heights) {
        total = total + height;
        if (height > protectedHeight)
            spare = spare + (height - protectedHeight);
    }
    const size_t count = heights.size();
    // Heights that already fill up to float rounding are the caller's own: nudging one of them would
    // read back as a changed pane.
    if (total > 0.0f && std::fabs(total - available) <= std::max(total, available) * kRoundingTolerance)
        return;
    if (total <= 0.0f) {
        for (float &height : heights)
            height = available / static_cast<float>(count);
    } else if (total > available && spare >= total - available) {
        float excess = total - available;
        if (dragged >= 0 && static_cast<size_t>(dragged) + 1 < count)
            excess = takeAboveProtected(
                heights, protectedHeight, excess, static_cast<size_t>(dragged), static_cast<size_t>(dragged) + 2);
        if (excess > 0.0f)
            takeAboveProtected(heights, protectedHeight, excess, 0, count);
    } else if (total != available) {
        const float scale = available / total;
        for (float &height : heights)
            height = height * scale;
    }
    size_t tallest = 0;
    for (size_t k = 0; k < count; ++k) {
        if (heights[k] >= heights[tallest])
            tallest = k;
    }
    float others = 0.0f;
    for (size_t k = 0; k < count; ++k) {
        if (k != tallest)
            others = others + heights[k];
    }
    heights[tallest] = std::max(0.0f, available - others);
}

} // namespace

SplitView::SplitView(QWidget *parent)
    : View(parent)
{
    // Needed to show the resize cursor over a divider before any button is pressed.
    setMouseTracking(true);
    // A Tab stop, but a click on a divider leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
}

SplitView::~SplitView()
{
    // Panes are destroyed by QWidget after this object is gone; they must not call back into it.
    for (View *pane : std::as_const(m_panes))
        disconnect(pane, nullptr, this, nullptr);
}

void SplitView::setIsPaneSplitter(bool paneSplitter)
{
    if (m_paneSplitter == paneSplitter)
        return;
    m_paneSplitter = paneSplitter;
    m_positionsStale = true;
    update();
}

float SplitView::dividerThickness() const
{
    return m_paneSplitter ? kThickDivider : kThinDivider;
}

void SplitView::addSubview(View *pane)
{
    // Only a child can be one of the panes already: a new pane is added without a look at the others.
    if (!pane || (pane->parentWidget() == this && m_panes.contains(pane)))
        return;
    pane->setParent(this);
    // Otherwise a pane would inherit the divider cursor whenever the pointer left a divider for it.
    if (!pane->testAttribute(Qt::WA_SetCursor))
        pane->setCursor(Qt::ArrowCursor);
    m_panes.append(pane);
    panesChanged();
    connect(pane, &QObject::destroyed, this, [this, pane] {
        m_panes.removeOne(pane);
        panesChanged();
        m_drag.end();
    });
    pane->show();
}

void SplitView::removeSubview(View *pane)
{
    if (!m_panes.removeOne(pane))
        return;
    panesChanged();
    disconnect(pane, nullptr, this, nullptr);
    // The pane may be inside one of its own calls: deleting it now would pull the object from under it.
    pane->hide();
    pane->deleteLater();
    m_drag.end();
    update();
}

SplitDividers::Geometry SplitView::dividerGeometry() const
{
    return { positions().dividerPositions, dividerThickness(), frame().width(), m_paneSplitter };
}

void SplitView::panesChanged()
{
    m_positionsStale = true;
    m_paneIndexesStale = true;
}

qsizetype SplitView::indexOfSubview(const View *pane) const
{
    if (m_paneIndexesStale) {
        m_paneIndexes.clear();
        for (qsizetype k = 0; k < m_panes.size(); ++k)
            m_paneIndexes.insert(m_panes.at(k), k);
        m_paneIndexesStale = false;
    }
    return m_paneIndexes.value(pane, -1);
}

const SplitPositions::Positions &SplitView::positions() const
{
    if (m_positionsStale) {
        m_positions.measure(
            [this](int k) { return heightOf(m_panes.at(k)); }, static_cast<int>(m_panes.size()), dividerThickness());
        m_positionsStale = false;
    }
    return m_positions;
}

float SplitView::dividerPosition(int dividerIndex) const
{
    return positions().dividerPositions.at(static_cast<size_t>(dividerIndex));
}

QRectF SplitView::dividerRect(int dividerIndex) const
{
    return SplitDividers::rect(dividerGeometry(), dividerIndex);
}

void SplitView::adjustSubviews()
{
    if (m_panes.isEmpty())
        return;
    const float d = dividerThickness();
    const float height = usableHeight(static_cast<float>(frame().height()));
    const float available = std::max(0.0f, height - static_cast<float>(m_panes.size() - 1) * d);
    std::vector<float> &heights = m_heightBuffer;
    heights.clear();
    for (int k = 0; k < m_panes.size(); ++k)
        heights.push_back(usableHeight(heightOf(m_panes.at(k))));
    fitHeights(heights, m_protectedPaneHeight, available, m_drag.divider());
    const double width = frame().width();
    for (int k = 0; k < m_panes.size(); ++k)
        m_panes.at(k)->setFrameSize(QSizeF(width, heights[static_cast<size_t>(k)]));
    placePanes();
}

void SplitView::placePanes()
{
    const float d = dividerThickness();
    const double width = frame().width();
    float top = 0.0f;
    for (View *pane : std::as_const(m_panes)) {
        const float height = heightOf(pane);
        pane->setFrame(QRectF(0.0, top, width, height));
        top = SplitPositions::nextPaneTop(top, height, d);
    }
    m_dividers.panesPlaced(dividerGeometry());
}

void SplitView::setNeedsDisplay()
{
    for (View *pane : std::as_const(m_panes))
        pane->setNeedsDisplay();
    m_dividers.redrawIfChanged(dividerGeometry(), m_panes);
}

void SplitView::setFrame(const QRectF &frame)
{
    const QSizeF oldSize = this->frame().size();
    View::setFrame(frame);
    if (sameLength(oldSize.width(), frame.width()) && sameLength(oldSize.height(), frame.height()))
        return;
    if (!m_delegate) {
        adjustSubviews();
        return;
    }
    const QPointer<SplitView> self(this);
    m_delegate->splitViewResizeSubviewsWithOldSize(this, oldSize);
    // The first call may have destroyed the split view or taken its delegate away.
    if (self && m_delegate)
        m_delegate->splitViewDidResizeSubviews(this);
}

std::optional<SplitView::Limits> SplitView::dividerLimits(int dividerIndex)
{
    const float d = dividerThickness();
    const float top = positions().paneTops.at(static_cast<size_t>(dividerIndex));
    const float bottom = SplitPositions::nextPaneTop(top, heightOf(m_panes.at(dividerIndex)), d)
        + heightOf(m_panes.at(dividerIndex + 1));
    Limits limits{ top, bottom - d };
    if (m_delegate) {
        limits.minimum = m_delegate->splitViewConstrainMinCoordinateOfSubviewAt(this, limits.minimum, dividerIndex);
        limits.maximum = m_delegate->splitViewConstrainMaxCoordinateOfSubviewAt(this, limits.maximum, dividerIndex);
        if (dividerIndex + 1 >= m_panes.size())
            return std::nullopt;
    }
    return limits;
}

bool SplitView::canMoveDivider(int dividerIndex)
{
    if (dividerIndex < 0 || dividerIndex + 1 >= m_panes.size())
        return false;
    const std::optional<Limits> limits = dividerLimits(dividerIndex);
    if (!limits || limits->minimum > limits->maximum)
        return false;
    // The limits are float sums in another order than the position's: a difference of rounding is no room.
    const float present = dividerPosition(dividerIndex);
    const float tolerance = std::max(1.0f, std::fabs(present)) * kRoundingTolerance;
    return present - limits->minimum > tolerance || limits->maximum - present > tolerance;
}

void SplitView::moveDivider(int dividerIndex, float proposedPosition)
{
    const float present = dividerPosition(dividerIndex);
    // The pointer moved even where the divider cannot follow it: the delegate measures the drag by it.
    const bool pointerMoved = m_drag.reportPointer();
    if (proposedPosition == present && !pointerMoved)
        return;
    const std::optional<Limits> limits = dividerLimits(dividerIndex);
    if (!limits)
        return;
    const float minimum = limits->minimum;
    const float maximum = limits->maximum;
    const float d = dividerThickness();
    const float top = positions().paneTops.at(static_cast<size_t>(dividerIndex));
    float position = present;
    if (!(minimum > maximum)) {
        position = proposedPosition;
        if (position < minimum)
            position = minimum;
        if (position > maximum)
            position = maximum;
    }
    View *upper = m_panes.at(dividerIndex);
    View *lower = m_panes.at(dividerIndex + 1);
    const float above = heightOf(upper);
    const float below = heightOf(lower);
    // Whatever the delegate answered, neither pane is given a negative height.
    float delta = std::min(std::max(position - present, -above), below);
    if (std::isnan(delta))
        delta = 0.0f;
    if (delta != 0.0f) {
        const float newAbove = above + delta;
        upper->setFrameSize(QSizeF(upper->frame().width(), newAbove));
        // The lower pane gets the place placePanes would give it in the same call, so that it moves once.
        const float lowerTop = SplitPositions::nextPaneTop(top, newAbove, d);
        lower->setFrame(QRectF(0.0, lowerTop, frame().width(), (above + below) - newAbove));
        placePanes();
    } else if (!pointerMoved) {
        return;
    }
    if (m_delegate)
        m_delegate->splitViewDidResizeSubviews(this);
}

void SplitView::endDrag()
{
    m_drag.end();
    // A copy: a pane may change the list it is in.
    const QList<View *> panes = m_panes;
    const QPointer<SplitView> self(this);
    for (View *pane : panes) {
        if (self && indexOfSubview(pane) >= 0)
            pane->viewDidEndLiveResize();
    }
    if (self && m_delegate)
        m_delegate->splitViewDidEndLiveResize(this);
}

void SplitView::moveDividerBy(int dividerIndex, float distance)
{
    if (inLiveResize() || dividerIndex < 0 || dividerIndex + 1 >= m_panes.size())
        return;
    const QPointer<SplitView> self(this);
    m_drag.beginKeys(dividerIndex, distance);
    moveDivider(dividerIndex, dividerPosition(dividerIndex) + distance);
    if (self)
        endDrag();
}

void SplitView::focusNextOutside(bool next)
{
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    // The focus chain is a ring through every widget of the window; the panes are skipped as one stop.
    for (QWidget *candidate = next ? nextInFocusChain() : previousInFocusChain(); candidate && candidate != this;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        if (candidate->window() != window() || isAncestorOf(candidate))
            continue;
        const QWidget *taker = candidate->focusProxy() ? candidate->focusProxy() : candidate;
        if (candidate->isVisibleTo(window()) && candidate->isEnabled() && (taker->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(reason);
            return;
        }
    }
}

bool SplitView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return View::event(event);
    // Only a divider that cannot move explains itself.
    const auto *help = static_cast<QHelpEvent *>(event);
    const int divider = SplitDividers::at(dividerGeometry(), static_cast<float>(help->pos().y()));
    const QString reason = divider >= 0 && m_delegate && !canMoveDivider(divider)
        ? m_delegate->splitViewRefusalForDivider(this, divider)
        : QString();
    if (reason.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), plainToolTip(reason), this, dividerRect(divider).toAlignedRect());
    }
    return true;
}

void SplitView::focusInEvent(QFocusEvent *event)
{
    View::focusInEvent(event);
    View *target = m_panes.isEmpty() ? nullptr : m_panes.first();
    for (View *pane : std::as_const(m_panes)) {
        if (pane->isSelected()) {
            target = pane;
            break;
        }
    }
    if (target && target->focusPolicy() != Qt::NoFocus)
        target->setFocus(event->reason());
}

void SplitView::paintEvent(QPaintEvent *event)
{
    if (m_panes.size() < 2)
        return;
    QPainter painter(this);
    m_dividers.paint(painter, event->region(), dividerGeometry());
}

void SplitView::mousePressEvent(QMouseEvent *event)
{
    const float y = static_cast<float>(event->position().y());
    const int divider = event->button() == Qt::LeftButton ? SplitDividers::at(dividerGeometry(), y) : -1;
    if (divider < 0) {
        View::mousePressEvent(event);
        return;
    }
    m_drag.beginPress(divider, y, dividerPosition(divider));
    event->accept();
}

void SplitView::mouseMoveEvent(QMouseEvent *event)
{
    const float y = static_cast<float>(event->position().y());
    if (!m_drag.active()) {
        // The resize cursor promises a divider that moves.
        if (const int divider = SplitDividers::at(dividerGeometry(), y); divider >= 0 && canMoveDivider(divider))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        View::mouseMoveEvent(event);
        return;
    }
    // The grab point stays under the pointer, so the divider does not jump on the first move.
    moveDivider(m_drag.divider(), m_drag.pointerAt(y));
    event->accept();
}

void SplitView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_drag.active() || event->button() != Qt::LeftButton) {
        View::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    endDrag();
}

} // namespace deskframe
