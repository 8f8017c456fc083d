/*
 * Adds up a plan's records once, then judges the sums. balance(), difference() and smallestDisk()
 * read only what of() has filled in. smallestDisk() needs a WithGigabytes answer from balance()
 * first, which keeps its divisor, 100 − percent, at kTolerance or more.
 */
#include "model/PlanTotal.h"

#include <cmath>

namespace {

double amount(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

} // namespace

PlanTotal PlanTotal::of(const PartitionList &plan)
{
    PlanTotal total;
    for (const PartitionRecordRef &record : plan) {
        if (!record)
            continue;
        ++total.count;
        const double gigabytes = amount(record->absoluteSize());
        if (gigabytes > 0.0) {
            total.hasGigabytes = true;
            total.gigabytes += gigabytes;
        } else {
            total.percent += amount(static_cast<double>(record->percentOfTotal()));
        }
    }
    return total;
}

PlanTotal::Balance PlanTotal::balance() const
{
    const double apart = percent - 100.0;
    // Shares that reach 100 within the tolerance leave the gigabytes no room: 99.998 gives −0.002,
    // above −0.005, so TooLarge.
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

double PlanTotal::smallestDisk() const
{
    // The shares take percent of the disk D, the gigabytes the rest: gigabytes <= D × (100 − percent) / 100.
    return gigabytes * 100.0 / (100.0 - percent);
}
