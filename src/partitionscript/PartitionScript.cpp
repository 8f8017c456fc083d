/*
 * Runs the steps from a plan summary to the finished texts: check the disk, read the plan, place
 * the partitions, write the formats asked for. One ScriptWarnings object goes through the steps,
 * and its list is copied into the result last, so it holds what each step added. toVariantMap()
 * then flattens the result into plain values.
 */
#include "partitionscript/PartitionScript.h"

#include "partitionscript/DiskPlacement.h"
#include "partitionscript/PlanSlot.h"
#include "partitionscript/SfdiskScript.h"

#include <QVariantList>

namespace partitionscript {

PartitionScript PartitionScript::generate(
    const QVariantMap &partitionInfo, const ScriptOptions &options, const TextLookup &texts)
{
    PartitionScript result;
    ScriptWarnings warnings(texts);
    if (options.diskReadOnly) {
        warnings.add(QStringLiteral("warningDiskReadOnly"));
        result.m_warnings = warnings.list();
        return result;
    }
    if (options.diskInUse)
        warnings.add(QStringLiteral("warningDiskInUse"));
    const auto disk = DiskGeometry::create(options.diskSizeBytes, options.alignmentBytes, warnings);
    // Read even when create() found no usable disk, so that warnings about the plan still reach
    // the user beside the one about the size.
    const QList<PlanSlot> planSlots = PlanSlot::readPlan(partitionInfo, options.format, warnings);
    if (disk) {
        // The placement also yields the warnings about the disk, whichever format is written.
        const QList<PlacedPartition> placed = placePartitions(planSlots, *disk, warnings);
        // The sfdisk script is written from the placed partitions, while the repart definitions
        // are made from the slots and the disk.
        if (writesSfdisk(options.format))
            result.m_sfdisk = sfdiskScript(planSlots, placed);
        if (writesRepart(options.format))
            result.m_repart = repartDefinitions(planSlots, *disk, warnings);
    }
    result.m_warnings = warnings.list();
    return result;
}

QVariantMap PartitionScript::toVariantMap() const
{
    QVariantList repart;
    for (const RepartDefinition &definition : m_repart)
        repart.append(QVariantMap{
            { QStringLiteral("fileName"), definition.fileName }, { QStringLiteral("text"), definition.text } });
    QVariantList warnings;
    for (const ScriptWarning &warning : m_warnings)
        warnings.append(warning.text);
    return { { QStringLiteral("sfdisk"), m_sfdisk }, { QStringLiteral("repart"), repart },
        { QStringLiteral("warnings"), warnings } };
}

} // namespace partitionscript
