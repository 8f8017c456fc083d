#include "sizing/VKPartitionSizeController.h"

#include "model/PartitionAmount.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDonorFloorPercent = 1.0;
constexpr double kShrunkTolerance = 0.0005;

// A height worked out from a share stored as NaN or infinite counts as no height at all, so that the
// running totals stay finite and such a pane ends at the minimum like any pane without a share.
float finiteOrZero(float height)
{
    return std::isfinite(height) ? height : 0.0f;
}

// A pane's own height as the records keep it: at least the minimum. Written as "not at least the
// minimum" so that NaN is raised as well; an infinite height is no height a pane can have.
float paneHeightAtLeastMinimum(float height)
{
    const float minimum = PartitionRecord::kMinimumPaneHeight;
    return !(height >= minimum) || !std::isfinite(height) ? minimum : height;
}

bool fitsInFloat(double value)
{
    return std::isfinite(value) && std::abs(value) <= double(std::numeric_limits<float>::max());
}

// Equal but for the rounding of a few float operations (a share worked out from a height, a height
// summed again): about eight units in the last place of a float.
bool equalButForRounding(double a, double b)
{
    constexpr double kRelativeRounding = 1e-6;
    return std::isfinite(a) && std::isfinite(b)
        && std::abs(a - b) <= kRelativeRounding * std::max(std::abs(a), std::abs(b));
}

} // namespace

std::shared_ptr<VKPartitionSizeController> VKPartitionSizeController::create(double driveSize, QObject *parent,
    PartitionListRef initialPartitions, float viewHeight, float dividerHeight, float minHeight)
{
    return std::make_shared<VKPartitionSizeController>(
        driveSize, parent, std::move(initialPartitions), viewHeight, dividerHeight, minHeight);
}

VKPartitionSizeController::VKPartitionSizeController(double driveSize, QObject *parent,
    PartitionListRef initialPartitions, float viewHeight, float dividerHeight, float /*minHeight*/)
    : m_currentPartitionList(initialPartitions ? std::move(initialPartitions) : std::make_shared<PartitionList>())
    , m_parent(parent)
    , m_totalDriveSize(driveSize)
    , m_dividerHeight(dividerHeight)
    , m_viewHeight(viewHeight)
    , m_minViewHeight(PartitionRecord::kMinimumPaneHeight)
    , m_partitionCount(static_cast<int32_t>(m_currentPartitionList->size()))
    , m_drag(driveSize)
{
    setupSizes();
}

float VKPartitionSizeController::availableHeight() const
{
    return m_viewHeight - static_cast<float>(m_partitionCount - 1) * m_dividerHeight;
}

PartitionRecord *VKPartitionSizeController::recordAt(int position) const
{
    const PartitionList &plan = *m_currentPartitionList;
    if (position < 0 || static_cast<size_t>(position) >= plan.size())
        return nullptr;
    return plan[static_cast<size_t>(position)].get();
}

bool VKPartitionSizeController::isResizable(const PartitionRecord &record)
{
    return !record.locked() && record.absoluteSize() == 0.0;
}

void VKPartitionSizeController::setViewHeight(double height)
{
    m_viewHeight = static_cast<float>(height);
}

float VKPartitionSizeController::nominalShare(const PartitionRecord &record) const
{
    // Gigabytes are drawn as the share they take of the nominal disk; a share as it is stored.
    const PartitionAmount amount = PartitionAmount::of(record);
    return amount.inGigabytes() ? static_cast<float>(amount.shareOfDisk(m_totalDriveSize)) : record.percentOfTotal();
}

inline VKPartitionSizeController::PaneSource VKPartitionSizeController::recordSource(size_t position) const
{
    const PartitionList &plan = *m_currentPartitionList;
    const PartitionRecord &record = *plan[position];
    return { nominalShare(record), record.isFreeSpace(), record.locked(),
        plan.size() == 1 && record.partitionViewShrunk() };
}

void VKPartitionSizeController::readPanes(std::vector<PaneSource> &sources) const
{
    sources.clear();
    for (size_t k = 0; k < m_currentPartitionList->size(); ++k)
        sources.push_back(recordSource(k));
}

