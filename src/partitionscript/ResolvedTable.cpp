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
    if (slot.type && slot.type->repartFormat == QLatin1String("vfat") && sizeBytes < kFat32MinimumBytes)
        warnings.add(QStringLiteral("warningFatTooSmall"),
            { number, mebibytesText(double(sizeBytes)), mebibytesText(double(kFat32MinimumBytes)) });
}

// Why the size differs from the request: the last partition (or the last without a maximum size,
// when the last has one) takes the rest, one that asks for more than is left gets what is left, a
// share below one unit gets one, any other is rounded to the unit.
QString sizeReason(const PlanSlot &slot, double requested, uint64_t sizeBytes, const QString &restReason, bool cut,
    bool raised, const DiskGeometry &disk, const ScriptWarnings &warnings)
{
    if (cut)
        return warnings.format(QStringLiteral("reasonCut"), { sizeText(requested) });
    if (!restReason.isEmpty())
        return warnings.format(restReason, { sizeText(requested) });
    if (raised)
        return warnings.format(
            QStringLiteral("reasonRaisedToUnit"), { sizeText(requested), sizeText(double(disk.alignment())) });
    if (double(sizeBytes) != requested && !(slot.isFixed() && double(sizeBytes) == slot.absoluteBytes))
        return warnings.format(
            QStringLiteral("reasonAligned"), { sizeText(requested), sizeText(double(disk.alignment())) });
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

// What each slot asks for on this disk once its minimum and maximum are applied, and which partition
// takes what is left: the last one, unless it has a maximum (or is free space while a maximum holds
// a partition); then the last partition sized by its share that has none, which is given what is
// left here. With no such partition, what the maximum sizes leave stays free at the end. Says what
// the bounds change.
struct PlannedAmounts {
    QList<double> bytes;
    qsizetype restTaker = -1;
};

PlannedAmounts plannedAmounts(const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings)
{
    PlannedAmounts planned;
    double capsLeave = 0.0;
    double total = 0.0;
    for (const PlanSlot &slot : planSlots) {
        const double requested = slot.requestedBytes(disk.diskBytes());
        const double bounded = slot.boundedBytes(disk.diskBytes());
        const QString number = QString::number(slot.entryNumber);
        if (slot.kind == PlanSlot::Kind::Partition && slot.maximumBytes > 0.0 && slot.maximumBytes < slot.minimumBytes)
            warnings.add(QStringLiteral("warningMaximumBelowMinimum"),
                { number, gigabytesText(slot.maximumBytes), gigabytesText(slot.minimumBytes) });
        if (bounded > requested)
            warnings.add(
                QStringLiteral("warningRaisedToMinimum"), { number, gigabytesText(requested), gigabytesText(bounded) });
        else if (bounded < requested)
            capsLeave += requested - bounded;
        planned.bytes.append(bounded);
        total += bounded;
    }
    const qsizetype last = planSlots.size() - 1;
    const bool endsInPartition = last >= 0 && planSlots.at(last).kind == PlanSlot::Kind::Partition;
    if (endsInPartition && !planSlots.at(last).isCapped()) {
        planned.restTaker = last;
    } else if (endsInPartition || capsLeave > 0.0) {
        for (qsizetype i = last; i >= 0 && planned.restTaker < 0; --i) {
            const PlanSlot &slot = planSlots.at(i);
            if (slot.kind == PlanSlot::Kind::Partition && !slot.isFixed() && !slot.isCapped())
                planned.restTaker = i;
        }
        // Before a capped last partition it takes the rest of the disk, as the last would; before
        // free space at the end, which stays as planned, only what the maximums leave.
        const double rest = endsInPartition ? double(disk.usableEnd() - disk.firstStart()) - total : capsLeave;
        if (planned.restTaker >= 0)
            planned.bytes[planned.restTaker] += std::max(0.0, rest);
    }
    if (capsLeave > 0.0) {
        if (planned.restTaker >= 0)
            warnings.add(QStringLiteral("warningMaximumsLeaveTo"),
                { gigabytesText(capsLeave), QString::number(planSlots.at(planned.restTaker).entryNumber) });
        else
            warnings.add(QStringLiteral("warningMaximumsLeaveFree"), { gigabytesText(capsLeave) });
    }
    return planned;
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

    const PlannedAmounts planned = plannedAmounts(planSlots, disk, warnings);
    double runningTotal = double(disk.firstStart());
    uint64_t cursor = disk.firstStart();
    int number = 0;
    for (qsizetype i = 0; i < planSlots.size(); ++i) {
        const PlanSlot &slot = planSlots.at(i);
        const double requested = slot.requestedBytes(disk.diskBytes());
        const double bounded = slot.boundedBytes(disk.diskBytes());
        const uint64_t plannedStart = disk.roundToAlignment(runningTotal);
        runningTotal += planned.bytes.at(i);
        if (slot.kind == PlanSlot::Kind::Gap)
            continue;

        const QString entryNumber = QString::number(slot.entryNumber);
        ResolvedPartition partition;
        partition.slotIndex = i;
        const uint64_t start = std::max(plannedStart, cursor);
        if (start >= usableEnd) {
            warnings.add(QStringLiteral("warningLeftOut"), { entryNumber });
            partition.reasons.append(warnings.format(QStringLiteral("reasonLeftOut"), { sizeText(bounded) }));
            table.append(partition);
            continue;
        }
        partition.number = ++number;
        partition.startBytes = start;
        const bool takesRest = i == planned.restTaker;
        const bool last = i == planSlots.size() - 1;
        // A tiny share still gets one aligned unit rather than vanish.
        const uint64_t roundedEnd = disk.roundToAlignment(runningTotal);
        const bool raised = roundedEnd < start + disk.alignment();
        uint64_t end = std::max(roundedEnd, start + disk.alignment());
        bool cut = false;
        if ((takesRest && last) || end > usableEnd) {
            if (runningTotal > diskLimit) {
                warnings.add(QStringLiteral("warningDoesNotFit"),
                    { entryNumber, gigabytesText(bounded), gigabytesText(double(usableEnd - start)) });
                cut = true;
            }
            end = usableEnd;
        }
        partition.sizeBytes = end - start;
        if (bounded != requested)
            partition.reasons.append(warnings.format(
                bounded > requested ? QStringLiteral("reasonRaisedToMinimum") : QStringLiteral("reasonHeldAtMaximum"),
                { sizeText(requested), sizeText(bounded) }));
        const QString restReason = !takesRest ? QString()
            : last                            ? QStringLiteral("reasonTakesRest")
                                              : QStringLiteral("reasonTakesWhatMaximumsLeave");
        const QString reason = sizeReason(slot, bounded, partition.sizeBytes, restReason, cut, raised, disk, warnings);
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
    static const QString kEnd = QStringLiteral("end"), kEndSector = QStringLiteral("endSector"),
                         kEntry = QStringLiteral("entry"), kName = QStringLiteral("name"),
                         kNumber = QStringLiteral("number"), kReasons = QStringLiteral("reasons"),
                         kSize = QStringLiteral("size"), kSizeSectors = QStringLiteral("sizeSectors"),
                         kStart = QStringLiteral("start"), kStartSector = QStringLiteral("startSector"),
                         kType = QStringLiteral("type"), kTypeName = QStringLiteral("typeName");
    QVariantList entries;
    entries.reserve(table.size());
    for (const ResolvedPartition &partition : table) {
        const PlanSlot &slot = planSlots.at(partition.slotIndex);
        const bool made = !partition.isLeftOut();
        const uint64_t last = made ? partition.endBytes() - 1 : 0;
        // In the keys' order, each at the end: a run writes this for every disk.
        QVariantMap entry;
        const auto append
            = [&entry](const QString &key, const QVariant &value) { entry.insert(entry.cend(), key, value); };
        if (made) {
            append(kEnd, bytes(last));
            append(kEndSector, sectors(last));
        }
        append(kEntry, slot.entryNumber);
        append(kName, slot.sfdiskName.value_or(slot.repartName.value_or(QString())));
        if (made)
            append(kNumber, partition.number);
        append(kReasons, partition.reasons);
        if (made) {
            append(kSize, bytes(partition.sizeBytes));
            append(kSizeSectors, sectors(partition.sizeBytes));
            append(kStart, bytes(partition.startBytes));
            append(kStartSector, sectors(partition.startBytes));
        }
        append(kType, slot.type->typeGuid);
        append(kTypeName, slot.typeName);
        entries.append(entry);
    }
    return entries;
}

} // namespace partitionscript
