// PartitionInspector: the handlers of the edits made in its controls, and of the lock and key edits
// the panes report through the layout editor.

#include "action/PartitionInspector.h"

#include "model/PartitionAmount.h"
#include "platform/deskbase/Value.h"

#include <QSignalBlocker>

#include <limits>
#include <optional>

namespace {

// The control that sent the action, or the view's own control of that kind when the sender is another.
template <typename Control> Control *senderOr(QWidget *sender, Control *fallback)
{
    auto *typed = qobject_cast<Control *>(sender);
    return typed ? typed : fallback;
}

// The size a field asks for: a number a partition can have, that is not negative and, for a share,
// within a float's range, for gigabytes below what a disk and the scripts can carry. None for any other
// text, which is refused like a size that cannot move.
std::optional<double> requestedSize(const deskframe::TextField &field, bool percent)
{
    const std::optional<double> value = field.numberValue();
    if (!value || *value < 0.0)
        return std::nullopt;
    if (percent && *value > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    if (!percent && !(*value < PartitionAmount::kGigabytesLimit))
        return std::nullopt;
    return value;
}

} // namespace

void PartitionInspector::formatMenuSelected(QWidget *)
{
    if (const PartitionRecordRef selected = m_layoutEditor.selectedPartition())
        selected->setFileSystem(deskbase::intValue(m_controls.formatMenu->representedObjectOfSelectedItem()));
    m_layoutEditor.splitVolumeView()->adjustSubviews();
    // The relayout repaints only panes that moved; a pane turned into free space or back draws anew.
    m_layoutEditor.scrollVolumeView()->setNeedsDisplay();
    updateUI();
}

void PartitionInspector::lockPartitionChanged(QWidget *sender)
{
    // The split view holds nothing but the panes.
    const bool fromPane = m_layoutEditor.splitVolumeView() && m_layoutEditor.splitVolumeView()->isAncestorOf(sender);
    if (const PartitionRecordRef selected = m_layoutEditor.selectedPartition()) {
        if (fromPane) {
            // The click selected the pane's record first, so the box shows that record's lock.
            const bool lock = m_controls.lockedForEditingButton->state() != 1;
            selected->setLocked(lock);
            const QSignalBlocker blocker(m_controls.lockedForEditingButton);
            m_controls.lockedForEditingButton->setState(lock ? 1 : 0);
        } else {
            selected->setLocked(m_controls.lockedForEditingButton->state() == 1);
        }
    }
    updateUI();
    m_layoutEditor.scrollVolumeView()->setNeedsDisplay();
    // A padlock click or Space in a pane reaches the action without the host, which reports only its
    // controls' edits.
    if (fromPane)
        m_owner.editedInPanes(QStringLiteral("Lock"), QString());
}

void PartitionInspector::dividerMovedByKey(int dividerIndex)
{
    // Each press is a drag step of its own; the presses in a row on one divider are one "Resize".
    m_owner.editedInPanes(QStringLiteral("Resize"), QStringLiteral("divider %1").arg(dividerIndex));
}

void PartitionInspector::dividerDragEnded()
{
    m_owner.editedInPanes(QStringLiteral("Resize"), QString());
}

void PartitionInspector::nameString(QWidget *)
{
}

void PartitionInspector::partitionNameChanged(QWidget *sender)
{
    deskframe::TextField *field = senderOr(sender, m_controls.nameTextField.data());
    if (const PartitionRecordRef selected = m_layoutEditor.selectedPartition()) {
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
            m_layoutEditor.splitVolumeView()->adjustSubviews();
        }
    }
    m_layoutEditor.scrollVolumeView()->setNeedsDisplay();
}

void PartitionInspector::partitionSchemeChanged(QWidget *)
{
    const int position = m_controls.volumeSchemeMenu->indexOfSelectedItem();
    if (position < 0)
        return;
    m_owner.createEqualPartitions(position + 1);
    m_layoutEditor.displaySchemeForPartitions();
    m_layoutEditor.splitVolumeView()->adjustSubviews();
}

