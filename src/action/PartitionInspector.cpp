#include "action/PartitionInspector.h"

#include "action/DiskLayoutAction.h"

#include "model/PartitionAmount.h"
#include "model/PartitionRole.h"
#include "platform/deskbase/Format.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kPercentItem = 0;
constexpr int kGigabyteItem = 1;

deskframe::ControlTextColor textColorFor(bool enabled)
{
    return enabled ? deskframe::ControlTextColor::Control : deskframe::ControlTextColor::Disabled;
}

} // namespace

const PartitionInspector::SizeBound PartitionInspector::kMinimumBound{ &PartitionInspector::minimumSizeButton,
    &PartitionInspector::minimumSizeField, &PartitionInspector::minimumSizeUnits, &PartitionRecord::minimumSize,
    &PartitionRecord::setMinimumSize };
const PartitionInspector::SizeBound PartitionInspector::kMaximumBound{ &PartitionInspector::maximumSizeButton,
    &PartitionInspector::maximumSizeField, &PartitionInspector::maximumSizeUnits, &PartitionRecord::maximumSize,
    &PartitionRecord::setMaximumSize };

PartitionInspector::PartitionInspector(DiskLayoutAction &action, LayoutEditor &layoutEditor)
    : m_action(action)
    , m_layoutEditor(layoutEditor)
{
}

QString PartitionInspector::localizedString(const QString &key) const
{
    return m_action.localizedString(key);
}

size_t PartitionInspector::partitionCount() const
{
    return m_layoutEditor.currentPartitionList() ? m_layoutEditor.currentPartitionList()->size() : 0;
}

void PartitionInspector::buildPartitionsMenu()
{
    const QString onePartition = localizedString(QStringLiteral("onePartition"));
    const QString nPartitionsFormat = localizedString(QStringLiteral("nPartitionsFormat"));

    const QSignalBlocker blocker(volumeSchemeMenu);
    volumeSchemeMenu->removeAllItems();
    volumeSchemeMenu->addItemWithTitle(onePartition);
    for (int count = 2; count <= kLargestMenuCount; ++count)
        volumeSchemeMenu->addItemWithTitle(deskbase::formatWithInteger(nPartitionsFormat, count));
}

void PartitionInspector::buildFormatMenu(const PartitionRecordRef &partition)
{
    // No record matches no item, so the first one is chosen.
    const bool hasRecord = partition != nullptr;
    const int32_t code = hasRecord ? partition->fileSystem() : 0;

    const QSignalBlocker blocker(formatMenu);
    formatMenu->removeAllItems();
    bool chosen = false;
    for (const FileSystemCode::Entry &entry : FileSystemCode::table()) {
        const QString title = localizedString(QString::fromLatin1(entry.stringKey));
        formatMenu->addItemWithTitle(title);
        formatMenu->setRepresentedObjectAtIndex(
            formatMenu->indexOfItemWithTitle(title), QVariant::fromValue<int>(entry.code));
        if (hasRecord && code == entry.code) {
            formatMenu->selectItemWithTitle(title);
            chosen = true;
        }
    }
    if (!chosen)
        formatMenu->selectItemAtIndex(0);
}

void PartitionInspector::buildTypeMenu(const PartitionRecordRef &partition)
{
    const QString role = partition ? partition->partitionType() : QString();
    const QSignalBlocker blocker(typeMenu);
    typeMenu->removeAllItems();
    int chosen = -1;
    for (const PartitionRole::Entry &entry : PartitionRole::table()) {
        typeMenu->addItemWithTitle(localizedString(QString::fromLatin1(entry.stringKey)));
        const int index = typeMenu->numberOfItems() - 1;
        typeMenu->setRepresentedObjectAtIndex(index, QString::fromLatin1(entry.shortName));
        if (role == QLatin1String(entry.shortName))
            chosen = index;
    }
    if (chosen < 0) {
        typeMenu->addItemWithTitle(role);
        chosen = typeMenu->numberOfItems() - 1;
        typeMenu->setRepresentedObjectAtIndex(chosen, role);
    }
    typeMenu->selectItemAtIndex(chosen);
}

void PartitionInspector::setUIToPartition(const PartitionRecordRef &partition)
{
    // With none the unit stays: a split selects a record of the new plan right after.
    if (!partition)
        return;
    const QSignalBlocker blocker(sizeMenu);
    // A partition sized in gigabytes is that size, whatever share it also holds.
    const bool inGigabytes = partition->percentOfTotal() == 0.0f || PartitionAmount::of(*partition).inGigabytes();
    sizeMenu->selectItemAtIndex(inGigabytes ? kGigabyteItem : kPercentItem);
}

