#include "partitionscript/DiskPlacement.h"

#include "partitionscript/PartitionType.h"

#include <QLocale>

#include <algorithm>

namespace partitionscript {

namespace {

QString gigabytes(double bytes)
{
    return QLocale::c().toString(bytes / DiskGeometry::kBytesPerGigabyte, 'f', 2);
}
QString mebibytes(double bytes)
{
    return QLocale::c().toString(bytes / double(DiskGeometry::kMebibyte), 'f', 0);
}

void warnAboutSize(const PlanSlot &slot, uint64_t sizeBytes, ScriptWarnings &warnings)
{
    const QString number = QString::number(slot.entryNumber);
    if (double(sizeBytes) < slot.minimumBytes)
        warnings.add(QStringLiteral("warningMinimumNotMet"),
            { number, gigabytes(double(sizeBytes)), gigabytes(slot.minimumBytes) });
    if (slot.type && slot.type->typeGuid == kMicrosoftBasicDataGuid && sizeBytes < kFat32MinimumBytes)
        warnings.add(QStringLiteral("warningFatTooSmall"),
            { number, mebibytes(double(sizeBytes)), mebibytes(double(kFat32MinimumBytes)) });
}

} // namespace

QList<PlacedPartition> placePartitions(
    const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings)
{
    QList<PlacedPartition> placed;
    const uint64_t usableEnd = disk.usableEnd();
    if (usableEnd <= disk.firstStart()) {
        warnings.add(QStringLiteral("warningDiskTooSmall"), { gigabytes(double(disk.diskBytes())) });
        return placed;
    }
    // Sizes count from the first usable byte, so a fixed size is never cut by the GPT header; the
    // last partition makes up for it. A plan of the disk's size overshoots by that header (and half
    // an alignment of rounding), which is not reported.
    const double diskLimit = double(disk.diskBytes()) + double(disk.firstStart()) + double(disk.alignment()) / 2.0;

    double runningTotal = double(disk.firstStart());
    uint64_t cursor = disk.firstStart();
    for (qsizetype i = 0; i < planSlots.size(); ++i) {
        const PlanSlot &slot = planSlots.at(i);
        const double requested = slot.requestedBytes(disk.diskBytes());
        const uint64_t plannedStart = disk.roundToAlignment(runningTotal);
        runningTotal += requested;
        if (slot.kind == PlanSlot::Kind::Gap)
            continue;

        const QString number = QString::number(slot.entryNumber);
        const uint64_t start = std::max(plannedStart, cursor);
        if (start >= usableEnd) {
            warnings.add(QStringLiteral("warningLeftOut"), { number });
            continue;
        }
        PlacedPartition partition;
        partition.slotIndex = i;
        partition.startBytes = start;
        partition.takesRest = i == planSlots.size() - 1;
        // A tiny share still gets one aligned unit rather than vanish.
        uint64_t end = std::max(disk.roundToAlignment(runningTotal), start + disk.alignment());
        if (partition.takesRest || end > usableEnd) {
            if (runningTotal > diskLimit)
                warnings.add(QStringLiteral("warningDoesNotFit"),
                    { number, gigabytes(requested), gigabytes(double(usableEnd - start)) });
            end = usableEnd;
        }
        partition.sizeBytes = end - start;
        warnAboutSize(slot, partition.sizeBytes, warnings);
        cursor = end;
        placed.append(partition);
    }
    return placed;
}

} // namespace partitionscript
