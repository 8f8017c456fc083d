#include "model/PartitionAmount.h"

#include <cmath>
#include <limits>

namespace {

double amount(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

} // namespace

PartitionAmount PartitionAmount::of(const PartitionRecord &record)
{
    PartitionAmount result;
    result.gigabytes = amount(record.absoluteSize());
    if (!result.inGigabytes())
        result.percent = amount(static_cast<double>(record.percentOfTotal()));
    return result;
}

double PartitionAmount::shareOfDisk(double diskGigabytes) const
{
    if (!inGigabytes())
        return percent;
    return diskGigabytes > 0.0 ? gigabytes * 100.0 / diskGigabytes : 0.0;
}

double PartitionAmount::diskForMinimum(double minimumGigabytes) const
{
    const double minimum = amount(minimumGigabytes);
    if (minimum == 0.0)
        return 0.0;
    constexpr double never = std::numeric_limits<double>::infinity();
    if (inGigabytes())
        return gigabytes >= minimum ? 0.0 : never;
    // The share takes percent of the disk D: minimum <= D × percent / 100.
    return percent > 0.0 ? minimum * 100.0 / percent : never;
}

double PartitionAmount::diskForMaximum(double maximumGigabytes) const
{
    const double maximum = amount(maximumGigabytes);
    if (maximum == 0.0 || inGigabytes() || percent == 0.0)
        return 0.0;
    // The share takes percent of the disk D: it is held once D × percent / 100 > maximum.
    return maximum * 100.0 / percent;
}
