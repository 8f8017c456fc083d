// A "partitions" parameter of any shape through the plan model: it must read without crashing, and
// what it writes back must read back to the same plan.
#include "FuzzValue.h"

#include "model/PlanParameters.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool sameFloat(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void checkRoundTrip(const PartitionList &plan)
{
    const QVariantList written = PlanParameters::arrayFromPartitionList(&plan);
    const PartitionListRef reread = PlanParameters::partitionsFromArray(written);
    if (written.size() != static_cast<qsizetype>(plan.size()) || reread->size() != plan.size())
        std::abort();
    for (size_t i = 0; i < plan.size(); ++i) {
        const PartitionRecord &a = *plan[i];
        const PartitionRecord &b = *(*reread)[i];
        if (a.fileSystem() != b.fileSystem() || !sameFloat(a.percentOfTotal(), b.percentOfTotal())
            || !sameDouble(a.absoluteSize(), b.absoluteSize()) || !sameDouble(a.minimumSize(), b.minimumSize())
            || a.locked() != b.locked() || b.volumeName() != a.volumeName())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [value, operations] = fuzzvalue::splitAtNul(data, size);
    const QVariant partitions = fuzzvalue::variantFromBytes(
        reinterpret_cast<const uint8_t *>(value.constData()), static_cast<size_t>(value.size()));
    const PartitionListRef plan = PlanParameters::partitionsFromArray(partitions.toList());
    checkRoundTrip(*plan);
    return 0;
}
