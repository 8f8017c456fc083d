// DiskLayoutAction: the split and delete commands. Each changes the plan around the selected
// partition (PlanEditing says when it may and does the list work), lays it out with a new size
// controller, rebuilds the panes and selects a partition of the new plan. A command that may not act
// does nothing.

#include "action/DiskLayoutAction.h"
#include "model/PlanEditing.h"

void DiskLayoutAction::splitPartition(QWidget *)
{
    if (!m_layoutEditor.splitVolumeView() || !currentPartitionList())
        return;
    const QRectF frame = m_layoutEditor.splitVolumeView()->frame();
    const int32_t index = PlanEditing::positionToSplit(*currentPartitionList(), selectedPartition().get());
    if (index < 0)
        return;
    splitCurrentPartitionList(index);
    showEditedPlan(frame, index);
}

void DiskLayoutAction::deletePartition(QWidget *)
{
    if (!m_layoutEditor.splitVolumeView() || !currentPartitionList())
        return;
    const QRectF frame = m_layoutEditor.splitVolumeView()->frame();
    const int32_t index = PlanEditing::positionToDelete(*currentPartitionList(), selectedPartition().get());
    if (index < 0)
        return;
    const size_t countBefore = currentPartitionList()->size();
    deleteItemInCurrentPartitionList(index);
    // No neighbour could take the share, so nothing was deleted: nothing else changes either.
    if (currentPartitionList()->size() == countBefore)
        return;
    showEditedPlan(frame, PlanEditing::positionAfterDelete(*currentPartitionList(), index));
}

void DiskLayoutAction::splitCurrentPartitionList(int32_t index)
{
    if (!currentPartitionList() || currentPartitionList()->empty() || index < 0
        || static_cast<size_t>(index) >= currentPartitionList()->size())
        return;
    partitionSelected(nullptr);
    setCurrentPartitionList(PlanEditing::splitPartitionList(*currentPartitionList(), index));
}

void DiskLayoutAction::deleteItemInCurrentPartitionList(int32_t index)
{
    if (!currentPartitionList() || currentPartitionList()->empty())
        return;
    PlanEditing::deleteItemInPartitionList(*currentPartitionList(), index);
}

void DiskLayoutAction::showEditedPlan(const QRectF &frame, int32_t index)
{
    m_layoutEditor.showEditedPlan(frame, index);
    m_inspector.showPartitionCount();
}
