/*
 * Builds plan dictionaries for the script tests and runs them through the generator. A test makes
 * single entries with entry(), withRole() and freeSpace(), and generated() wraps them with info()
 * into a whole plan, sets the options and returns the resulting script. Texts are read from the
 * bundle in the source tree, so what a test compares with is the string table itself.
 */
#pragma once

#include "model/PlanParameters.h"
#include "partitionscript/ScriptGenerator.h"
#include "partitionscript/ScriptWarnings.h"
#include "platform/deskbase/Bundle.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// Plan summaries as the Disk Layout action hands them on, and the texts of the action's own bundle.
namespace PlanFixtures {

// A plan's gigabytes count as 1024^3 bytes here; the constants are doubles so that fractions such
// as 0.5 GB multiply without truncation.
inline constexpr double kGiB = 1073741824.0;
inline constexpr double kMiB = 1048576.0;

inline QString bundleSourceDir()
{
    return QStringLiteral(DISKLAYOUT_SOURCE_DIR "/src/partitionscript/bundle");
}

// The share stays a float inside the QVariant, so rounding such as that of 100/3 reaches the
// generator as it is. Sizes of 0 mean that none is set.
inline QVariantMap entry(
    int fileSystem, const QString &name, float percent, double absoluteGB = 0.0, double minimumGB = 0.0)
{
    using namespace PlanParameters;
    return { { kFileSystemKey, fileSystem }, { kVolumeNameKey, name },
        { kPercentSizeKey, QVariant::fromValue(percent) }, { kAbsoluteSizeKey, absoluteGB },
        { kMinimumSizeKey, minimumGB }, { kLockedKey, false } };
}

// The entry with a role (a PartitionRole short name, "esp", "root" ...) and, above 0, a maximum size.
inline QVariantMap withRole(QVariantMap entry, const QString &role, double maximumGB = 0.0)
{
    entry.insert(PlanParameters::kPartitionTypeKey, role);
    if (maximumGB > 0.0)
        entry.insert(PlanParameters::kMaximumSizeKey, maximumGB);
    return entry;
}

// File-system code -1 marks a gap in the plan: it takes up room but gets no row in the resolved
// table.
inline QVariantMap freeSpace(float percent, double absoluteGB = 0.0)
{
    return entry(-1, QStringLiteral("freeSpace"), percent, absoluteGB);
}

inline QVariantMap info(const QVariantList &entries)
{
    return { { QStringLiteral("confirmPartition"), true }, { QStringLiteral("specifyTarget"), false },
        { QStringLiteral("targetVolume"), QString() }, { QStringLiteral("numberOfPartitions"), int(entries.size()) },
        { QStringLiteral("partitions"), entries } };
}

inline QVariantList equalShares(int count)
{
    QVariantList entries;
    for (int i = 1; i <= count; ++i)
        entries.append(entry(2, QStringLiteral("Part%1").arg(i), 100.0f / float(count)));
    return entries;
}

inline partitionscript::TextLookup textsOf(const QString &language)
{
    // The returned lookup shares ownership of the bundle, so it stays usable after this function
    // returns. If no bundle opens, each key comes back as its own text.
    std::shared_ptr<const deskbase::Bundle> bundle = deskbase::Bundle::open(bundleSourceDir(), language);
    return [bundle](const QString &key) { return bundle ? bundle->localizedStringForKey(key, {}, {}) : key; };
}

// The script for the plan on a disk of that many gigabytes, its warnings in English.
inline partitionscript::PartitionScript generated(const QVariantList &entries, double diskGB = 64.0,
    partitionscript::OutputFormat format = partitionscript::OutputFormat::Both, double alignmentBytes = kMiB,
    const partitionscript::SectorSizes &sectors = {})
{
    partitionscript::ScriptOptions options;
    options.diskSizeBytes = diskGB * kGiB;
    options.alignmentBytes = alignmentBytes;
    options.sectors = sectors;
    options.format = format;
    return partitionscript::ScriptGenerator::generateOne(info(entries), options, textsOf(QStringLiteral("en")));
}

inline QStringList keysOf(const QList<partitionscript::ScriptWarning> &warnings)
{
    QStringList keys;
    for (const auto &warning : warnings)
        keys.append(warning.key);
    return keys;
}

} // namespace PlanFixtures
