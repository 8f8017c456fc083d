#include "partitionscript/SfdiskScript.h"

namespace partitionscript {

QString sfdiskScript(const QList<PlanSlot> &planSlots, const QList<ResolvedPartition> &table, const DiskGeometry &disk)
{
    const uint64_t sector = disk.sectorBytes();
    QString script = QStringLiteral("label: gpt\nunit: sectors\nsector-size: %1\n\n").arg(sector);
    for (const ResolvedPartition &partition : table) {
        if (partition.isLeftOut())
            continue;
        const PlanSlot &slot = planSlots.at(partition.slotIndex);
        QString line = QStringLiteral("start=%1, size=%2, type=")
                           .arg(partition.startBytes / sector)
                           .arg(partition.sizeBytes / sector)
            + slot.type->typeGuid;
        // The name was checked to hold no quote, backslash or control character, so quoting it is enough.
        if (slot.sfdiskName)
            line += QStringLiteral(", name=\"") + *slot.sfdiskName + u'"';
        script += line + u'\n';
    }
    return script;
}

} // namespace partitionscript
