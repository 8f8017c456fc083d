// What the undo history pays to learn whether an edit changed Disk Layout's plan: the partitions
// parameter as updateParameters writes it twice (the same plan, or its last share changed), compared
// as stored values. Reference: the same two values written as JSON texts and the texts compared.
#include "model/PlanParameters.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/StoredValue.h"

#include <benchmark/benchmark.h>

namespace {

// EFI 0.5 %, swap 8 GB, then equal shares; the last share given as `lastShare`.
QVariant partitions(int count, float lastShare)
{
    QVariantList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto record = PartitionRecord::create(i == count - 1 ? lastShare : 99.5f / float(count - 1),
            QStringLiteral("Partition %1").arg(i), i == 0 ? 5 : 2);
        if (i == 1)
            record->setAbsoluteSize(8.0);
        entries.append(PlanParameters::entryFromRecord(*record));
    }
    return entries;
}

struct Plans {
    explicit Plans(int count)
        : before(partitions(count, 1.0f))
        , same(partitions(count, 1.0f))
        , changed(partitions(count, 2.0f))
    {
    }
    QVariant before;
    QVariant same;
    QVariant changed;
};

const Plans &plans(int count)
{
    static const Plans small(16);
    static const Plans large(40000);
    return count == 16 ? small : large;
}

void storedValues(benchmark::State &state)
{
    const Plans &plan = plans(int(state.range(0)));
    const QVariant &after = state.range(1) ? plan.changed : plan.same;
    for (auto _ : state)
        benchmark::DoNotOptimize(pipeworks::sameStoredValue(plan.before, after));
}

void jsonTexts(benchmark::State &state)
{
    const Plans &plan = plans(int(state.range(0)));
    const QVariant &after = state.range(1) ? plan.changed : plan.same;
    for (auto _ : state)
        benchmark::DoNotOptimize(pipeworks::JsonWriter::toJson(plan.before) == pipeworks::JsonWriter::toJson(after));
}

// Arguments: partitions, and whether the last share changed.
BENCHMARK(storedValues)->ArgsProduct({ { 16, 40000 }, { 0, 1 } })->Unit(benchmark::kMicrosecond);
BENCHMARK(jsonTexts)->ArgsProduct({ { 16, 40000 }, { 0, 1 } })->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
