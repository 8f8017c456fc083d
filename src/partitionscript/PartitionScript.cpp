#include "partitionscript/PartitionScript.h"

#include "partitionscript/PlanSlot.h"
#include "partitionscript/ResolvedTable.h"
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
    const auto disk = DiskGeometry::create(options.diskSizeBytes, options.alignmentBytes, options.sectors, warnings);
    const QList<PlanSlot> planSlots = PlanSlot::readPlan(partitionInfo, options.format, warnings);
    if (disk && disk->knowsSize()) {
        result.m_sectorBytes = disk->sectorBytes();
        result.m_alignment = disk->alignment();
        // The table also yields the warnings about the disk, whichever format is written.
        const QList<ResolvedPartition> table = resolveTable(planSlots, *disk, warnings);
        result.m_table = tableToVariantList(planSlots, table, *disk);
        result.m_replacement = compareWithDisk(options.existing, planSlots, madePartitions(table), warnings);
        if (writesSfdisk(options.format))
            result.m_sfdisk = sfdiskScript(planSlots, table, *disk);
        if (writesRepart(options.format))
            result.m_repart = repartDefinitions(planSlots, table, *disk, warnings);
    } else if (disk && writesRepart(options.format)) {
        result.m_repart = repartDefinitionsByWeights(planSlots, *disk, warnings);
        if (!result.m_repart.isEmpty())
            result.m_replacement = compareWithDisk(options.existing, planSlots, {}, warnings);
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
    QVariantMap map{ { QStringLiteral("table"), m_table }, { QStringLiteral("sfdisk"), m_sfdisk },
        { QStringLiteral("repart"), repart }, { QStringLiteral("warnings"), warnings },
        { QStringLiteral("replaces"), m_replacement.replaces },
        { QStringLiteral("unchanged"), m_replacement.unchanged } };
    if (m_sectorBytes > 0) {
        map.insert(QStringLiteral("logicalSectorSize"), QVariant::fromValue<qulonglong>(m_sectorBytes));
        map.insert(QStringLiteral("alignment"), QVariant::fromValue<qulonglong>(m_alignment));
    }
    return map;
}

} // namespace partitionscript
