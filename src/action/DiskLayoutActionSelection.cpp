#include "action/DiskLayoutAction.h"

#include <QGuiApplication>

int DiskLayoutAction::indexOfSelectedPartition() const
{
    if (!m_currentPartitionList || !m_selectedPartition)
        return -1;
    return indexOfRecord(*m_currentPartitionList, m_selectedPartition.get());
}

void DiskLayoutAction::partitionSelected(const PartitionRecordRef &partition)
{
    // A copy: the argument may be the selection itself, which the walk below replaces.
    const PartitionRecordRef record = partition;
    if (!record)
        setSelectedPartition(nullptr);
    if (m_currentPartitionList) {
        for (const PartitionRecordRef &candidate : *m_currentPartitionList) {
            if (candidate == record) {
                candidate->setSelected(true);
                setSelectedPartition(record);
            } else {
                candidate->setSelected(false);
            }
        }
    }

    buildFormatMenu(record);
    setUIToPartition(record);
    updateUI();
    splitVolumeView->adjustSubviews();
    // The panes draw their selection from the records; a relayout alone need not repaint them.
    for (deskframe::View *pane : splitVolumeView->subviews())
        pane->setNeedsDisplay();
}

void DiskLayoutAction::selectNextPartition()
{
    const size_t count = m_currentPartitionList ? m_currentPartitionList->size() : 0;
    if (count <= 1)
        return;
    const int index = indexOfSelectedPartition();
    // With none selected (-1) this selects the first record, as at the end of the plan.
    if (index + 1 < static_cast<int>(count))
        partitionSelected((*m_currentPartitionList)[static_cast<size_t>(index + 1)]);
    else
        partitionSelected(m_currentPartitionList->front());
}

void DiskLayoutAction::selectPrevPartition()
{
    const size_t count = m_currentPartitionList ? m_currentPartitionList->size() : 0;
    if (count <= 1)
        return;
    const int index = indexOfSelectedPartition();
    // With none selected the selection comes in from the end, as from before the first record.
    if (index <= 0)
        partitionSelected(m_currentPartitionList->back());
    else
        partitionSelected((*m_currentPartitionList)[static_cast<size_t>(index - 1)]);
}

QWidget *DiskLayoutAction::tabKeyHit()
{
    // The modifiers of the key event being handled: Shift-Tab (back-tab) carries Shift.
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
        selectPrevPartition();
    else
        selectNextPartition();
    return sizeTextField;
}

void DiskLayoutAction::dividerMovedByKey(int dividerIndex)
{
    // Each press is a drag step of its own; the presses in a row on one divider are one "Resize".
    emit userEditedAs(QStringLiteral("Resize"), QStringLiteral("divider %1").arg(dividerIndex));
}

PartitionRecordRef DiskLayoutAction::partitionAfterSelected(bool wrap) const
{
    const size_t count = m_currentPartitionList ? m_currentPartitionList->size() : 0;
    const int index = indexOfSelectedPartition();
    if (index < 0 || count == 0)
        return nullptr;
    if (static_cast<size_t>(index) + 1 < count)
        return (*m_currentPartitionList)[static_cast<size_t>(index) + 1];
    return wrap ? m_currentPartitionList->front() : nullptr;
}

PartitionRecordRef DiskLayoutAction::partitionBeforeSelected(bool wrap) const
{
    const size_t count = m_currentPartitionList ? m_currentPartitionList->size() : 0;
    const int index = indexOfSelectedPartition();
    if (index < 0 || count == 0)
        return nullptr;
    if (index > 0)
        return (*m_currentPartitionList)[static_cast<size_t>(index) - 1];
    return wrap ? m_currentPartitionList->back() : nullptr;
}
