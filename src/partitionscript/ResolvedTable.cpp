#include "partitionscript/ResolvedTable.h"

#include "partitionscript/PartitionType.h"
#include "partitionscript/SizeText.h"

#include <QLocale>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace partitionscript {

namespace {

void warnAboutSize(const PlanSlot &slot, uint64_t sizeBytes, ScriptWarnings &warnings)
{
    const QString number = QString::number(slot.entryNumber);
    if (double(sizeBytes) < slot.minimumBytes)
        warnings.add(QStringLiteral("warningMinimumNotMet"),
            { number, gigabytesText(double(sizeBytes)), gigabytesText(slot.minimumBytes) });
    if (slot.type && slot.type->typeGuid == kMicrosoftBasicDataGuid && sizeBytes < kFat32MinimumBytes)
        warnings.add(QStringLiteral("warningFatTooSmall"),
            { number, mebibytesText(double(sizeBytes)), mebibytesText(double(kFat32MinimumBytes)) });
}

// Why the size differs from the request: the last partition takes the rest, one that asks for more
// than is left gets what is left, a share below one unit gets one, any other is rounded to the unit.
QString sizeReason(const PlanSlot &slot, double requested, uint64_t sizeBytes, bool takesRest, bool cut, bool raised,
    const DiskGeometry &disk, const ScriptWarnings &warnings)
{
    const QString asked = sizeText(requested);
    if (cut)
        return warnings.format(QStringLiteral("reasonCut"), { asked });
    if (takesRest)
        return warnings.format(QStringLiteral("reasonTakesRest"), { asked });
    if (raised)
        return warnings.format(QStringLiteral("reasonRaisedToUnit"), { asked, sizeText(double(disk.alignment())) });
    if (double(sizeBytes) != requested && !(slot.isFixed() && double(sizeBytes) == slot.absoluteBytes))
        return warnings.format(QStringLiteral("reasonAligned"), { asked, sizeText(double(disk.alignment())) });
    return QString();
}

// Said once for the plan, with the disk the editor's plan total names for the same minimums.
void warnAboutMinimums(const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings)
{
    double needed = 0.0;
    for (const PlanSlot &slot : planSlots)
        if (slot.kind == PlanSlot::Kind::Partition)
            needed = std::max(needed, slot.diskForMinimumBytes);
    if (std::isinf(needed))
        warnings.add(QStringLiteral("warningMinimumsNeverMet"));
    else if (needed > double(disk.diskBytes()))
        warnings.add(QStringLiteral("warningMinimumsNeedDisk"),
            { QLocale::c().toString(std::ceil(needed / DiskGeometry::kBytesPerGigabyte - 1e-6), 'f', 0),
                gigabytesText(double(disk.diskBytes())) });
}

} // namespace

QList<ResolvedPartition> resolveTable(
    const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings)
{
    QList<ResolvedPartition> table;
    warnAboutMinimums(planSlots, disk, warnings);
    const uint64_t usableEnd = disk.usableEnd();
    if (usableEnd <= disk.firstStart()) {
        warnings.add(QStringLiteral("warningDiskTooSmall"), { gigabytesText(double(disk.diskBytes())) });
        return table;
    }
    // Sizes count from the first usable byte, so a fixed size is never cut by the GPT header; the
    // last partition makes up for it. A plan of the disk's size overshoots by that header (and half
    // an alignment of rounding), which is not reported.
    const double diskLimit = double(disk.diskBytes()) + double(disk.firstStart()) + double(disk.alignment()) / 2.0;

    double runningTotal = double(disk.firstStart());
    uint64_t cursor = disk.firstStart();
    int number = 0;
    for (qsizetype i = 0; i < planSlots.size(); ++i) {
        const PlanSlot &slot = planSlots.at(i);
        const double requested = slot.requestedBytes(disk.diskBytes());
        const uint64_t plannedStart = disk.roundToAlignment(runningTotal);
        runningTotal += requested;
        if (slot.kind == PlanSlot::Kind::Gap)
            continue;

        const QString entryNumber = QString::number(slot.entryNumber);
        ResolvedPartition partition;
        partition.slotIndex = i;
        const uint64_t start = std::max(plannedStart, cursor);
        if (start >= usableEnd) {
            warnings.add(QStringLiteral("warningLeftOut"), { entryNumber });
            partition.reasons.append(warnings.format(QStringLiteral("reasonLeftOut"), { sizeText(requested) }));
            table.append(partition);
            continue;
        }
        partition.number = ++number;
        partition.startBytes = start;
        const bool takesRest = i == planSlots.size() - 1;
        // A tiny share still gets one aligned unit rather than vanish.
        const uint64_t roundedEnd = disk.roundToAlignment(runningTotal);
        const bool raised = roundedEnd < start + disk.alignment();
        uint64_t end = std::max(roundedEnd, start + disk.alignment());
        bool cut = false;
        if (takesRest || end > usableEnd) {
            if (runningTotal > diskLimit) {
                warnings.add(QStringLiteral("warningDoesNotFit"),
                    { entryNumber, gigabytesText(requested), gigabytesText(double(usableEnd - start)) });
                cut = true;
            }
            end = usableEnd;
        }
        partition.sizeBytes = end - start;
        const QString reason = sizeReason(slot, requested, partition.sizeBytes, takesRest, cut, raised, disk, warnings);
        if (!reason.isEmpty())
            partition.reasons.append(reason);
        warnAboutSize(slot, partition.sizeBytes, warnings);
        cursor = end;
        table.append(partition);
    }
    return table;
}

QList<ResolvedPartition> madePartitions(const QList<ResolvedPartition> &table)
{
    QList<ResolvedPartition> made;
    made.reserve(table.size());
    for (const ResolvedPartition &partition : table)
        if (!partition.isLeftOut())
            made.append(partition);
    return made;
}

QVariantList tableToVariantList(
    const QList<PlanSlot> &planSlots, const QList<ResolvedPartition> &table, const DiskGeometry &disk)
{
    const auto sectors
        = [&disk](uint64_t bytes) { return QVariant::fromValue<qulonglong>(bytes / disk.sectorBytes()); };
    const auto bytes = [](uint64_t value) { return QVariant::fromValue<qulonglong>(value); };
    QVariantList entries;
    entries.reserve(table.size());
    for (const ResolvedPartition &partition : table) {
        const PlanSlot &slot = planSlots.at(partition.slotIndex);
        QVariantMap entry{ { QStringLiteral("entry"), slot.entryNumber },
            { QStringLiteral("name"), slot.sfdiskName.value_or(slot.repartName.value_or(QString())) },
            { QStringLiteral("type"), slot.type->typeGuid }, { QStringLiteral("typeName"), slot.typeName },
            { QStringLiteral("reasons"), partition.reasons } };
        if (!partition.isLeftOut()) {
            const uint64_t last = partition.endBytes() - 1;
            entry.insert(QStringLiteral("number"), partition.number);
            entry.insert(QStringLiteral("start"), bytes(partition.startBytes));
            entry.insert(QStringLiteral("size"), bytes(partition.sizeBytes));
            entry.insert(QStringLiteral("end"), bytes(last));
            entry.insert(QStringLiteral("startSector"), sectors(partition.startBytes));
            entry.insert(QStringLiteral("sizeSectors"), sectors(partition.sizeBytes));
            entry.insert(QStringLiteral("endSector"), sectors(last));
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace partitionscript
