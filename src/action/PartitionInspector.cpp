#include "action/PartitionInspector.h"

#include "model/PartitionAmount.h"
#include "model/PartitionRole.h"
#include "platform/deskbase/Format.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

// Positions in the size menu, so they must match the order of its items.
constexpr int kPercentItem = 0;
constexpr int kGigabyteItem = 1;

deskframe::ControlTextColor textColorFor(bool enabled)
{
    return enabled ? deskframe::ControlTextColor::Control : deskframe::ControlTextColor::Disabled;
}

} // namespace

PartitionInspector::PartitionInspector(Owner &owner, LayoutEditor &layoutEditor)
    : m_owner(owner)
    , m_layoutEditor(layoutEditor)
{
}

QString PartitionInspector::localizedString(const QString &key) const
{
    return m_owner.localizedString(key);
}

size_t PartitionInspector::partitionCount() const
{
    return m_layoutEditor.currentPartitionList() ? m_layoutEditor.currentPartitionList()->size() : 0;
}

void PartitionInspector::buildPartitionsMenu()
{
    const QString onePartition = localizedString(QStringLiteral("onePartition"));
    const QString nPartitionsFormat = localizedString(QStringLiteral("nPartitionsFormat"));

    const QSignalBlocker blocker(m_controls.volumeSchemeMenu);
    m_controls.volumeSchemeMenu->removeAllItems();
    m_controls.volumeSchemeMenu->addItemWithTitle(onePartition);
    for (int count = 2; count <= kLargestMenuCount; ++count)
        m_controls.volumeSchemeMenu->addItemWithTitle(deskbase::formatWithInteger(nPartitionsFormat, count));
}

void PartitionInspector::buildFormatMenu(const PartitionRecordRef &partition)
{
    // No record matches no item, so the first one is chosen.
    const bool hasRecord = partition != nullptr;
    const int32_t code = hasRecord ? partition->fileSystem() : 0;

    const QSignalBlocker blocker(m_controls.formatMenu);
    m_controls.formatMenu->removeAllItems();
    bool chosen = false;
    for (const FileSystemCode::Entry &entry : FileSystemCode::table()) {
        const QString title = localizedString(QString::fromLatin1(entry.stringKey));
        m_controls.formatMenu->addItemWithTitle(title);
        m_controls.formatMenu->setRepresentedObjectAtIndex(
            m_controls.formatMenu->indexOfItemWithTitle(title), QVariant::fromValue<int>(entry.code));
        if (hasRecord && code == entry.code) {
            m_controls.formatMenu->selectItemWithTitle(title);
            chosen = true;
        }
    }
    if (!chosen)
        m_controls.formatMenu->selectItemAtIndex(0);
}

void PartitionInspector::buildTypeMenu(const PartitionRecordRef &partition)
{
    const QString role = partition ? partition->partitionType() : QString();
    const QSignalBlocker blocker(m_controls.typeMenu);
    m_controls.typeMenu->removeAllItems();
    int chosen = -1;
    for (const PartitionRole::Entry &entry : PartitionRole::table()) {
        m_controls.typeMenu->addItemWithTitle(localizedString(QString::fromLatin1(entry.stringKey)));
        const int index = m_controls.typeMenu->numberOfItems() - 1;
        m_controls.typeMenu->setRepresentedObjectAtIndex(index, QString::fromLatin1(entry.shortName));
        if (role == QLatin1String(entry.shortName))
            chosen = index;
    }
    if (chosen < 0) {
        m_controls.typeMenu->addItemWithTitle(role);
        chosen = m_controls.typeMenu->numberOfItems() - 1;
        m_controls.typeMenu->setRepresentedObjectAtIndex(chosen, role);
    }
    m_controls.typeMenu->selectItemAtIndex(chosen);
}

void PartitionInspector::setUIToPartition(const PartitionRecordRef &partition)
{
    // With none the unit stays: a split selects a record of the new plan right after.
    if (!partition)
        return;
    const QSignalBlocker blocker(m_controls.sizeMenu);
    // A partition sized in gigabytes is that size, whatever share it also holds.
    const bool inGigabytes = partition->percentOfTotal() == 0.0f || PartitionAmount::of(*partition).inGigabytes();
    m_controls.sizeMenu->selectItemAtIndex(inGigabytes ? kGigabyteItem : kPercentItem);
}

void PartitionInspector::showPartitionCount()
{
    // Split and delete work on a plan shown without the menu too.
    if (!m_controls.volumeSchemeMenu)
        return;
    // The menu has no item beyond the largest count: a longer stored plan shows the last one.
    const QSignalBlocker blocker(m_controls.volumeSchemeMenu);
    m_controls.volumeSchemeMenu->selectItemAtIndex(std::min(static_cast<int>(partitionCount()), kLargestMenuCount) - 1);
}

void PartitionInspector::showOpenedView(bool targetSpecified)
{
    updateSizeUIForEnabledState(m_controls.sizeMenu->isEnabled());
    m_controls.firstSlotWarningText->setHidden(true);
    m_controls.ppcWarningText->setHidden(true);
    m_controls.targetVolumeField->setEnabled(targetSpecified);
    updateAccessibleTexts();
}

