#include "partitionscript/SfdiskScript.h"

namespace partitionscript {

namespace {

QString inMebibytes(uint64_t bytes)
{
    return QString::number(bytes / DiskGeometry::kMebibyte) + QStringLiteral("MiB");
}

} // namespace

QString sfdiskScript(const QList<PlanSlot> &planSlots, const QList<PlacedPartition> &placed)
{
    QString script = QStringLiteral("label: gpt\n\n");
    for (const PlacedPartition &partition : placed) {
        const PlanSlot &slot = planSlots.at(partition.slotIndex);
        QStringList fields{ QStringLiteral("start=") + inMebibytes(partition.startBytes) };
        if (!partition.takesRest)
            fields.append(QStringLiteral("size=") + inMebibytes(partition.sizeBytes));
        fields.append(QStringLiteral("type=") + slot.type->typeGuid);
        // The name was checked to hold no quote, backslash or control character, so quoting it is enough.
        if (slot.sfdiskName)
            fields.append(QStringLiteral("name=\"") + *slot.sfdiskName + u'"');
        script += fields.join(QStringLiteral(", ")) + u'\n';
    }
    return script;
}

} // namespace partitionscript
