#pragma once

#include "partitionscript/DiskGeometry.h"
#include "partitionscript/PlanSlot.h"
#include "partitionscript/ScriptWarnings.h"

#include <QList>

#include <cstdint>

namespace partitionscript {

// Where each partition of the plan goes on one disk, as the sfdisk script writes it.
struct PlacedPartition {
    qsizetype slotIndex = 0;
    uint64_t startBytes = 0;
    uint64_t sizeBytes = 0;
    // The plan's last entry is a partition: it takes what is left, so sfdisk gets no size for it.
    bool takesRest = false;
};

// Lays the slots out from the first usable byte. Boundaries fall where the plan's running total of
// shares and sizes puts them, rounded to the alignment, so rounding never adds up along the disk.
// Warns about partitions that do not fit, minimum sizes that are not met and FAT partitions too
// small for FAT32.
QList<PlacedPartition> placePartitions(
    const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings);

// mkfs.fat needs 65525 clusters of 512 bytes and its tables for FAT32: 33 MiB is the smallest whole
// number of MiB that holds them.
constexpr uint64_t kFat32MinimumBytes = 33 * DiskGeometry::kMebibyte;

} // namespace partitionscript
