#include "model/PartitionRecord.h"
#include "sizing/VKPartitionSizeController.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPartitionCount = 16;

// Sixteen shares of 6.25 percent with every fourth partition locked, so that a request walks past locks.
PartitionListRef sixteenPartitions()
{
    auto plan = std::make_shared<PartitionList>();
    for (int i = 0; i < kPartitionCount; ++i) {
        auto record = PartitionRecord::create(100.0f / kPartitionCount, std::nullopt, 2);
        record->setLocked(i % 4 == 3);
        plan->push_back(record);
    }
    return plan;
}

std::shared_ptr<VKPartitionSizeController> controllerFor(const PartitionListRef &plan)
{
    return VKPartitionSizeController::create(100.0, nullptr, plan, 1200.0f, 9.0f, 20.0f);
}

// The reference: one plain pass over the same sixteen records.
void sumOfPercents(benchmark::State &state)
{
    const PartitionListRef plan = sixteenPartitions();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const PartitionRecordRef &record : *plan)
            sum += record->percentOfTotal();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(sumOfPercents);

void setupSizes(benchmark::State &state)
{
    const PartitionListRef plan = sixteenPartitions();
    const auto controller = controllerFor(plan);
    for (auto _ : state) {
        controller->setupSizes();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(setupSizes);

// Alternates growing and shrinking the first partition, so every request moves share and lays out again.
void percentRequestWithRelayout(benchmark::State &state)
{
    const PartitionListRef plan = sixteenPartitions();
    const auto controller = controllerFor(plan);
    const PartitionRecordRef first = plan->front();
    bool grow = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            controller->requestPartitionPercentChangeTo(first, grow ? 30.0f : 100.0f / kPartitionCount));
        grow = !grow;
    }
}
BENCHMARK(percentRequestWithRelayout);

} // namespace
