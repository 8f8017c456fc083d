#pragma once

#include "model/PartitionAmount.h"
#include "model/PartitionRecord.h"

// What a plan adds up to, as a run hands it on: the shares of the partitions sized by their share,
// and the gigabytes of those sized in gigabytes, each partition read as PartitionAmount says. Free
// space counts like a partition: the plan accounts for it as it does for them.
struct PlanTotal {
    enum class Balance {
        // The shares total 100 and nothing is sized in gigabytes.
        Complete,
        Over,
        Under,
        // Gigabytes are in the plan: whether it fits depends on the disk.
        WithGigabytes,
        // Gigabytes beside shares of 100 or more: no disk holds the plan.
        TooLarge,
    };

    // Shares are single-precision floats: three equal thirds add up to 99.999996. Below half the
    // smallest step the total is shown in (0.01), a difference is rounding, not an over or under.
    static constexpr double kTolerance = 0.005;

    static PlanTotal of(const PartitionList &plan);

    int count = 0;
    double percent = 0.0;
    double gigabytes = 0.0;
    bool hasGigabytes = false;
    // The least disk, in gigabytes, on which every partition gets its minimum size (free space has
    // none): 0 when no minimum is set, infinity when no disk meets them all.
    double minimumsDisk = 0.0;
    // The least disk, in gigabytes, from which on a maximum size holds a partition below its share,
    // so that the maximum sizes leave space over: 0 when no maximum does.
    double maximumsDisk = 0.0;

    bool operator==(const PlanTotal &) const = default;

    Balance balance() const;
    // How far the shares are from 100, always positive; 0 when they are complete.
    double difference() const;
    // The least disk, in gigabytes, that holds the gigabytes beside the shares; for WithGigabytes only.
    double smallestDisk() const;
};
