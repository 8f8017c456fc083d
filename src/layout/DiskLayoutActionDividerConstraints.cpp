// DiskLayoutAction: the limits of a divider drag, worked out by DividerLimits from the split view's
// panes and the plan as they are at the call.

#include "action/DiskLayoutAction.h"
#include "layout/DividerLimits.h"
#include "layout/VKPartitionResizeView.h"

namespace {

bool showsFreeSpace(const deskframe::View *pane)
{
    const auto *partitionPane = qobject_cast<const VKPartitionResizeView *>(pane);
    const PartitionRecordRef record = partitionPane ? partitionPane->partition() : nullptr;
    return record && record->isFreeSpace();
}

DividerLimits::Layout dividerLayout(
    const QList<deskframe::View *> &panes, const PartitionList &plan, float dividerThickness)
{
    DividerLimits::Layout layout;
    layout.paneHeights.reserve(static_cast<size_t>(panes.size()));
    layout.paneShowsFreeSpace.reserve(static_cast<size_t>(panes.size()));
    for (const deskframe::View *pane : panes) {
        layout.paneHeights.push_back(static_cast<float>(pane->bounds().height()));
        layout.paneShowsFreeSpace.push_back(showsFreeSpace(pane));
    }
    layout.partitionLocked.reserve(plan.size());
    for (const PartitionRecordRef &record : plan)
        layout.partitionLocked.push_back(record->locked());
    layout.dividerThickness = dividerThickness;
    return layout;
}

} // namespace

float DiskLayoutAction::splitViewConstrainMinCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMinimum, int dividerIndex)
{
    if (!splitVolumeView || !m_currentPartitionList)
        return proposedMinimum;
    return DividerLimits::lowestPosition(
        dividerLayout(splitView->subviews(), *m_currentPartitionList, splitVolumeView->dividerThickness()),
        dividerIndex, proposedMinimum);
}

float DiskLayoutAction::splitViewConstrainMaxCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMaximum, int dividerIndex)
{
    if (!splitVolumeView || !m_currentPartitionList)
        return proposedMaximum;
    return DividerLimits::highestPosition(
        dividerLayout(splitView->subviews(), *m_currentPartitionList, splitVolumeView->dividerThickness()),
        dividerIndex, proposedMaximum);
}