void PartitionInspector::showSelectedPartition(const PartitionRecordRef &partition)
{
    buildFormatMenu(partition);
    buildTypeMenu(partition);
    setUIToPartition(partition);
    updateUI();
}

void PartitionInspector::updateUI()
{
    const PartitionRecordRef selected = m_layoutEditor.selectedPartition();
    if (!selected)
        return;

    const bool editable = !selected->locked();
    const size_t count = partitionCount();
    // Each button is set once, to its final state: a button switched on and off again repaints on
    // every step of a divider drag.
    bool canDelete = editable;
    if (editable) {
        // Delete needs a neighbour to take the share; neighbours never wrap around the plan.
        const PartitionRecordRef before = m_layoutEditor.partitionBeforeSelected(false);
        const PartitionRecordRef after = m_layoutEditor.partitionAfterSelected(false);
        const bool onlyOne = count <= 1;
        const bool noFreeNeighbour = (!before && after && after->locked()) || (before && before->locked() && !after)
            || (before && before->locked() && after && after->locked());
        canDelete = !onlyOne && !noFreeNeighbour;
    }
    m_controls.deleteButton->setEnabled(canDelete);
    // A split of free space or of a full plan would do nothing: the button says so rather than ignore the click.
    m_controls.splitButton->setEnabled(
        editable && !selected->isFreeSpace() && count < static_cast<size_t>(kLargestMenuCount));
    m_controls.nameTextField->setEnabled(editable);
    m_controls.formatMenu->setEnabled(editable);
    // Free space is no partition, so it has no type.
    m_controls.typeMenu->setEnabled(editable && !selected->isFreeSpace());
    updateSizeUIForEnabledState(editable);

    {
        const QSignalBlocker blocker(m_controls.nameTextField);
        m_controls.nameTextField->setStringValue(
            selected->isFreeSpace() ? localizedString(selected->volumeName()) : selected->volumeName());
    }
    {
        const QSignalBlocker blocker(m_controls.lockedForEditingButton);
        m_controls.lockedForEditingButton->setState(selected->locked() ? 1 : 0);
    }
    updateWarningTextFields();
    updatePlanSummary();
    // A drag changes no refusal and no count: the texts are refreshed when it ends.
    if (!m_layoutEditor.splitVolumeView() || !m_layoutEditor.splitVolumeView()->inLiveResize())
        updateAccessibleTexts();
}

void PartitionInspector::updateSizeUIForEnabledState(bool enabled)
{
    const int item = m_controls.sizeMenu->indexOfSelectedItem();
    // The minimum and maximum sizes apply only to an editable partition shown in percent.
    const bool boundsEnabled = enabled && item == kPercentItem;

    m_controls.sizeMenu->setEnabled(enabled);
    m_controls.sizeTextField->setEnabled(enabled);
    m_controls.sizeUnitText->setTextColor(textColorFor(enabled));
    // The refill first: the minimum-size field follows the box as it shows the selected partition.
    updateVolumeSizeFieldsForItem(item);
    updateMinimumSizeUIForEnabledState(boundsEnabled);
    updateMaximumSizeUIForEnabledState(boundsEnabled);
}

void PartitionInspector::updateMinimumSizeUIForEnabledState(bool enabled)
{
    m_minimumBound.updateForEnabledState(enabled);
}

void PartitionInspector::updateMaximumSizeUIForEnabledState(bool enabled)
{
    m_maximumBound.updateForEnabledState(enabled);
}

void PartitionInspector::updateVolumeSizeFieldsForItem(int item)
{
    m_controls.sizeUnitText->setStringValue(
        localizedString(item == kPercentItem ? QStringLiteral("sizePercent") : QStringLiteral("sizeGB")));

    const PartitionRecordRef selected = m_layoutEditor.selectedPartition();
    if (!selected)
        return;

    {
        const QSignalBlocker sizeBlocker(m_controls.sizeTextField);
        if (item == kPercentItem)
            m_controls.sizeTextField->setFloatValue(selected->percentOfTotal());
        else
            m_controls.sizeTextField->setDoubleValue(selected->absoluteSize());
    }
    m_minimumBound.show(*selected);
    m_maximumBound.show(*selected);
}

void PartitionInspector::updatePlanSummary()
{
    static const PartitionList none;
    const PartitionList &plan = m_layoutEditor.currentPartitionList() ? *m_layoutEditor.currentPartitionList() : none;
    m_planSummary.show(plan, m_layoutEditor, m_controls.planTotalLabel, m_controls.fileSystemLegend);
}

void PartitionInspector::updateWarningTextFields()
{
    const size_t count = partitionCount();
    bool showFirstSlot = false;
    bool showFat = false;
    if (count > 1) {
        for (size_t i = 0; i < count; ++i) {
            if ((*m_layoutEditor.currentPartitionList())[i]->fileSystem() != FileSystemCode::MSDOS)
                continue;
            showFat = true;
            if (i == 0 || (i == 1 && count > 2))
                showFirstSlot = true;
        }
    }
    m_controls.firstSlotWarningText->setHidden(!showFirstSlot);
    m_controls.ppcWarningText->setHidden(!showFat);
}
