// DiskLayoutAction: the split and delete commands. Each changes the plan around the selected
// partition (PlanEditing says when it may and does the list work), lays it out with a new size
// controller, rebuilds the panes and selects a partition of the new plan. A command that may not act
// does nothing.

#include "action/DiskLayoutAction.h"
#include "model/PlanEditing.h"

namespace {

// The end both commands share: a size controller over the edited plan, laid out for the split view's
// height as the command found it; the panes rebuilt and the split view's frame as it was; record
// `index` selected and the partition-count menu showing the new count.
void showEditedPlan(DiskLayoutAction &action, const QRectF &frame, int32_t index)
{
    deskframe::SplitView &splitView = *action.splitVolumeView;
    action.setPartitionSizeController(VKPartitionSizeController::create(action.maxPartitionSize(), &action,
        action.currentPartitionList(), static_cast<float>(frame.height()), splitView.dividerThickness(),
        VKPartitionSizeController::kMinimumPaneHeight));
    action.updateSplitView(true);
    splitView.setFrame(frame);
    splitView.setNeedsDisplay();
    const PartitionList &plan = *action.currentPartitionList();
    action.partitionSelected(plan[static_cast<size_t>(index)]);
    if (action.volumeSchemeMenu)
        action.volumeSchemeMenu->selectItemAtIndex(static_cast<int>(plan.size()) - 1);
}

} // namespace

void DiskLayoutAction::splitPartition(QWidget *)
{
    if (!splitVolumeView || !m_currentPartitionList)
        return;
    const QRectF frame = splitVolumeView->frame();
    const int32_t index = PlanEditing::positionToSplit(*m_currentPartitionList, m_selectedPartition.get());
    if (index < 0)
        return;
    splitCurrentPartitionList(index);
    showEditedPlan(*this, frame, index);
}

void DiskLayoutAction::deletePartition(QWidget *)
{
    if (!splitVolumeView || !m_currentPartitionList)
        return;
    const QRectF frame = splitVolumeView->frame();
    const int32_t index = PlanEditing::positionToDelete(*m_currentPartitionList, m_selectedPartition.get());
    if (index < 0)
        return;
    const size_t countBefore = m_currentPartitionList->size();
    deleteItemInCurrentPartitionList(index);
    // No neighbour could take the share, so nothing was deleted: nothing else changes either.
    if (m_currentPartitionList->size() == countBefore)
        return;
    showEditedPlan(*this, frame, PlanEditing::positionAfterDelete(*m_currentPartitionList, index));
}

void DiskLayoutAction::splitCurrentPartitionList(int32_t index)
{
    if (!m_currentPartitionList || m_currentPartitionList->empty() || index < 0
        || static_cast<size_t>(index) >= m_currentPartitionList->size())
        return;
    partitionSelected(nullptr);
    setCurrentPartitionList(PlanEditing::splitPartitionList(*m_currentPartitionList, index));
}

void DiskLayoutAction::deleteItemInCurrentPartitionList(int32_t index)
{
    if (!m_currentPartitionList || m_currentPartitionList->empty())
        return;
    PlanEditing::deleteItemInPartitionList(*m_currentPartitionList, index);
}
