/*
 * Sums a plan in one pass and judges from the sums whether it can fit a disk. The judging methods
 * use only the shares, the gigabytes and the flag that `of` has filled in.
 */
#include "model/PlanTotal.h"

#include <algorithm>
#include <cmath>

PlanTotal PlanTotal::of(const PartitionList &plan)
{
    PlanTotal total;
    for (const PartitionRecordRef &record : plan) {
        if (!record)
            continue;
        ++total.count;
        const PartitionAmount amount = PartitionAmount::of(*record);
        total.hasGigabytes = total.hasGigabytes || amount.inGigabytes();
        total.gigabytes += amount.gigabytes;
        total.percent += amount.percent;
        if (record->isFreeSpace())
            continue;
        total.minimumsDisk = std::max(total.minimumsDisk, amount.diskForMinimum(record->minimumSize()));
        // 0 stands for no limit, so it must not enter the minimum: limits of 0, 500 and 300 give
        // 300.
        if (const double capped = amount.diskForMaximum(record->maximumSize()); capped > 0.0)
            total.maximumsDisk = total.maximumsDisk > 0.0 ? std::min(total.maximumsDisk, capped) : capped;
    }
    return total;
}

PlanTotal::Balance PlanTotal::balance() const
{
    const double apart = percent - 100.0;
    // Shares a rounding error short of 100 count as full: 99.997 is too large. This also keeps
    // smallestDisk from dividing by nearly zero.
    if (hasGigabytes)
        return apart > -kTolerance ? Balance::TooLarge : Balance::WithGigabytes;
    if (std::fabs(apart) <= kTolerance)
        return Balance::Complete;
    return apart > 0.0 ? Balance::Over : Balance::Under;
}

double PlanTotal::difference() const
{
    const double apart = std::fabs(percent - 100.0);
    return apart <= kTolerance ? 0.0 : apart;
}

// 50 GB beside shares of 75 % need 50 × 100 / 25 = 200 GB.
double PlanTotal::smallestDisk() const
{
    // The shares take percent of the disk D, the gigabytes the rest: gigabytes <= D × (100 − percent) / 100.
    return gigabytes * 100.0 / (100.0 - percent);
}
