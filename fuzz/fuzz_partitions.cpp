// A "partitions" parameter of any shape through the plan model and the size controller: it must read
// without crashing, what it writes back must read back to the same plan, and whatever sizes are asked
// for, every pane height stays a finite number of at least the minimum.
#include "FuzzValue.h"

#include "model/PlanParameters.h"
#include "sizing/VKPartitionSizeController.h"

#include <vector>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// NaN never equals itself, so two NaNs count as the same whatever their bits. Everything else is
// compared bit by bit, which tells -0.0 from 0.0 where == would not.
bool sameFloat(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Writes the plan out, reads it back and compares record by record, so a record that is dropped,
// added or altered on either way aborts.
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

void checkHeights(const PartitionList &plan)
{
    for (const PartitionRecordRef &record : plan) {
        const float height = record->currentViewHeight();
        // The finite test is needed besides the minimum: NaN < minimum is false, so a NaN height
        // would pass the second test alone.
        if (!std::isfinite(height) || height < PartitionRecord::kMinimumPaneHeight)
            std::abort();
    }
}

std::vector<float> decodeHeights(FuzzedDataProvider &provider, size_t count)
{
    std::vector<float> heights;
    // Half of the lists have one height per pane; the others may be too short or too long, such as
    // 0 to 5 heights for 3 panes.
    const size_t n = provider.ConsumeBool() ? count : provider.ConsumeIntegralInRange<size_t>(0, count + 2);
    for (size_t i = 0; i < n; ++i)
        heights.push_back(
            provider.ConsumeBool() ? provider.ConsumeIntegralInRange<int>(0, 1000) : fuzzvalue::decodeFloat(provider));
    return heights;
}

// What the layout asks of the controller, in any order and with any numbers.
void driveController(const PartitionListRef &plan, FuzzedDataProvider &provider)
{
    // Ordinary fixed heights are used about half the time, so that many runs work on a usable
    // layout instead of one already broken by its dimensions.
    const float viewHeight = provider.ConsumeBool() ? 295.0f : fuzzvalue::decodeFloat(provider);
    const float dividerHeight = provider.ConsumeBool() ? 9.0f : fuzzvalue::decodeFloat(provider);
    auto controller = VKPartitionSizeController::create(100.0, nullptr, plan, viewHeight, dividerHeight, 20.0f);
    // Creating the controller on the plan must already leave valid heights, before any operation
    // is asked for.
    checkHeights(*plan);
    // The choice of operation below takes a byte on every pass, so the loop ends. An empty plan
    // has to stay out: size() - 1 would wrap round to the largest size_t and index past the list.
    while (provider.remaining_bytes() > 0 && !plan->empty()) {
        const PartitionRecordRef &record = (*plan)[provider.ConsumeIntegralInRange<size_t>(0, plan->size() - 1)];
        switch (provider.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            controller->requestPartitionPercentChangeTo(record, fuzzvalue::decodeFloat(provider));
            break;
        case 1:
            controller->requestPartitionSizeChangeTo(record, fuzzvalue::decodeDouble(provider));
            break;
        case 2:
            // Both calls make one step, so the heights are checked only after the sizes were set
            // up for the new view height.
            controller->setViewHeight(fuzzvalue::decodeDouble(provider));
            controller->setupSizes();
            break;
        case 3:
            controller->resetHeights(decodeHeights(provider, plan->size()));
            break;
        case 4: {
            // Any divider, also none and one past the last.
            const int divider = provider.ConsumeIntegralInRange<int>(-1, static_cast<int>(plan->size()));
            // Drawn into locals first, because C++ does not fix the order in which arguments are
            // evaluated; several draws inside the call could make one input act differently from
            // compiler to compiler. One draw may stay in the call.
            const std::vector<float> heights = decodeHeights(provider, plan->size());
            const int drag = provider.ConsumeIntegralInRange<int>(0, 3);
            const float distance = fuzzvalue::decodeFloat(provider);
            controller->requestDividerDrag(divider, heights, drag, distance, provider.ConsumeBool());
            break;
        }
        default:
            controller->reflectSizeChangesInViews();
            break;
        }
        checkHeights(*plan);
        // Asks from one before the first pane to one past the last. The answers are not looked at;
        // the calls only have to survive these positions.
        for (int position = -1; position <= static_cast<int>(plan->size()); ++position) {
            controller->nextPartitionAfter(position);
            controller->nextResizablePartitionAfter(position);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without a NUL there are no operations, and the run only covers reading, creating the
    // controller and the round trips.
    const auto [value, operations] = fuzzvalue::splitAtNul(data, size);
    const QVariant partitions = fuzzvalue::variantFromBytes(
        reinterpret_cast<const uint8_t *>(value.constData()), static_cast<size_t>(value.size()));
    // A value that does not convert to a list turns into an empty one here, so the checks and the
    // controller have to cope with an empty plan.
    const PartitionListRef plan = PlanParameters::partitionsFromArray(partitions.toList());
    checkRoundTrip(*plan);
    // The provider reads from the array without copying it, so operations must outlive it.
    FuzzedDataProvider provider(
        reinterpret_cast<const uint8_t *>(operations.constData()), static_cast<size_t>(operations.size()));
    driveController(plan, provider);
    // The second round trip covers the sizes the controller left in the records, which the input
    // itself may never hold.
    checkRoundTrip(*plan);
    return 0;
}
