#include "action/DiskLayoutAction.h"

#include "layout/VKPartitionResizeView.h"
#include "platform/deskbase/Value.h"

#include <QSignalBlocker>

namespace {

// The control that sent the action, or the view's own control of that kind when the sender is another.
template <typename Control> Control *senderOr(QWidget *sender, Control *fallback)
{
    auto *typed = qobject_cast<Control *>(sender);
    return typed ? typed : fallback;
}

} // namespace

void DiskLayoutAction::formatMenuSelected(QWidget *)
{
    if (const PartitionRecordRef selected = m_selectedPartition)
        selected->setFileSystem(deskbase::intValue(formatMenu->representedObjectOfSelectedItem()));
    splitVolumeView->adjustSubviews();
    // The relayout repaints only panes that moved; a pane turned into free space or back draws anew.
    scrollVolumeView->setNeedsDisplay();
    updateUI();
}

void DiskLayoutAction::lockPartitionChanged(QWidget *sender)
{
    const bool fromPane = qobject_cast<VKPartitionResizeView *>(sender) != nullptr;
    if (const PartitionRecordRef selected = m_selectedPartition) {
        if (fromPane) {
            // The click selected the pane's record first, so the box shows that record's lock.
            const bool lock = lockedForEditingButton->state() != 1;
            selected->setLocked(lock);
            const QSignalBlocker blocker(lockedForEditingButton);
            lockedForEditingButton->setState(lock ? 1 : 0);
        } else {
            selected->setLocked(lockedForEditingButton->state() == 1);
        }
    }
    updateUI();
    scrollVolumeView->setNeedsDisplay();
    // A padlock click reaches the action without the host, which reports only its controls' edits.
    if (fromPane)
        emit userEdited();
}

void DiskLayoutAction::nameString(QWidget *)
{
}

void DiskLayoutAction::partitionNameChanged(QWidget *sender)
{
    deskframe::TextField *field = senderOr(sender, nameTextField.data());
    if (const PartitionRecordRef selected = m_selectedPartition) {
        const QSignalBlocker blocker(field);
        if (selected->isFreeSpace()) {
            // Free space has no name of its own.
            field->setStringValue(localizedString(QStringLiteral("freeSpace")));
        } else {
            QString name = field->stringValue();
            if (name.isEmpty()) {
                name = selected->fileSystem() == FileSystemCode::MSDOS ? QStringLiteral("UNTITLED")
                                                                       : localizedString(QStringLiteral("untitled"));
                field->setStringValue(name);
            }
            selected->setProposedName(name);
            splitVolumeView->adjustSubviews();
        }
    }
    scrollVolumeView->setNeedsDisplay();
}

void DiskLayoutAction::partitionSchemeChanged(QWidget *)
{
    const int position = volumeSchemeMenu->indexOfSelectedItem();
    if (position < 0)
        return;
    createEqualPartitions(position + 1);
    displaySchemeForPartitions();
    splitVolumeView->adjustSubviews();
}

void DiskLayoutAction::partitionSizeChanged(QWidget *)
{
    const int item = sizeMenu->indexOfSelectedItem();
    const PartitionRecordRef selected = m_selectedPartition;
    if (!selected || !m_partitionSizeController)
        return;
    const double value = sizeTextField->doubleValue();
    // The controller takes any number, and a negative one would leave a partition below nothing.
    if (value >= 0.0) {
        // The answer is not needed: the refresh below shows what the record now holds.
        if (item == 0)
            m_partitionSizeController->requestPartitionPercentChangeTo(selected, static_cast<float>(value));
        else
            m_partitionSizeController->requestPartitionSizeChangeTo(selected, value);
    }
    updateUI();
    updateSplitView(false);
    partitionSelected(selected);
}

void DiskLayoutAction::sizeMenuChanged(QWidget *)
{
    const int item = sizeMenu->indexOfSelectedItem();
    if (const PartitionRecordRef selected = m_selectedPartition; selected && m_partitionSizeController) {
        // The number shown in the old unit is asked for in the new one, unconverted; a negative one
        // is refused like a size that cannot move.
        const bool accepted = sizeTextField->doubleValue() >= 0.0
            && (item == 0
                    ? m_partitionSizeController->requestPartitionPercentChangeTo(selected, sizeTextField->floatValue())
                    : m_partitionSizeController->requestPartitionSizeChangeTo(selected, sizeTextField->doubleValue()));
        if (accepted) {
            updateSplitView(false);
        } else {
            const QSignalBlocker blocker(sizeMenu);
            sizeMenu->selectItemAtIndex(item + 1 > 1 ? 0 : item + 1);
        }
    }
    updateSizeUIForEnabledState(true);
}

void DiskLayoutAction::minimumSizeChanged(QWidget *sender)
{
    const PartitionRecordRef selected = m_selectedPartition;
    if (!selected)
        return;
    deskframe::TextField *field = senderOr(sender, minimumSizeField.data());
    const double minimum = field->doubleValue();
    if (minimum < 0.0) {
        // No partition has a negative size: the field goes back to the minimum the record keeps.
        const QSignalBlocker blocker(field);
        field->setDoubleValue(selected->minimumSize());
        return;
    }
    selected->setMinimumSize(minimum);
}

void DiskLayoutAction::minimumSizeChecked(QWidget *)
{
    updateMinimumSizeUIForEnabledState(true);
}

void DiskLayoutAction::specificTargetChecked(QWidget *sender)
{
    const auto *box = qobject_cast<deskframe::CheckBox *>(sender);
    targetVolumeField->setEnabled(box && box->state() == 1);
}