template <class SourceAt>
void VKPartitionSizeController::layOut(
    const SourceAt &sourceAt, size_t count, float available, std::vector<PaneLayout> &panes) const
{
    panes.clear();
    if (count == 1) {
        panes.push_back({ finiteOrZero(available), sourceAt(0).shrunk });
        return;
    }
    float used = 0.0f;
    bool anyShrunk = false;
    const int last = m_partitionCount - 1;
    for (int position = 0; position < static_cast<int>(count); ++position) {
        const PaneSource source = sourceAt(static_cast<size_t>(position));
        // The last pane takes what the others left, untruncated, so the panes fill the view.
        float height = position != last ? heightFromPercent(source.share, available) : available - used;
        height = finiteOrZero(height);
        bool shrunk = false;
        if (height < m_minViewHeight && !source.freeSpace) {
            shrunk = true;
            anyShrunk = true;
            height = m_minViewHeight;
        }
        // A free-space pane below the minimum counts with its own height, though the record stores 20.
        used += std::trunc(height);
        panes.push_back({ height, shrunk });
    }
    if (anyShrunk)
        shareRoomInProportion(sourceAt, available, panes);
}

template <class SourceAt>
void VKPartitionSizeController::shareRoomInProportion(
    const SourceAt &sourceAt, float available, std::vector<PaneLayout> &panes) const
{
    // The room the panes held at the minimum take comes from every other pane in proportion to its
    // share, so that equal shares are drawn alike; a pane that would come out below the minimum is
    // held there too, and the rest share again.
    const size_t count = panes.size();
    std::vector<bool> &holds = m_holds;
    holds.assign(count, false);
    for (size_t k = 0; k < count; ++k) {
        holds[k] = panes[k].shrunk || panes[k].height < m_minViewHeight;
        if (holds[k])
            panes[k].height = m_minViewHeight;
    }
    const auto held = [&holds](size_t k) { return bool(holds[k]); };
    double room = 0.0;
    double total = 0.0;
    for (size_t round = 0; round < count; ++round) {
        size_t heldCount = 0;
        total = 0.0;
        for (size_t k = 0; k < count; ++k) {
            if (held(k))
                ++heldCount;
            else
                total += static_cast<double>(finiteOrZero(sourceAt(k).share));
        }
        room = static_cast<double>(available) - static_cast<double>(m_minViewHeight) * static_cast<double>(heldCount);
        if (!(total > 0.0) || !(room > 0.0))
            return;
        bool newlyHeld = false;
        for (size_t k = 0; k < count; ++k) {
            if (held(k))
                continue;
            const double height = room * static_cast<double>(sourceAt(k).share) / total;
            panes[k].height = static_cast<float>(height);
            if (height < static_cast<double>(m_minViewHeight)) {
                panes[k].shrunk = !sourceAt(k).freeSpace;
                panes[k].height = m_minViewHeight;
                holds[k] = true;
                newlyHeld = true;
            }
        }
        if (!newlyHeld)
            break;
    }
    // The last pane that shares takes what the float heights of the others leave, so the panes fill
    // the view exactly.
    float others = 0.0f;
    size_t lastSharing = count;
    for (size_t k = 0; k < count; ++k) {
        if (!held(k))
            lastSharing = k;
    }
    for (size_t k = 0; k < count; ++k) {
        if (k != lastSharing)
            others += panes[k].height;
    }
    if (lastSharing < count)
        panes[lastSharing].height = std::max(m_minViewHeight, available - others);
}

void VKPartitionSizeController::setupSizes()
{
    const PartitionList &plan = *m_currentPartitionList;
    if (plan.empty())
        return;
    layOut([this](size_t k) { return recordSource(k); }, plan.size(), availableHeight(), m_layout);
    for (size_t k = 0; k < plan.size() && k < m_layout.size(); ++k) {
        if (plan.size() > 1)
            plan[k]->setPartitionViewShrunk(m_layout[k].shrunk);
        plan[k]->setCurrentViewHeight(m_layout[k].height);
    }
}

float VKPartitionSizeController::viewHeightWithRoomToDrag(float viewHeight) const
{
    const int count = static_cast<int>(m_currentPartitionList->size());
    if (count < 2 || !std::isfinite(viewHeight))
        return viewHeight;
    // Asked several times while a plan opens and on every window resize, each answer some twenty
    // layouts of the whole plan: the last one is kept for as long as what it was worked out from.
    std::vector<PaneSource> &sources = m_roomToDrag.sources;
    readPanes(sources);
    if (m_roomToDrag.known && m_roomToDrag.viewHeight == viewHeight && sources == m_roomToDrag.measured)
        return m_roomToDrag.height;
    m_roomToDrag.measured = sources;
    m_roomToDrag.viewHeight = viewHeight;
    m_roomToDrag.height = searchViewHeightWithRoomToDrag(sources, viewHeight);
    m_roomToDrag.known = true;
    return m_roomToDrag.height;
}

