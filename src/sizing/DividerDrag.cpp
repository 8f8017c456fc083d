#include "sizing/DividerDrag.h"

#include "model/PartitionAmount.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kMinimum = PartitionRecord::kMinimumPaneHeight;
// A partition sized in gigabytes keeps a size: at 0 it would turn into one sized by a share of 0.
constexpr double kSmallestGigabytes = 0.01;

// The pair as a step left it: the split view's fitting may have moved a height by its float rounding
// since, which is no change of the pair.
bool leftAsItWas(const DividerDrag::Pair &left, const DividerDrag::Pair &now)
{
    const auto near
        = [](float a, float b) { return a == b || std::abs(a - b) <= 1e-5f * std::max(std::abs(a), std::abs(b)); };
    return left.upperShare == now.upperShare && left.lowerShare == now.lowerShare
        && left.upperGigabytes == now.upperGigabytes && left.lowerGigabytes == now.lowerGigabytes
        && left.upperShrunk == now.upperShrunk && left.lowerShrunk == now.lowerShrunk
        && near(left.upperHeight, now.upperHeight) && near(left.lowerHeight, now.lowerHeight);
}

} // namespace

DividerDrag::Pair DividerDrag::Pair::of(const PartitionRecord &upper, const PartitionRecord &lower)
{
    return { upper.percentOfTotal(), lower.percentOfTotal(), upper.absoluteSize(), lower.absoluteSize(),
        upper.currentViewHeight(), lower.currentViewHeight(), upper.partitionViewShrunk(),
        lower.partitionViewShrunk() };
}

void DividerDrag::Pair::applyTo(PartitionRecord &upper, PartitionRecord &lower) const
{
    upper.setPercentOfTotal(upperShare);
    lower.setPercentOfTotal(lowerShare);
    upper.setAbsoluteSize(upperGigabytes);
    lower.setAbsoluteSize(lowerGigabytes);
    upper.setCurrentViewHeight(upperHeight);
    lower.setCurrentViewHeight(lowerHeight);
    upper.setPartitionViewShrunk(upperShrunk);
    lower.setPartitionViewShrunk(lowerShrunk);
}

DividerDrag::DividerDrag(double driveSize)
    : m_driveSize(driveSize)
{
}

float DividerDrag::follow(int divider, const PartitionRecord &upper, const PartitionRecord &lower, int drag,
    float distance, bool byKeys, bool sharesFollowHeights)
{
    const bool sameDrag = drag == m_lastDrag;
    const float lastDistance = sameDrag ? m_lastDistance : 0.0f;
    m_lastDrag = drag;
    m_lastDistance = distance;
    const bool goesOn = m_run && m_run->divider == divider && m_run->upper == &upper && m_run->lower == &lower
        && leftAsItWas(m_run->left, Pair::of(upper, lower));
    if (!goesOn) {
        const Pair now = Pair::of(upper, lower);
        m_run = Run{ divider, &upper, &lower, now, {}, sharesFollowHeights, 0.0f, 0.0f, now, 0.0f };
        // Begun within a drag, the run counts from the pointer's last place.
        m_run->dragBase = -lastDistance;
    } else if (!sameDrag) {
        // Key presses in a row add up; a press of the pointer takes the divider where it is, forgetting
        // how far the last drag's pointer went beyond a limit.
        const Measure measure = measureOf(m_run->start);
        m_run->dragBase = byKeys || !measure.valid
            ? m_run->moved
            : float(std::clamp(double(m_run->moved), measure.lowest, measure.highest));
        m_run->dragStart = Pair::of(upper, lower);
        m_run->dragStartMoved = m_run->dragBase;
    }
    // Whole points from the events, added once: a run back where it began is exactly at 0.
    m_run->moved = m_run->dragBase + distance;
    return m_run->moved;
}

const DividerDrag::Pair *DividerDrag::pairAt(float moved) const
{
    // Where the present drag began is the later of the two when both are at the same distance.
    if (moved == m_run->dragStartMoved)
        return &m_run->dragStart;
    if (moved == 0.0f)
        return &m_run->start;
    return nullptr;
}

void DividerDrag::leave(const PartitionRecord &upper, const PartitionRecord &lower)
{
    if (m_run)
        m_run->left = Pair::of(upper, lower);
}

