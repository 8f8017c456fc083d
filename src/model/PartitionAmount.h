#pragma once

#include "model/PartitionRecord.h"

// What one partition asks of the disk, the one rule for plans that mix shares and gigabytes: a
// partition sized in gigabytes (an absolute size above 0) is that size, and its share is not counted;
// every other partition is its share. A share or size that is no finite, non-negative number counts as
// 0, as Partition Script reads it. The plan total, the panes, a divider drag and Partition Script all
// read a partition through this.
struct PartitionAmount {
    // Sizes in gigabytes of 2^30 bytes stay below 2^64 bytes, what a disk and the scripts can carry.
    static constexpr double kGigabytesLimit = 17179869184.0;

    double percent = 0.0;
    double gigabytes = 0.0;

    static PartitionAmount of(const PartitionRecord &record);

    bool inGigabytes() const { return gigabytes > 0.0; }
    // The share it takes of a disk of `diskGigabytes`: on the editor's nominal disk of 100 GB, 20 GB
    // stand for 20 %.
    double shareOfDisk(double diskGigabytes) const;
    // The least disk, in gigabytes, on which it gets `minimumGigabytes`: 0 for no minimum, infinity
    // where no disk does (a share of 0, or a size below its minimum).
    double diskForMinimum(double minimumGigabytes) const;
    // The disk, in gigabytes, from which on `maximumGigabytes` holds the share below what it asks
    // for: 0 for no maximum, and for a partition sized in gigabytes, which a maximum does not bound.
    double diskForMaximum(double maximumGigabytes) const;
};
