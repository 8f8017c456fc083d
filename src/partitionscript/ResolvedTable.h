#pragma once

#include "partitionscript/DiskGeometry.h"
#include "partitionscript/PlanSlot.h"
#include "partitionscript/ScriptWarnings.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <cstdint>

namespace partitionscript {

// One partition of the plan as it is made on one disk: where it starts and how large it is, in bytes
// (whole aligned units), and why it differs from what the plan asked for. An entry that does not fit
// is kept, left out, so that the table says so beside the others.
struct ResolvedPartition {
    qsizetype slotIndex = 0;
    int number = 0; // the partition's number in the table, from 1; 0 when it is left out
    uint64_t startBytes = 0;
    uint64_t sizeBytes = 0;
    QStringList reasons; // texts, in the warnings' language

    bool isLeftOut() const { return number == 0; }
    uint64_t endBytes() const { return startBytes + sizeBytes; }
};

// Lays the slots out from the first usable byte. Boundaries fall where the plan's running total of
// shares and sizes puts them, rounded to the alignment, so rounding never adds up along the disk; the
// last partition takes what is left. Warns about partitions that do not fit, minimum sizes that are not
// met and FAT partitions too small for FAT32. The disk must know its size.
QList<ResolvedPartition> resolveTable(
    const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings);

// The partitions that are made, without those left out.
QList<ResolvedPartition> madePartitions(const QList<ResolvedPartition> &table);

// [{"number", "entry", "name", "type", "start", "size", "end", "startSector", "sizeSectors",
//   "endSector", "reasons"}]: bytes and the disk's logical sectors, ends inclusive as fdisk shows
// them; a partition left out has only "entry", "name", "type" and "reasons".
QVariantList tableToVariantList(
    const QList<PlanSlot> &planSlots, const QList<ResolvedPartition> &table, const DiskGeometry &disk);

// mkfs.fat needs 65525 clusters of 512 bytes and its tables for FAT32: 33 MiB is the smallest whole
// number of MiB that holds them.
constexpr uint64_t kFat32MinimumBytes = 33 * DiskGeometry::kMebibyte;

} // namespace partitionscript