float VKPartitionSizeController::searchViewHeightWithRoomToDrag(
    std::span<const PaneSource> sources, float viewHeight) const
{
    const int count = static_cast<int>(sources.size());
    const float dividers = static_cast<float>(count - 1) * m_dividerHeight;
    // Room enough that a divider moves by a minimum pane height.
    const float enough = 3.0f * m_minViewHeight;
    std::vector<PaneLayout> &panes = m_roomToDrag.panes;
    std::vector<char> &wanted = m_roomToDrag.wanted;
    wanted.assign(static_cast<size_t>(count) - 1, 0);
    const auto lacksRoom = [&](float height, bool onlyWanted) {
        layOut([sources](size_t k) { return sources[k]; }, sources.size(), height - dividers, panes);
        bool lacking = false;
        for (size_t k = 0; k + 1 < panes.size(); ++k) {
            if (sources[k].locked || sources[k + 1].locked || (onlyWanted && !wanted[k]))
                continue;
            const bool short_ = !(panes[k].height + panes[k + 1].height >= enough);
            if (!onlyWanted)
                wanted[k] = !short_;
            lacking = lacking || short_;
        }
        return lacking;
    };
    // Dividers that would not move even at a hundred points a pane (two shares too small to draw
    // at any height a window scrolls) are left as they are.
    const float most = 100.0f * static_cast<float>(count) + dividers;
    if (!(most > viewHeight))
        return viewHeight;
    lacksRoom(most, false);
    if (!lacksRoom(viewHeight, true))
        return viewHeight;
    float lowest = viewHeight;
    float highest = most;
    while (highest - lowest > 1.0f) {
        const float middle = std::floor((lowest + highest) / 2.0f);
        if (middle <= lowest)
            break;
        if (lacksRoom(middle, true))
            lowest = middle;
        else
            highest = middle;
    }
    return highest;
}

float VKPartitionSizeController::heightOfPartitionView(int position) const
{
    const PartitionRecord *record = recordAt(position);
    return record ? record->currentViewHeight() : 0.0f;
}

bool VKPartitionSizeController::partitionShrunk(int position) const
{
    const PartitionRecord *record = recordAt(position);
    return record && record->partitionViewShrunk();
}

float VKPartitionSizeController::viewHeightFromPartitionPercent(float percent) const
{
    return heightFromPercent(percent, availableHeight());
}

float VKPartitionSizeController::heightFromPercent(float percent, float available) const
{
    // The fraction is rounded to float before it scales the height, and the height is cut to whole
    // points; the last pane of setupSizes absorbs what the cuts leave.
    const float fraction = static_cast<float>(static_cast<double>(percent) / m_totalDriveSize);
    const float height = fraction * available;
    return std::trunc(height);
}

double VKPartitionSizeController::partitionSizeFromViewHeight(float height) const
{
    // Not truncated: a dragged pane's share keeps its fraction.
    const float fraction = height / availableHeight();
    return m_totalDriveSize * static_cast<double>(fraction);
}

int VKPartitionSizeController::nextPartitionAfter(int position) const
{
    return position < m_partitionCount - 1 ? position + 1 : 0;
}

int VKPartitionSizeController::nextResizablePartitionAfter(int position) const
{
    // One full turn at most; the given position itself is examined last.
    int candidate = position;
    for (int step = 0; step < m_partitionCount; ++step) {
        candidate = nextPartitionAfter(candidate);
        const PartitionRecord *record = recordAt(candidate);
        if (record && isResizable(*record))
            return candidate;
    }
    return position;
}

bool VKPartitionSizeController::giveToNextResizablePartition(int position, float share)
{
    const int receiver = nextResizablePartitionAfter(position);
    if (receiver == position)
        return false;
    // The whole share goes to that one partition, however large it becomes, as long as a float holds
    // it: an overflow would be stored as infinity and turn every total it enters into one.
    PartitionRecord &record = *recordAt(receiver);
    const float received = record.percentOfTotal() + share;
    if (!std::isfinite(received) && std::isfinite(record.percentOfTotal()) && std::isfinite(share))
        return false;
    record.setPercentOfTotal(received);
    return true;
}