void PartitionInspector::partitionSizeChanged(QWidget *)
{
    const int item = m_controls.sizeMenu->indexOfSelectedItem();
    const PartitionRecordRef selected = m_layoutEditor.selectedPartition();
    if (!selected || !m_layoutEditor.partitionSizeController())
        return;
    // The controller takes any number; a text that is none, or a negative one, asks for nothing, and
    // the refresh below shows the old size again.
    const std::optional<double> value = requestedSize(*m_controls.sizeTextField, item == 0);
    // The size the partition has, confirmed as shown (Return or Tab without an edit), is no request: a
    // request would lay the panes out again, and one in gigabytes would clear the bounds.
    const bool asItIs = value
        && (item == 0 ? static_cast<float>(*value) == selected->percentOfTotal() && selected->absoluteSize() == 0.0
                      : *value == selected->absoluteSize() && *value > 0.0);
    if (value && !asItIs) {
        // The answer is not needed: the refresh below shows what the record now holds.
        if (item == 0)
            m_layoutEditor.partitionSizeController()->requestPartitionPercentChangeTo(
                selected, static_cast<float>(*value));
        else
            m_layoutEditor.partitionSizeController()->requestPartitionSizeChangeTo(selected, *value);
    }
    updateUI();
    m_layoutEditor.updateSplitView(false);
    m_layoutEditor.partitionSelected(selected);
}

void PartitionInspector::sizeMenuChanged(QWidget *)
{
    const int item = m_controls.sizeMenu->indexOfSelectedItem();
    if (const PartitionRecordRef selected = m_layoutEditor.selectedPartition();
        selected && m_layoutEditor.partitionSizeController()) {
        // The number shown in the old unit is asked for in the new one, unconverted; a text that is
        // none, or a negative number, is refused like a size that cannot move.
        const std::optional<double> value = requestedSize(*m_controls.sizeTextField, item == 0);
        const bool accepted = value
            && (item == 0 ? m_layoutEditor.partitionSizeController()->requestPartitionPercentChangeTo(
                    selected, static_cast<float>(*value))
                          : m_layoutEditor.partitionSizeController()->requestPartitionSizeChangeTo(selected, *value));
        if (accepted) {
            m_layoutEditor.updateSplitView(false);
        } else {
            const QSignalBlocker blocker(m_controls.sizeMenu);
            m_controls.sizeMenu->selectItemAtIndex(item + 1 > 1 ? 0 : item + 1);
        }
    }
    updateSizeUIForEnabledState(true);
    updatePlanSummary();
    updateAccessibleTexts();
}

void PartitionInspector::minimumSizeChanged(QWidget *sender)
{
    boundChanged(m_minimumBound, sender);
}

void PartitionInspector::minimumSizeChecked(QWidget *)
{
    boundChecked(m_minimumBound);
}

void PartitionInspector::maximumSizeChanged(QWidget *sender)
{
    boundChanged(m_maximumBound, sender);
}

void PartitionInspector::maximumSizeChecked(QWidget *)
{
    boundChecked(m_maximumBound);
}

void PartitionInspector::boundChanged(const SizeBoundControls &bound, QWidget *sender)
{
    const PartitionRecordRef selected = m_layoutEditor.selectedPartition();
    if (!selected)
        return;
    deskframe::TextField *field = senderOr(sender, bound.field());
    if (!bound.take(*field, requestedSize(*field, false), *selected))
        return;
    // The pane shows the bound under its size, and the total what the maximum sizes leave.
    m_layoutEditor.scrollVolumeView()->setNeedsDisplay();
    updatePlanSummary();
}

void PartitionInspector::boundChecked(const SizeBoundControls &bound)
{
    if (const PartitionRecordRef selected = m_layoutEditor.selectedPartition(); selected && bound.takeBox(*selected)) {
        m_layoutEditor.scrollVolumeView()->setNeedsDisplay();
        updatePlanSummary();
    }
    bound.updateForEnabledState(true);
    updateAccessibleTexts();
}

void PartitionInspector::typeMenuSelected(QWidget *)
{
    if (const PartitionRecordRef selected = m_layoutEditor.selectedPartition())
        selected->setPartitionType(m_controls.typeMenu->representedObjectOfSelectedItem().toString());
    // The pane names a role other than Automatic.
    m_layoutEditor.scrollVolumeView()->setNeedsDisplay();
    updateUI();
}

void PartitionInspector::specificTargetChecked(QWidget *sender)
{
    const auto *box = qobject_cast<deskframe::CheckBox *>(sender);
    m_controls.targetVolumeField->setEnabled(box && box->state() == 1);
    updateAccessibleTexts();
}
