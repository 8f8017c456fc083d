#include "partitionscript/SfdiskScript.h"

namespace partitionscript {

QString sfdiskScript(const QList<PlanSlot> &planSlots, const QList<ResolvedPartition> &table, const DiskGeometry &disk)
{
    const uint64_t sector = disk.sectorBytes();
    // Appended piece by piece: a run writes this for every disk size.
    QString script
        = QStringLiteral("label: gpt\nunit: sectors\nsector-size: ") + QString::number(sector) + QLatin1String("\n\n");
    for (const ResolvedPartition &partition : table) {
        if (partition.isLeftOut())
            continue;
        const PlanSlot &slot = planSlots.at(partition.slotIndex);
        script += QLatin1String("start=") + QString::number(partition.startBytes / sector) + QLatin1String(", size=")
            + QString::number(partition.sizeBytes / sector) + QLatin1String(", type=") + slot.type->typeGuid;
        // The name was checked to hold no quote, backslash or control character, so quoting it is enough.
        if (slot.sfdiskName)
            script += QLatin1String(", name=\"") + *slot.sfdiskName + u'"';
        script += u'\n';
    }
    return script;
}

} // namespace partitionscript
