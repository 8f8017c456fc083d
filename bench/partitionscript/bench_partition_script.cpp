// Partition Script's run over 100,000 disk dictionaries as Find Disks and Disk Layout hand them on,
// beside Disk Layout's run over the same dictionaries and a reference that only hands on one finished
// result per dictionary.
#include "action/DiskLayoutRunAction.h"
#include "partitionscript/PartitionScriptAction.h"
#include "platform/deskbase/Bundle.h"

#include <QVariantList>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qsizetype kDictionaries = 100000;

QVariantMap planEntry(int fileSystem, const QString &name, double percent, double absoluteGB)
{
    return { { QStringLiteral("fileSystem"), fileSystem }, { QStringLiteral("volumeName"), name },
        { QStringLiteral("percentSize"), percent }, { QStringLiteral("absoluteSize"), absoluteGB },
        { QStringLiteral("minimumSize"), 0.0 }, { QStringLiteral("locked"), false } };
}

QVariantMap partitionEntry(int number, qlonglong start, qlonglong size, const QString &fileSystem)
{
    return { { QStringLiteral("path"), QStringLiteral("/dev/sdb%1").arg(number) }, { QStringLiteral("size"), size },
        { QStringLiteral("start"), start }, { QStringLiteral("fileSystem"), fileSystem },
        { QStringLiteral("mountPoints"), QStringList() } };
}

// An EFI partition of 512 MB, 8 GB of swap, and shares for root and home.
QVariantList planEntries()
{
    return { planEntry(5, QStringLiteral("EFI"), 0.5, 0.5), planEntry(2, QStringLiteral("Swap"), 8.0, 8.0),
        planEntry(2, QStringLiteral("Root"), 30.0, 0.0), planEntry(2, QStringLiteral("Home"), 61.5, 0.0) };
}

// Disks of 8 to 1000 GB (993 sizes in turn, or with `distinct` one MiB more on every turn, so that no
// two are alike), every other one holding two partitions with file systems, all with the plan.
QVariantList diskDictionaries(bool distinct = false)
{
    const QVariantMap info{ { QStringLiteral("numberOfPartitions"), 4 },
        { QStringLiteral("partitions"), planEntries() } };
    QVariantList disks;
    disks.reserve(kDictionaries);
    for (qsizetype i = 0; i < kDictionaries; ++i) {
        const qlonglong size = (8 + i % 993) * (qlonglong(1) << 30) + (distinct ? (i / 993 + 1) << 20 : 0);
        QVariantList partitions;
        if (i % 2 == 0)
            partitions = { partitionEntry(1, 1 << 20, qlonglong(1) << 30, QStringLiteral("vfat")),
                partitionEntry(2, (qlonglong(1) << 30) + (1 << 20), size / 2, QStringLiteral("ext4")) };
        disks.append(QVariantMap{ { QStringLiteral("disk"), QStringLiteral("/dev/sd%1").arg(i) },
            { QStringLiteral("diskSize"), size }, { QStringLiteral("removable"), false },
            { QStringLiteral("readOnly"), false }, { QStringLiteral("inUse"), false },
            { QStringLiteral("logicalSectorSize"), i % 3 == 0 ? 4096 : 512 },
            { QStringLiteral("physicalSectorSize"), 4096 }, { QStringLiteral("optimalIOSize"), 0 },
            { QStringLiteral("partitions"), partitions }, { QStringLiteral("warnings"), QStringList() },
            { QStringLiteral("partitionInfo"), info } });
    }
    return disks;
}

// The action of the bundle in the build tree, with its default parameters and `parameters` over them.
template <typename Action>
std::unique_ptr<Action> makeAction(const char *bundleName, const QVariantMap &parameters = {})
{
    auto bundle = deskbase::Bundle::open(
        QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/") + QLatin1String(bundleName), QStringLiteral("en"));
    if (!bundle)
        return nullptr;
    QVariantMap merged = bundle->infoDictionary().value(QStringLiteral("defaultParameters")).toMap();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        merged.insert(it.key(), it.value());
    return std::make_unique<Action>(bundle, merged);
}

// One iteration is the action's run over the whole input; the figure per dictionary is the time
// divided by 100,000.
void timeRuns(benchmark::State &state, pipeworks::PWBundleAction *action, bool distinctDisks = false)
{
    if (!action) {
        state.SkipWithError("the action's bundle is not in the build tree");
        return;
    }
    action->opened();
    const QVariantList disks = diskDictionaries(distinctDisks);
    for (auto _ : state) {
        pipeworks::RunValue output = action->runWithInputFromActionError(disks, nullptr, nullptr);
        benchmark::DoNotOptimize(output);
    }
    state.SetItemsProcessed(state.iterations() * kDictionaries);
}

void partitionScriptRun(benchmark::State &state)
{
    const auto action = makeAction<PartitionScriptAction>("PartitionScript.action");
    timeRuns(state, action.get());
}
BENCHMARK(partitionScriptRun)->Unit(benchmark::kMillisecond);

// The same where every disk differs in size, so that none shares another's table.
void partitionScriptRunDistinctDisks(benchmark::State &state)
{
    const auto action = makeAction<PartitionScriptAction>("PartitionScript.action");
    timeRuns(state, action.get(), true);
}
BENCHMARK(partitionScriptRunDistinctDisks)->Unit(benchmark::kMillisecond);

// Disk Layout's run with the same plan over the same dictionaries: it puts its plan summary into each.
void diskLayoutRun(benchmark::State &state)
{
    const auto action
        = makeAction<DiskLayoutRunAction>("DiskLayout.action", { { QStringLiteral("partitions"), planEntries() } });
    timeRuns(state, action.get());
}
BENCHMARK(diskLayoutRun)->Unit(benchmark::kMillisecond);

// The reference: every dictionary of the same input handed on with one result put in, as a run that
// did no work per dictionary would.
void handOnOneResult(benchmark::State &state)
{
    const QVariantList disks = diskDictionaries();
    const QVariantMap result{ { QStringLiteral("sfdisk"), QStringLiteral("label: gpt\n") },
        { QStringLiteral("warnings"), QStringList() } };
    for (auto _ : state) {
        QVariantList output = disks;
        for (QVariant &disk : output) {
            QVariantMap map = disk.toMap();
            map.insert(QStringLiteral("partitionScript"), result);
            disk = map;
        }
        benchmark::DoNotOptimize(output);
    }
    state.SetItemsProcessed(state.iterations() * kDictionaries);
}
BENCHMARK(handOnOneResult)->Unit(benchmark::kMillisecond);

} // namespace
