// DiskLayoutAction: the limits of a divider drag. No pane next to the divider may become lower than
// 20 points (free space may vanish), and a divider next to a locked partition does not move. All
// sums are floats, in the order the layout defines them.

#include "action/DiskLayoutAction.h"
#include "layout/VKPartitionResizeView.h"

#include <optional>

namespace {

float paneHeight(const deskframe::View *pane)
{
    return static_cast<float>(pane->bounds().height());
}

float minimumPaneHeight(const deskframe::View *pane)
{
    const auto *partitionPane = qobject_cast<const VKPartitionResizeView *>(pane);
    const PartitionRecordRef record = partitionPane ? partitionPane->partition() : nullptr;
    return record && record->isFreeSpace() ? 0.0f : VKPartitionSizeController::kMinimumPaneHeight;
}

// Whether divider i is one the split view and the plan both have; a drag only ever asks for those.
bool isDivider(const QList<deskframe::View *> &panes, const PartitionListRef &plan, int i)
{
    return plan && i >= 0 && i + 1 < panes.size() && static_cast<size_t>(i) + 1 < plan->size();
}

bool isPinned(const PartitionList &plan, int i)
{
    return plan[static_cast<size_t>(i) + 1]->locked() || plan[static_cast<size_t>(i)]->locked();
}

// h_0 + … + h_i, then i × d added.
float presentPosition(const QList<deskframe::View *> &panes, int i, float d)
{
    float heights = 0.0f;
    for (int k = 0; k <= i; ++k)
        heights += paneHeight(panes[k]);
    return heights + static_cast<float>(i) * d;
}

// (h_0 + d) + … + (h_(count−1) + d).
float panesWithDividers(const QList<deskframe::View *> &panes, int count, float d)
{
    float sum = 0.0f;
    for (int k = 0; k < count; ++k)
        sum += paneHeight(panes[k]) + d;
    return sum;
}

// The limit both methods give without looking at pane heights: the proposal itself for a divider that
// the layout does not have, the present position for a pinned one. None when the divider may move.
std::optional<float> fixedLimit(const QList<deskframe::View *> &panes, const PartitionListRef &plan,
    const deskframe::SplitView *layoutSplitView, int i, float proposed)
{
    if (!layoutSplitView || !isDivider(panes, plan, i))
        return proposed;
    if (isPinned(*plan, i))
        return presentPosition(panes, i, layoutSplitView->dividerThickness());
    return std::nullopt;
}

} // namespace

float DiskLayoutAction::splitViewConstrainMinCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMinimum, int dividerIndex)
{
    const QList<deskframe::View *> &panes = splitView->subviews();
    if (const std::optional<float> fixed
        = fixedLimit(panes, m_currentPartitionList, splitVolumeView, dividerIndex, proposedMinimum))
        return *fixed;
    const float d = splitVolumeView->dividerThickness();
    const float m = minimumPaneHeight(panes[dividerIndex]);
    const float top = panesWithDividers(panes, dividerIndex, d);
    if (proposedMinimum - top < m)
        return top + m;
    return proposedMinimum;
}

float DiskLayoutAction::splitViewConstrainMaxCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMaximum, int dividerIndex)
{
    const QList<deskframe::View *> &panes = splitView->subviews();
    if (const std::optional<float> fixed
        = fixedLimit(panes, m_currentPartitionList, splitVolumeView, dividerIndex, proposedMaximum))
        return *fixed;
    const float d = splitVolumeView->dividerThickness();
    const float m = minimumPaneHeight(panes[dividerIndex + 1]);
    const float bottom = panesWithDividers(panes, dividerIndex + 1, d) + paneHeight(panes[dividerIndex + 1]);
    const float limit = bottom - m - d;
    if (proposedMaximum > limit)
        return limit;
    return proposedMaximum;
}
