/*
 * Converts between partition records and the variant maps and lists in which a plan is stored, and
 * builds the plan used when nothing is stored. Writing and reading mirror each other entry by
 * entry: keys this code does not know travel through the record's other entry keys, so they
 * survive a round trip. A plan comes in through planOfParameters, which reads the stored list or
 * falls back to one full-size partition, and goes out through planSummary. No state is kept
 * between calls.
 */
#include "model/PlanParameters.h"

#include "platform/deskbase/Format.h"
#include "platform/deskbase/Value.h"

namespace PlanParameters {

QVariantMap entryFromRecord(const PartitionRecord &record)
{
    // The unknown keys go in first, because insert replaces a value already under its key: the
    // record's own fields win.
    QVariantMap entry = record.otherEntryKeys();
    entry.insert(kFileSystemKey, QVariant::fromValue<int>(record.fileSystem()));
    entry.insert(kVolumeNameKey, record.volumeName());
    entry.insert(kPercentSizeKey, QVariant::fromValue<float>(record.percentOfTotal()));
    entry.insert(kAbsoluteSizeKey, QVariant::fromValue<double>(record.absoluteSize()));
    entry.insert(kMinimumSizeKey, QVariant::fromValue<double>(record.minimumSize()));
    entry.insert(kLockedKey, QVariant::fromValue<bool>(record.locked()));
    // An empty role writes no key, and recordFromEntry keeps this key out of the unknown ones, so
    // a role cleared after reading does not come back from there. The maximum size below works
    // alike.
    if (!record.partitionType().isEmpty())
        entry.insert(kPartitionTypeKey, record.partitionType());
    if (record.maximumSize() != 0.0)
        entry.insert(kMaximumSizeKey, QVariant::fromValue<double>(record.maximumSize()));
    return entry;
}

PartitionRecordRef recordFromEntry(const QVariant &value)
{
    const QVariantMap entry = deskbase::isDictionary(value) ? value.toMap() : QVariantMap();
    const QVariant name = entry.value(kVolumeNameKey);
    // A missing name is passed as nullopt rather than as an empty text, so the two stay
    // distinguishable.
    auto record = PartitionRecord::create(deskbase::floatValue(entry.value(kPercentSizeKey)),
        deskbase::isText(name) ? std::optional<QString>(name.toString()) : std::nullopt,
        deskbase::intValue(entry.value(kFileSystemKey)));
    record->setAbsoluteSize(deskbase::doubleValue(entry.value(kAbsoluteSizeKey)));
    record->setMinimumSize(deskbase::doubleValue(entry.value(kMinimumSizeKey)));
    record->setLocked(deskbase::boolValue(entry.value(kLockedKey)));
    record->setMaximumSize(deskbase::doubleValue(entry.value(kMaximumSizeKey)));
    // A role that is no text is taken as missing, as a name is.
    const QVariant role = entry.value(kPartitionTypeKey);
    if (deskbase::isText(role))
        record->setPartitionType(role.toString());
    // Made from the keys it keeps rather than as a copy less the others: an entry seldom has any.
    QVariantMap others;
    // Each key that entryFromRecord writes has to be excluded here. Otherwise its old value would
    // be kept as an unknown key and reappear whenever the record writes none. QMap iterates in key
    // order, so the end is the right insertion hint each time.
    for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
        const QString &key = it.key();
        if (key != kFileSystemKey && key != kVolumeNameKey && key != kPercentSizeKey && key != kAbsoluteSizeKey
            && key != kMinimumSizeKey && key != kLockedKey && key != kPartitionTypeKey && key != kMaximumSizeKey)
            others.insert(others.cend(), key, it.value());
    }
    record->setOtherEntryKeys(std::move(others));
    return record;
}

// A null plan gives an empty list. The records are dereferenced unchecked, so the plan must hold
// no null ones.
QVariantList arrayFromPartitionList(const PartitionList *plan)
{
    QVariantList entries;
    if (!plan)
        return entries;
    entries.reserve(static_cast<qsizetype>(plan->size()));
    for (const PartitionRecordRef &record : *plan)
        entries.append(entryFromRecord(*record));
    return entries;
}

// Entries map one to one and in order, malformed ones included, so a position in the plan is also
// the position in the stored list.
PartitionListRef partitionsFromArray(const QVariantList &entries)
{
    auto plan = std::make_shared<PartitionList>();
    plan->reserve(static_cast<size_t>(entries.size()));
    for (const QVariant &entry : entries)
        plan->push_back(recordFromEntry(entry));
    return plan;
}

// An n below 1 gives an empty plan, which also keeps the division below away from zero.
PartitionListRef equalPartitions(int32_t n, const QString &untitledFormat)
{
    auto plan = std::make_shared<PartitionList>();
    if (n < 1)
        return plan;
    const float share = 100.0f / static_cast<float>(n); // single precision: 3 gives 33.333332
    plan->reserve(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i)
        plan->push_back(PartitionRecord::create(
            share, deskbase::formatWithInteger(untitledFormat, i), FileSystemCode::NativeExtendedJournaled));
    return plan;
}

QVariantList storedEntries(const QVariantMap &parameters)
{
    const QVariant stored = parameters.value(kPartitionsKey);
    return deskbase::isList(stored) ? stored.toList() : QVariantList();
}

// An empty stored list is treated like a missing one, so the plan returned has at least one
// record.
PartitionListRef planOfParameters(const QVariantMap &parameters, const QString &untitledFormat)
{
    const QVariantList entries = storedEntries(parameters);
    return entries.isEmpty() ? equalPartitions(1, untitledFormat) : partitionsFromArray(entries);
}

QVariantMap planSummary(const QVariantMap &parameters, const PartitionList *plan)
{
    const QString confirmEraseKey = QStringLiteral("confirmErase");
    const QString specifyTargetKey = QStringLiteral("specifyTarget");
    const QString targetVolumeKey = QStringLiteral("targetVolume");
    const QVariantList partitions = arrayFromPartitionList(plan);
    QVariantMap summary;
    // The erase parameter changes its name on the way out, while the target parameters keep
    // theirs. A parameter that is not set still gets its key, with an invalid QVariant.
    summary.insert(QStringLiteral("confirmPartition"), parameters.value(confirmEraseKey));
    summary.insert(specifyTargetKey, parameters.value(specifyTargetKey));
    summary.insert(targetVolumeKey, parameters.value(targetVolumeKey));
    // Counted from the converted list, so the number and the entries agree; a null plan gives 0.
    summary.insert(QStringLiteral("numberOfPartitions"), QVariant::fromValue<int>(static_cast<int>(partitions.size())));
    summary.insert(kPartitionsKey, partitions);
    return summary;
}

} // namespace PlanParameters
