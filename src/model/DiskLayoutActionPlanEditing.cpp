// DiskLayoutAction: the split and delete commands. Each changes the plan around the selected
// partition, lays it out with a new size controller, rebuilds the panes and selects a partition of
// the new plan. A command that may not act does nothing.

#include "action/DiskLayoutAction.h"
#include "model/PlanEditing.h"

namespace {

constexpr size_t kMostPartitionsBeforeSplit = 15;

// A size controller over the edited plan, laid out for the split view's height as the command found it.
void renewSizeController(DiskLayoutAction &action, float viewHeight)
{
    action.setPartitionSizeController(
        VKPartitionSizeController::create(action.maxPartitionSize(), &action, action.currentPartitionList(), viewHeight,
            action.splitVolumeView->dividerThickness(), VKPartitionSizeController::kMinimumPaneHeight));
}

} // namespace

void DiskLayoutAction::splitPartition(QWidget *)
{
    if (!splitVolumeView || !m_currentPartitionList)
        return;
    const QRectF frame = splitVolumeView->frame();
    if (m_currentPartitionList->size() > kMostPartitionsBeforeSplit)
        return;
    const PartitionRecordRef selected = m_selectedPartition;
    if (!selected || selected->isFreeSpace() || selected->locked())
        return;
    const int index = indexOfRecord(*m_currentPartitionList, selected.get());
    if (index < 0)
        return;
    splitCurrentPartitionList(index);
    renewSizeController(*this, static_cast<float>(frame.height()));
    updateSplitView(true);
    splitVolumeView->setFrame(frame);
    splitVolumeView->setNeedsDisplay();
    partitionSelected((*m_currentPartitionList)[static_cast<size_t>(index)]);
    if (volumeSchemeMenu)
        volumeSchemeMenu->selectItemAtIndex(static_cast<int>(m_currentPartitionList->size()) - 1);
}

void DiskLayoutAction::deletePartition(QWidget *)
{
    if (!splitVolumeView || !m_currentPartitionList)
        return;
    const QRectF frame = splitVolumeView->frame();
    const PartitionRecordRef selected = m_selectedPartition;
    if (!selected || selected->locked())
        return;
    if (m_currentPartitionList->size() <= 1)
        return;
    int index = indexOfRecord(*m_currentPartitionList, selected.get());
    if (index < 0)
        return;
    const size_t countBefore = m_currentPartitionList->size();
    deleteItemInCurrentPartitionList(index);
    // No neighbour could take the share, so nothing was deleted: nothing else changes either.
    if (m_currentPartitionList->size() == countBefore)
        return;
    renewSizeController(*this, static_cast<float>(frame.height()));
    updateSplitView(true);
    splitVolumeView->setFrame(frame);
    splitVolumeView->setNeedsDisplay();
    if (static_cast<size_t>(index) >= m_currentPartitionList->size())
        index -= 1;
    partitionSelected((*m_currentPartitionList)[static_cast<size_t>(index)]);
    if (volumeSchemeMenu)
        volumeSchemeMenu->selectItemAtIndex(static_cast<int>(m_currentPartitionList->size()) - 1);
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
