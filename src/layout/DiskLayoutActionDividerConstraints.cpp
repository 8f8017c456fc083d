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

// Fills `layout` in place, so that a drag step reuses its storage.
void readLayout(DividerLimits::Layout &layout, const QList<deskframe::View *> &panes, const PartitionList &plan,
    float dividerThickness)
{
    layout.paneHeights.clear();
    layout.paneShowsFreeSpace.clear();
    for (const deskframe::View *pane : panes) {
        layout.paneHeights.push_back(static_cast<float>(pane->bounds().height()));
        layout.paneShowsFreeSpace.push_back(showsFreeSpace(pane));
    }
    layout.partitionLocked.clear();
    for (const PartitionRecordRef &record : plan)
        layout.partitionLocked.push_back(record->locked());
    layout.dividerThickness = dividerThickness;
}

} // namespace

float DiskLayoutAction::splitViewConstrainMinCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMinimum, int dividerIndex)
{
    if (!splitVolumeView || !m_currentPartitionList)
        return proposedMinimum;
    readLayout(m_dividerLayout, splitView->subviews(), *m_currentPartitionList, splitVolumeView->dividerThickness());
    return DividerLimits::lowestPosition(m_dividerLayout, dividerIndex, proposedMinimum);
}

float DiskLayoutAction::splitViewConstrainMaxCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMaximum, int dividerIndex)
{
    if (!splitVolumeView || !m_currentPartitionList)
        return proposedMaximum;
    readLayout(m_dividerLayout, splitView->subviews(), *m_currentPartitionList, splitVolumeView->dividerThickness());
    return DividerLimits::highestPosition(m_dividerLayout, dividerIndex, proposedMaximum);
}

QString DiskLayoutAction::splitViewRefusalForDivider(deskframe::SplitView *splitView, int dividerIndex)
{
    if (!splitView || !m_currentPartitionList || dividerIndex < 0 || dividerIndex + 1 >= splitView->subviews().size()
        || static_cast<size_t>(dividerIndex) + 1 >= m_currentPartitionList->size())
        return QString();
    // A locked partition pins the divider; otherwise the limits leave it no room.
    for (const size_t k : { static_cast<size_t>(dividerIndex), static_cast<size_t>(dividerIndex) + 1 }) {
        const PartitionRecord &record = *(*m_currentPartitionList)[k];
        if (record.locked())
            return lockedReason(record);
    }
    return localizedString(QStringLiteral("dividerAtMinimum"));
}
