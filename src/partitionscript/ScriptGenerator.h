#pragma once

#include "partitionscript/DiskResolution.h"
#include "partitionscript/PartitionScript.h"
#include "partitionscript/ScriptWarnings.h"

#include <QHash>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace partitionscript {

// Writes the scripts of many disks with the same texts, as one run does: a plan summary is read
// once while the same one (the very map, as one plan handed to every dictionary is) comes again, and
// the plan is resolved once for every disk of the same size, sectors and alignment. What a script
// says never depends on what came before it.
class ScriptGenerator {
public:
    explicit ScriptGenerator(TextLookup texts);
    // The script of one plan summary on one disk, for a caller with no run of disks.
    static PartitionScript generateOne(
        const QVariantMap &partitionInfo, const ScriptOptions &options, const TextLookup &texts);

    PartitionScript generate(const QVariant &partitionInfo, const ScriptOptions &options);

private:
    // The disk size, alignment and sector sizes as their bits (NaN included), and the format.
    using DiskKey = std::array<uint64_t, 6>;
    struct DiskKeyHash {
        size_t operator()(const DiskKey &key) const;
    };
    // Disks beyond this many sizes start the memory anew, so that it stays small.
    static constexpr size_t kMostResolutions = 4096;

    const PlanReading &planFor(const QVariant &partitionInfo, OutputFormat format);

    // Every disk's warnings ask for the same few texts: each is looked up once. Held apart, so that
    // it stays where m_texts finds it when the generator moves.
    struct KnownTexts {
        TextLookup lookup;
        QHash<QString, QString> known;
    };
    std::unique_ptr<KnownTexts> m_known;
    TextLookup m_texts;
    QVariantMap m_planInfo;
    OutputFormat m_planFormat = OutputFormat::Both;
    std::unique_ptr<const PlanReading> m_plan;
    // Hashed: a tree of many sizes costs a cache miss at every level of every lookup.
    std::unordered_map<DiskKey, std::shared_ptr<const DiskResolution>, DiskKeyHash> m_resolutions;
};

} // namespace partitionscript
