#pragma once

#include "model/PartitionRecord.h"

#include <QVariantList>
#include <QVariantMap>

// The persisted form of the plan: a list of partition entries, one dictionary of six keys per record
// (and the role and maximum size where a record has them), and whatever other keys the entry the
// record was read from held.
namespace PlanParameters {

inline const QString kFileSystemKey = QStringLiteral("fileSystem");
inline const QString kVolumeNameKey = QStringLiteral("volumeName");
inline const QString kPercentSizeKey = QStringLiteral("percentSize");
inline const QString kAbsoluteSizeKey = QStringLiteral("absoluteSize");
inline const QString kMinimumSizeKey = QStringLiteral("minimumSize");
inline const QString kLockedKey = QStringLiteral("locked");
// Written only when set, so that a plan without roles or maximum sizes is stored as before.
inline const QString kPartitionTypeKey = QStringLiteral("partitionType");
inline const QString kMaximumSizeKey = QStringLiteral("maximumSize");

// The action parameter that holds the plan's entries, and the key under which a run hands the plan
// summary on (with the entries under kPartitionsKey again), as the Partition Script action reads it.
inline const QString kPartitionsKey = QStringLiteral("partitions");
inline const QString kPartitionInfoKey = QStringLiteral("partitionInfo");

QVariantMap entryFromRecord(const PartitionRecord &record);
// Every entry gives a record. A value that is not a dictionary reads as an entry with no keys; a
// "volumeName" that is not a text is taken as missing.
PartitionRecordRef recordFromEntry(const QVariant &entry);

QVariantList arrayFromPartitionList(const PartitionList *plan);
PartitionListRef partitionsFromArray(const QVariantList &entries);

// n records of 100/n percent each (in single precision), named from `untitledFormat` with 1 to n,
// code 2, unlocked, with no absolute or minimum size.
PartitionListRef equalPartitions(int32_t n, const QString &untitledFormat);

// The entries the action's parameters hold under kPartitionsKey (a value that is no list is taken as
// missing: none).
QVariantList storedEntries(const QVariantMap &parameters);
// The plan the action's parameters hold: their entries, or one partition of 100 % named from
// `untitledFormat` when there are none.
PartitionListRef planOfParameters(const QVariantMap &parameters, const QString &untitledFormat);
// What a run hands on under kPartitionInfoKey: the plan's entries and their count, with the
// action's erase and target parameters.
QVariantMap planSummary(const QVariantMap &parameters, const PartitionList *plan);

} // namespace PlanParameters
