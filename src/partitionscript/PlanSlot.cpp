#include "partitionscript/PlanSlot.h"

#include "partitionscript/DiskGeometry.h"
#include "partitionscript/PartitionName.h"

#include "model/PartitionAmount.h"
#include "model/PartitionRole.h"
#include "model/PlanParameters.h"
#include "model/PlanTotal.h"
#include "platform/deskbase/Value.h"

#include <QLocale>

#include <algorithm>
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

// The shares are added up as the editor's plan total adds them: a partition sized in gigabytes is
// that size and its share is not counted, so shares below 100 beside gigabytes leave them room.
void warnAboutShareTotal(const PartitionList &records, ScriptWarnings &warnings)
{
    const PlanTotal total = PlanTotal::of(records);
    const QString percent = QLocale::c().toString(total.percent, 'f', 2);
    switch (total.balance()) {
    case PlanTotal::Balance::Over:
    case PlanTotal::Balance::Under:
        warnings.add(QStringLiteral("warningSharesTotal"), { percent });
        break;
    case PlanTotal::Balance::TooLarge:
        warnings.add(
            QStringLiteral("warningSharesLeaveNoRoom"), { percent, QLocale::c().toString(total.gigabytes, 'f', 2) });
        break;
    case PlanTotal::Balance::Complete:
    case PlanTotal::Balance::WithGigabytes:
        break;
    }
}

// A FAT partition that its name marks as the one the firmware starts from.
bool namedLikeEsp(const PartitionRecord &record)
{
    const QString name = record.volumeName().trimmed();
    return record.fileSystem() == FileSystemCode::MSDOS
        && (name.compare(QLatin1String("EFI"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("ESP"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("boot"), Qt::CaseInsensitive) == 0);
}

// The slot's type from the record's role. A role that cannot be written as asked keeps the type of
// the file system, and says so; a role that does not fit the file system is written as asked, and
// says that too.
void applyRole(PlanSlot &slot, const PartitionRecord &record, ScriptWarnings &warnings)
{
    const QString number = QString::number(slot.entryNumber);
    const QString &role = record.partitionType();
    if (role.isEmpty()) {
        if (namedLikeEsp(record))
            warnings.add(QStringLiteral("warningEspByNameOnly"), { number, record.volumeName() });
        return;
    }
    if (!PartitionRole::keyForShortName(role)) {
        warnings.add(QStringLiteral("warningUnknownRole"), { number, role });
        return;
    }
    const std::optional<PartitionType> typed = PartitionType::forRole(role, record.fileSystem(), machineArchitecture());
    if (!typed) {
        warnings.add(QStringLiteral("warningNoRootType"), { number, machineArchitecture() });
        return;
    }
    if (!PartitionType::roleFitsFileSystem(role, record.fileSystem()))
        warnings.add(QStringLiteral("warningRoleDoesNotFit"),
            { number, warnings.text(typed->nameKey), slot.type->repartFormat });
    slot.type = typed;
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
    slot.maximumBytes = checkedAmount(record.maximumSize(), entryNumber, PlanParameters::kMaximumSizeKey, warnings)
        * DiskGeometry::kBytesPerGigabyte;
    // A size in gigabytes is the partition's size; its share is then not used.
    const PartitionAmount amount = PartitionAmount::of(record);
    slot.percent = float(amount.percent);
    slot.absoluteBytes = amount.gigabytes * DiskGeometry::kBytesPerGigabyte;
    slot.diskForMinimumBytes = amount.diskForMinimum(record.minimumSize()) * DiskGeometry::kBytesPerGigabyte;
    if (!record.isFreeSpace()) {
        slot.type = PartitionType::forFileSystem(record.fileSystem());
        if (slot.type) {
            applyRole(slot, record, warnings);
            slot.typeName = warnings.text(slot.type->nameKey);
        } else {
            warnings.add(QStringLiteral("warningUnknownFileSystem"),
                { QString::number(entryNumber), QString::number(record.fileSystem()) });
        }
    }
    return slot;
}

// The name goes to each output that `format` writes and that can carry it; the first refusal is said.
void keepName(PlanSlot &slot, const QString &name, OutputFormat format, ScriptWarnings &warnings)
{
    std::optional<QString> refused;
    const auto check = [&](PartitionName::Output output, std::optional<QString> *kept) {
        const auto reason = PartitionName::refusalReason(name, output);
        // An empty name stays unset, so the writers leave the name field out.
        if (!reason && !name.isEmpty())
            *kept = name;
        if (reason && !refused)
            refused = reason;
    };
    // Sfdisk is checked first, so its reason is the one reported when both outputs refuse.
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
    // 25 percent of 1000000000 bytes asks for 250000000; the minimum size plays no part here.
    return double(percent) / 100.0 * double(diskBytes);
}

double PlanSlot::boundedBytes(uint64_t diskBytes) const
{
    const double requested = requestedBytes(diskBytes);
    if (kind != Kind::Partition || isFixed())
        return requested;
    const double raised = std::max(requested, minimumBytes);
    // The maximum wins over a minimum above it.
    return maximumBytes > 0.0 ? std::min(raised, maximumBytes) : raised;
}

QList<PlanSlot> PlanSlot::readPlan(const QVariantMap &partitionInfo, OutputFormat format, ScriptWarnings &warnings)
{
    const QVariant partitions = partitionInfo.value(kPartitionsKey);
    const QVariantList entries = deskbase::isList(partitions) ? partitions.toList() : QVariantList();
    if (entries.isEmpty()) {
        warnings.add(QStringLiteral("warningNoPartitions"));
        return {};
    }
    PartitionList records;
    records.reserve(size_t(entries.size()));
    for (const QVariant &entry : entries)
        records.push_back(PlanParameters::recordFromEntry(entry));
    warnAboutShareTotal(records, warnings);

    QList<PlanSlot> planSlots;
    int partitionCount = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const PartitionRecordRef &record = records[size_t(i)];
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