void PartitionInspector::showPartitionCount()
{
    // The menu has no item beyond the largest count: a longer stored plan shows the last one.
    const QSignalBlocker blocker(volumeSchemeMenu);
    volumeSchemeMenu->selectItemAtIndex(std::min(static_cast<int>(partitionCount()), kLargestMenuCount) - 1);
}

void PartitionInspector::showOpenedView(bool targetSpecified)
{
    updateSizeUIForEnabledState(sizeMenu->isEnabled());
    firstSlotWarningText->setHidden(true);
    ppcWarningText->setHidden(true);
    targetVolumeField->setEnabled(targetSpecified);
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
    deleteButton->setEnabled(canDelete);
    // A split of free space or of a full plan would do nothing: the button says so rather than ignore the click.
    splitButton->setEnabled(editable && !selected->isFreeSpace() && count < static_cast<size_t>(kLargestMenuCount));
    nameTextField->setEnabled(editable);
    formatMenu->setEnabled(editable);
    // Free space is no partition, so it has no type.
    typeMenu->setEnabled(editable && !selected->isFreeSpace());
    updateSizeUIForEnabledState(editable);

    {
        const QSignalBlocker blocker(nameTextField);
        nameTextField->setStringValue(
            selected->isFreeSpace() ? localizedString(selected->volumeName()) : selected->volumeName());
    }
    {
        const QSignalBlocker blocker(lockedForEditingButton);
        lockedForEditingButton->setState(selected->locked() ? 1 : 0);
    }
    updateWarningTextFields();
    updatePlanSummary();
    // A drag changes no refusal and no count: the texts are refreshed when it ends.
    if (!m_layoutEditor.splitVolumeView() || !m_layoutEditor.splitVolumeView()->inLiveResize())
        updateAccessibleTexts();
}

void PartitionInspector::updateSizeUIForEnabledState(bool enabled)
{
    const int item = sizeMenu->indexOfSelectedItem();
    // The minimum and maximum sizes apply only to an editable partition shown in percent.
    const bool boundsEnabled = enabled && item == kPercentItem;

    sizeMenu->setEnabled(enabled);
    sizeTextField->setEnabled(enabled);
    sizeUnitText->setTextColor(textColorFor(enabled));
    // The refill first: the minimum-size field follows the box as it shows the selected partition.
    updateVolumeSizeFieldsForItem(item);
    updateMinimumSizeUIForEnabledState(boundsEnabled);
    updateMaximumSizeUIForEnabledState(boundsEnabled);
}

void PartitionInspector::updateMinimumSizeUIForEnabledState(bool enabled)
{
    updateBoundUIForEnabledState(kMinimumBound, enabled);
}

void PartitionInspector::updateMaximumSizeUIForEnabledState(bool enabled)
{
    updateBoundUIForEnabledState(kMaximumBound, enabled);
}

void PartitionInspector::updateBoundUIForEnabledState(const SizeBound &bound, bool enabled)
{
    const bool fieldEnabled = enabled && (this->*bound.box)->state() == 1;
    (this->*bound.box)->setEnabled(enabled);
    (this->*bound.field)->setEnabled(fieldEnabled);
    (this->*bound.units)->setTextColor(textColorFor(enabled));
}

void PartitionInspector::showBoundOf(const SizeBound &bound, const PartitionRecord &record)
{
    const QSignalBlocker boxBlocker(this->*bound.box);
    const QSignalBlocker fieldBlocker(this->*bound.field);
    // In either unit the box says whether the plan holds the bound for the partition.
    const double value = (record.*bound.value)();
    (this->*bound.box)->setState(value > 0.0 ? 1 : 0);
    (this->*bound.field)->setDoubleValue(value);
}

void PartitionInspector::updateVolumeSizeFieldsForItem(int item)
{
    sizeUnitText->setStringValue(
        localizedString(item == kPercentItem ? QStringLiteral("sizePercent") : QStringLiteral("sizeGB")));

    const PartitionRecordRef selected = m_layoutEditor.selectedPartition();
    if (!selected)
        return;

    {
        const QSignalBlocker sizeBlocker(sizeTextField);
        if (item == kPercentItem)
            sizeTextField->setFloatValue(selected->percentOfTotal());
        else
            sizeTextField->setDoubleValue(selected->absoluteSize());
    }
    showBoundOf(kMinimumBound, *selected);
    showBoundOf(kMaximumBound, *selected);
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
    firstSlotWarningText->setHidden(!showFirstSlot);
    ppcWarningText->setHidden(!showFat);
}