bool VKPartitionSizeController::requestPartitionPercentChangeTo(const PartitionRecordRef &partition, float percent)
{
    const int position = indexOfRecord(*m_currentPartitionList, partition.get());
    // A typed "inf" or "nan" would spread through every share it touches; refused like any impossible move.
    if (position < 0 || !std::isfinite(percent))
        return false;

    const float old = partition->percentOfTotal();
    float reached = old;
    if (percent < old) {
        if (!giveToNextResizablePartition(position, old - percent))
            return false;
        reached = percent;
    } else {
        float need = percent - old;
        int donorPosition = position;
        for (int step = 1; step < m_partitionCount && need > 0.0f; ++step) {
            donorPosition = nextPartitionAfter(donorPosition);
            if (donorPosition == position)
                break;
            PartitionRecord *donor = recordAt(donorPosition);
            if (!donor || !isResizable(*donor))
                continue;
            const float offered = donor->percentOfTotal();
            // A share stored as NaN or infinite has nothing measurable to give.
            if (!std::isfinite(offered) || offered <= kDonorFloorPercent)
                continue;
            if (static_cast<double>(need) + kDonorFloorPercent < static_cast<double>(offered)) {
                donor->setPercentOfTotal(offered - need);
                reached += need;
                need = 0.0f;
            } else {
                // Drained to the floor; the difference is worked in double and stored as float.
                donor->setPercentOfTotal(static_cast<float>(kDonorFloorPercent));
                need = static_cast<float>(
                    static_cast<double>(need) - (static_cast<double>(offered) - kDonorFloorPercent));
                reached = static_cast<float>(
                    static_cast<double>(reached) + (static_cast<double>(offered) - kDonorFloorPercent));
            }
        }
    }

    partition->setPercentOfTotal(reached);
    // Exact on purpose: a growth met only in part keeps what it moved and keeps its absolute size. The
    // size goes before the panes are laid out, which draw a partition sized in gigabytes by its size.
    const bool met = reached == percent;
    if (met)
        partition->setAbsoluteSize(0.0);
    reflectSizeChangesInViews();
    return met;
}

bool VKPartitionSizeController::requestPartitionSizeChangeTo(const PartitionRecordRef &partition, double gigabytes)
{
    const int position = indexOfRecord(*m_currentPartitionList, partition.get());
    // An infinite or NaN size could not be stored with the plan or handed on.
    if (position < 0 || !std::isfinite(gigabytes))
        return false;

    if (partition->absoluteSize() == 0.0) {
        if (!giveToNextResizablePartition(position, partition->percentOfTotal()))
            return false;
        partition->setPercentOfTotal(0.0f);
    }
    partition->setAbsoluteSize(gigabytes);
    // A fixed size has no range: neither a minimum nor a maximum applies.
    partition->setMinimumSize(0.0);
    partition->setMaximumSize(0.0);
    reflectSizeChangesInViews();
    return true;
}

void VKPartitionSizeController::reflectSizeChangesInViews()
{
    const PartitionList &plan = *m_currentPartitionList;
    std::vector<PaneLayout> &panes = m_layout;
    panes.assign(plan.size(), PaneLayout{ m_minViewHeight, false });

    int shrunkCount = 0;
    double unshrunkTotal = 0.0;
    for (size_t k = 0; k < plan.size(); ++k) {
        const PartitionRecord &record = *plan[k];
        const double floor = record.isFreeSpace() ? 0.0 : kDonorFloorPercent;
        // Gigabytes count as the share they take of the nominal disk, as on opening the plan.
        const double percent = nominalShare(record);
        // A share stored as NaN or infinite has no proportion to show: its pane is kept at the minimum and
        // stays out of the total, so the other panes are still laid out from their own shares. A float
        // share is finite exactly when the tolerance sum is (in double), and a NaN fails both comparisons.
        const double tolerated = percent + kShrunkTolerance * percent;
        if (!(tolerated >= floor && tolerated < std::numeric_limits<double>::infinity())) {
            panes[k].shrunk = true;
            ++shrunkCount;
        } else {
            unshrunkTotal += percent;
        }
    }

    const float heightToShare = static_cast<float>(
        static_cast<double>(availableHeight()) - static_cast<double>(m_minViewHeight) * shrunkCount);
    bool raised = false;
    for (size_t k = 0; k < plan.size(); ++k) {
        if (panes[k].shrunk)
            continue;
        // When only free-space panes at 0 percent are left unshrunk the total is 0: each then takes no
        // share, comes out at 0 and is raised to the minimum, instead of dividing by zero.
        const float share = unshrunkTotal > 0.0
            ? static_cast<float>(static_cast<double>(nominalShare(*plan[k])) / unshrunkTotal)
            : 0.0f;
        panes[k].height = finiteOrZero(share * heightToShare);
        raised = raised || panes[k].height < m_minViewHeight;
    }
    // A pane raised to the minimum (not marked shrunk) takes its room from the others in proportion,
    // as on opening the plan, so that equal shares are drawn alike.
    if (raised)
        shareRoomInProportion([this](size_t k) { return recordSource(k); }, availableHeight(), panes);
    for (size_t k = 0; k < plan.size(); ++k) {
        plan[k]->setPartitionViewShrunk(panes[k].shrunk);
        plan[k]->setCurrentViewHeight(panes[k].height);
    }
}

