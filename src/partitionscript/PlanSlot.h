#pragma once

#include "partitionscript/OutputFormat.h"
#include "partitionscript/PartitionType.h"
#include "partitionscript/ScriptWarnings.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace partitionscript {

// One entry of the plan summary as the scripts see it: a partition of a known type, or a stretch
// of disk left free (free space, and the space of an entry whose file system is unknown).
struct PlanSlot {
    enum class Kind { Partition, Gap };

    // GPT holds at most 128 partitions.
    static constexpr int kMaximumPartitions = 128;

    Kind kind = Kind::Gap;
    int entryNumber = 0; // position in the plan, from 1, as warnings name it
    std::optional<PartitionType> type;
    QString typeName; // the type's name in the warnings' language
    // The name as each output writes it: none where that output cannot carry it safely.
    std::optional<QString> sfdiskName;
    std::optional<QString> repartName;
    float percent = 0.0f; // share of the disk, used when there is no fixed size
    double absoluteBytes = 0.0; // fixed size; 0 for a partition sized by its share
    double minimumBytes = 0.0;
    double maximumBytes = 0.0; // 0 for none
    // The least disk on which the partition gets its minimum size: 0 without one, infinity when none does.
    double diskForMinimumBytes = 0.0;

    bool isFixed() const { return absoluteBytes > 0.0; }
    // What the entry asks for on a disk of this size: its fixed size, or its share.
    double requestedBytes(uint64_t diskBytes) const;
    // What a partition gets on a disk of this size before anything is fitted: a fixed size, or
    // min(max(share, minimum), maximum). Free space is its share.
    double boundedBytes(uint64_t diskBytes) const;
    // A partition sized by its share that has a maximum.
    bool isCapped() const { return kind == Kind::Partition && !isFixed() && maximumBytes > 0.0; }

    // The slots of the summary's "partitions", first entry first. Entries that cannot be written as
    // they stand are reported: an unknown file system becomes a gap, an unsafe name is dropped, an
    // entry without a size and partitions beyond the GPT limit are left out.
    // A name is checked for the outputs `format` writes, with one warning for the first refusal.
    static QList<PlanSlot> readPlan(const QVariantMap &partitionInfo, OutputFormat format, ScriptWarnings &warnings);
};

} // namespace partitionscript
