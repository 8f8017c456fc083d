#include "partitionscript/PlanSlot.h"

#include "partitionscript/DiskGeometry.h"
#include "partitionscript/PartitionName.h"

#include "model/PlanParameters.h"
#include "platform/deskbase/Value.h"

#include <QLocale>

#include <cmath>

namespace partitionscript {

namespace {

using PlanParameters::kPartitionsKey;

// A share or size that is no finite, non-negative number cannot be laid out; it counts as 0.
double checkedAmount(double value, int entryNumber, const QString &key, ScriptWarnings &warnings)
{
    if (std::isfinite(value) && value >= 0.0)
        return value;
    warnings.add(QStringLiteral("warningInvalidNumber"),
        { QString::number(entryNumber), key, QLocale::c().toString(value, 'g', 9) });
    return 0.0;
}

void warnAboutShareTotal(const QVariantList &entries, ScriptWarnings &warnings)
{
    double total = 0.0;
    for (const QVariant &entry : entries) {
        const float percent = deskbase::floatValue(entry.toMap().value(PlanParameters::kPercentSizeKey));
        if (std::isfinite(percent) && percent > 0.0f)
            total += double(percent);
    }
    // Shares are single-precision floats: three equal thirds add up to 99.999996.
    if (std::fabs(total - 100.0) > 0.01)
        warnings.add(QStringLiteral("warningSharesTotal"), { QLocale::c().toString(total, 'f', 2) });
}

// A gap until it is known to be a partition: the entry's checked sizes and the type of its file
// system (none for free space or a file system without one).
PlanSlot slotForRecord(const PartitionRecord &record, int entryNumber, ScriptWarnings &warnings)
{
    PlanSlot slot;
    slot.entryNumber = entryNumber;
    slot.percent
        = float(checkedAmount(double(record.percentOfTotal()), entryNumber, PlanParameters::kPercentSizeKey, warnings));
    slot.absoluteBytes = checkedAmount(record.absoluteSize(), entryNumber, PlanParameters::kAbsoluteSizeKey, warnings)
        * DiskGeometry::kBytesPerGigabyte;
    slot.minimumBytes = checkedAmount(record.minimumSize(), entryNumber, PlanParameters::kMinimumSizeKey, warnings)
        * DiskGeometry::kBytesPerGigabyte;
    if (!record.isFreeSpace()) {
        slot.type = PartitionType::forFileSystem(record.fileSystem());
        if (slot.type)
            slot.typeName = warnings.text(slot.type->nameKey);
        else
            warnings.add(QStringLiteral("warningUnknownFileSystem"),
                { QString::number(entryNumber), QString::number(record.fileSystem()) });
    }
    return slot;
}

// The name goes to each output that `format` writes and that can carry it; the first refusal is said.
void keepName(PlanSlot &slot, const QString &name, OutputFormat format, ScriptWarnings &warnings)
{
    std::optional<QString> refused;
    const auto check = [&](PartitionName::Output output, std::optional<QString> *kept) {
        const auto reason = PartitionName::refusalReason(name, output);
        if (!reason && !name.isEmpty())
            *kept = name;
        if (reason && !refused)
            refused = reason;
    };
    if (writesSfdisk(format))
        check(PartitionName::Output::Sfdisk, &slot.sfdiskName);
    if (writesRepart(format))
        check(PartitionName::Output::Repart, &slot.repartName);
    if (refused)
        warnings.add(
            QStringLiteral("warningNameRefused"), { QString::number(slot.entryNumber), warnings.text(*refused) });
}

} // namespace

double PlanSlot::requestedBytes(uint64_t diskBytes) const
{
    if (isFixed())
        return absoluteBytes;
    return double(percent) / 100.0 * double(diskBytes);
}

QList<PlanSlot> PlanSlot::readPlan(const QVariantMap &partitionInfo, OutputFormat format, ScriptWarnings &warnings)
{
    const QVariant partitions = partitionInfo.value(kPartitionsKey);
    const QVariantList entries = deskbase::isList(partitions) ? partitions.toList() : QVariantList();
    if (entries.isEmpty()) {
        warnings.add(QStringLiteral("warningNoPartitions"));
        return {};
    }
    warnAboutShareTotal(entries, warnings);

    QList<PlanSlot> planSlots;
    int partitionCount = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const PartitionRecordRef record = PlanParameters::recordFromEntry(entries.at(i));
        PlanSlot slot = slotForRecord(*record, int(i + 1), warnings);
        if (slot.requestedBytes(DiskGeometry::kMaximumDiskBytes) <= 0.0) {
            if (slot.type)
                warnings.add(QStringLiteral("warningNoSize"), { QString::number(slot.entryNumber) });
            continue;
        }
        if (!slot.type) {
            planSlots.append(slot);
            continue;
        }
        if (++partitionCount > kMaximumPartitions) {
            if (partitionCount == kMaximumPartitions + 1)
                warnings.add(QStringLiteral("warningTooManyPartitions"),
                    { QString::number(slot.entryNumber), QString::number(kMaximumPartitions) });
            continue;
        }
        slot.kind = Kind::Partition;
        keepName(slot, record->volumeName(), format, warnings);
        planSlots.append(slot);
    }
    return planSlots;
}

} // namespace partitionscript