void VKPartitionSizeController::resetHeights(std::span<const float> paneHeights)
{
    const PartitionList &plan = *m_currentPartitionList;
    const size_t count = std::min(paneHeights.size(), plan.size());
    for (size_t i = 0; i < count; ++i) {
        const float height = paneHeightAtLeastMinimum(paneHeights[i]);
        PartitionRecord &record = *plan[i];
        if (record.currentViewHeight() != height)
            record.setCurrentViewHeight(height);
    }
}

bool VKPartitionSizeController::followPanesBesideTheDrag(int divider, std::span<const float> paneHeights) const
{
    const PartitionList &plan = *m_currentPartitionList;
    const size_t count = std::min(paneHeights.size(), plan.size());
    const bool dragged = divider >= 0 && static_cast<size_t>(divider) + 1 < count;
    for (size_t i = 0; i < count; ++i) {
        if (dragged && (i == static_cast<size_t>(divider) || i == static_cast<size_t>(divider) + 1))
            continue;
        // The other panes did not move; their records follow them wherever the layout put them.
        plan[i]->setCurrentViewHeight(paneHeightAtLeastMinimum(paneHeights[i]));
    }
    return dragged;
}

bool VKPartitionSizeController::sharesFollowHeights(const PartitionRecord &upper, const PartitionRecord &lower) const
{
    const auto follows = [this](const PartitionRecord &record) {
        return record.absoluteSize() == 0.0 && !record.partitionViewShrunk()
            && equalButForRounding(record.percentOfTotal(), partitionSizeFromViewHeight(record.currentViewHeight()));
    };
    return follows(upper) && follows(lower);
}

bool VKPartitionSizeController::requestDividerDrag(
    int divider, std::span<const float> paneHeights, int drag, float distance, bool byKeys)
{
    if (!followPanesBesideTheDrag(divider, paneHeights))
        return true;
    // A distance that is no number moves nothing.
    if (!std::isfinite(distance))
        distance = 0.0f;
    const auto position = static_cast<size_t>(divider);
    PartitionRecord &upper = *(*m_currentPartitionList)[position];
    PartitionRecord &lower = *(*m_currentPartitionList)[position + 1];
    const float moved = m_drag.follow(divider, upper, lower, drag, distance, byKeys, sharesFollowHeights(upper, lower));
    if (upper.locked() || lower.locked()) {
        m_drag.start().applyTo(upper, lower);
    } else if (const DividerDrag::Pair *before = m_drag.pairAt(moved)) {
        // Back where it was: as it was, bit for bit.
        before->applyTo(upper, lower);
    } else {
        DividerDrag::Pair pair = m_drag.measuredFromStart(upper.isFreeSpace(), lower.isFreeSpace(), moved);
        // Shares that were those of their heights take the shares of their new heights, in the
        // arithmetic of a single pane's share.
        const double upperSize = partitionSizeFromViewHeight(pair.upperHeight);
        const double lowerSize = partitionSizeFromViewHeight(pair.lowerHeight);
        if (m_drag.sharesFollowHeights() && fitsInFloat(upperSize) && fitsInFloat(lowerSize)) {
            pair.upperShare = static_cast<float>(upperSize);
            pair.lowerShare = static_cast<float>(lowerSize);
        }
        pair.applyTo(upper, lower);
    }
    m_drag.leave(upper, lower);
    return true;
}