DividerDrag::Measure DividerDrag::measureOf(const Pair &start) const
{
    const auto nominal = [this](float share, double gigabytes) {
        const PartitionAmount amount{ gigabytes > 0.0 ? 0.0 : double(share), gigabytes > 0.0 ? gigabytes : 0.0 };
        return amount.shareOfDisk(m_driveSize);
    };
    Measure measure;
    measure.upperStart = nominal(start.upperShare, start.upperGigabytes);
    const double lowerStart = nominal(start.lowerShare, start.lowerGigabytes);
    measure.pairShare = measure.upperStart + lowerStart;
    measure.pairHeight = double(start.upperHeight) + double(start.lowerHeight);
    measure.valid = measure.pairShare > 0.0 && std::isfinite(measure.pairShare) && measure.pairHeight > 0.0;
    if (!measure.valid)
        return measure;
    const double rate = measure.pairShare / measure.pairHeight;
    measure.rate = rate;
    // A pane shrunk at the start stands for the height of its share, less than the minimum: it is held
    // there until its share is large enough to draw taller, and then follows the pointer. Each pane gives
    // down to the minimum height from the height it stands for, no further, a shrunk one all its share;
    // gigabytes keep a size.
    measure.upperStands = start.upperShrunk ? measure.upperStart / rate : double(start.upperHeight);
    measure.lowerStands = start.lowerShrunk ? lowerStart / rate : double(start.lowerHeight);
    const auto floorOf = [&](double startShare, double stands, bool shrunk, double gigabytes) {
        // Never below 0, where the shares do not stand for the heights.
        const double kept = shrunk ? 0.0 : double(kMinimum);
        const double floor = std::max(startShare - std::max(0.0, stands - kept) * rate, std::min(startShare, 0.0));
        return gigabytes > 0.0 ? std::max(floor, kSmallestGigabytes * 100.0 / m_driveSize) : floor;
    };
    const double upperFloor = floorOf(measure.upperStart, measure.upperStands, start.upperShrunk, start.upperGigabytes);
    const double lowerFloor = floorOf(lowerStart, measure.lowerStands, start.lowerShrunk, start.lowerGigabytes);
    measure.lowest = std::min(0.0, (upperFloor - measure.upperStart) / rate);
    measure.highest = std::max(0.0, (lowerStart - lowerFloor) / rate);
    return measure;
}

DividerDrag::Pair DividerDrag::measuredFromStart(bool upperFreeSpace, bool lowerFreeSpace, float moved) const
{
    const Pair &start = m_run->start;
    const Measure measure = measureOf(start);
    Pair result = start;
    if (!measure.valid)
        return result;
    const double rate = measure.rate;
    const double upperStart = measure.upperStart;
    const double upperStands = measure.upperStands;
    const double lowerStands = measure.lowerStands;
    const double pairShare = measure.pairShare;
    const double pairHeight = measure.pairHeight;
    const double pointsMoved = std::clamp(double(moved), measure.lowest, measure.highest);
    // Held at its start by a limit, the pair has not moved: its heights stay as they were, which the
    // pair's height less one of them would miss by the rounding of the sum.
    if (pointsMoved == 0.0)
        return result;
    const double shareMoved = pointsMoved * rate;
    const double upperShare = upperStart + shareMoved;
    const double lowerShare = pairShare - upperShare;
    // Shares beyond a float's range cannot be stored; the pair keeps what it held.
    const auto storable = [](double share, double gigabytes) {
        return gigabytes > 0.0 || std::abs(share) <= double(std::numeric_limits<float>::max());
    };
    if (!storable(upperShare, start.upperGigabytes) || !storable(lowerShare, start.lowerGigabytes))
        return result;
    const auto store = [this](double share, float &percent, double &gigabytes) {
        if (gigabytes > 0.0)
            gigabytes = share * m_driveSize / 100.0;
        else
            percent = float(share);
    };
    store(upperShare, result.upperShare, result.upperGigabytes);
    store(lowerShare, result.lowerShare, result.lowerGigabytes);

    const double upperWants = upperStands + pointsMoved;
    const double lowerWants = lowerStands - pointsMoved;
    const double most = pairHeight - kMinimum;
    double upperHeight;
    if (start.lowerShrunk && !start.upperShrunk)
        upperHeight = pairHeight - std::clamp(lowerWants, double(kMinimum), std::max(double(kMinimum), most));
    else
        upperHeight = std::clamp(upperWants, double(kMinimum), std::max(double(kMinimum), most));
    result.upperHeight = float(upperHeight);
    result.lowerHeight = float(pairHeight) - result.upperHeight;
    result.upperShrunk = !upperFreeSpace && upperWants < kMinimum;
    result.lowerShrunk = !lowerFreeSpace && lowerWants < kMinimum;
    return result;
}
