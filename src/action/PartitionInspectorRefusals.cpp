// PartitionInspector: why one of its controls cannot be used. Each disabled control carries its
// reason as tooltip and accessible description, so that nobody has to find it out by trying.

#include "action/PartitionInspector.h"

#include "platform/deskbase/Format.h"

#include <functional>

void PartitionInspector::updateAccessibleTexts()
{
    // They are written into every control of its own and into the split view.
    if (!hasAllControls() || !m_layoutEditor.splitVolumeView() || !m_layoutEditor.scrollVolumeView())
        return;
    const PartitionRecordRef selected = m_layoutEditor.selectedPartition();
    const size_t count = partitionCount();
    const bool locked = selected && selected->locked();
    // Built only for a control that is disabled: a drag step refreshes the inspector every time.
    const auto explain = [](QWidget *control, const std::function<QString()> &reason) {
        deskframe::setRefusal(control, control->isEnabled() ? QString() : reason());
    };
    const auto lockedOr
        = [&](const QString &otherwise) { return locked ? m_layoutEditor.lockedReason(*selected) : otherwise; };
    const auto whenLocked = [&] { return lockedOr(QString()); };

    explain(m_controls.deleteButton, [&] {
        return lockedOr(localizedString(
            count <= 1 ? QStringLiteral("deleteOnlyPartition") : QStringLiteral("deleteNeedsNeighbour")));
    });
    explain(m_controls.splitButton, [&] {
        if (selected && selected->isFreeSpace() && !locked)
            return localizedString(QStringLiteral("freeSpaceNoSplit"));
        return lockedOr(
            deskbase::formatWithInteger(localizedString(QStringLiteral("atMostPartitionsFormat")), kLargestMenuCount));
    });
    for (QWidget *control :
        { static_cast<QWidget *>(m_controls.nameTextField), static_cast<QWidget *>(m_controls.formatMenu),
            static_cast<QWidget *>(m_controls.sizeMenu), static_cast<QWidget *>(m_controls.sizeTextField) })
        explain(control, whenLocked);
    explain(m_controls.typeMenu, [&] { return lockedOr(localizedString(QStringLiteral("freeSpaceNoType"))); });
    const bool percent = m_controls.sizeMenu->indexOfSelectedItem() == 0;
    // The minimum and the maximum: a box, and a field that its box enables.
    const auto explainBound = [&](QWidget *box, QWidget *field, const char *inPercent, const char *boxOff) {
        explain(box, [&] { return lockedOr(localizedString(QLatin1String(inPercent))); });
        explain(field, [&] { return lockedOr(localizedString(QLatin1String(percent ? boxOff : inPercent))); });
    };
    explainBound(
        m_controls.minimumSizeButton, m_controls.minimumSizeField, "minimumSizeInPercent", "minimumSizeBoxOff");
    explainBound(
        m_controls.maximumSizeButton, m_controls.maximumSizeField, "maximumSizeInPercent", "maximumSizeBoxOff");
    explain(m_controls.targetVolumeField, [&] { return localizedString(QStringLiteral("targetVolumeBoxOff")); });

    const QString partitions = count == 1
        ? localizedString(QStringLiteral("onePartition"))
        : deskbase::formatWithInteger(
            localizedString(QStringLiteral("nPartitionsFormat")), static_cast<long long>(count));
    const QString layoutName
        = deskbase::formatWithArguments(localizedString(QStringLiteral("layoutNameFormat")), { partitions });
    if (m_layoutEditor.splitVolumeView()->accessibleName() != layoutName)
        m_layoutEditor.splitVolumeView()->setAccessibleName(layoutName);
}
