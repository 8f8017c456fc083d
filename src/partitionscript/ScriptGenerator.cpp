/*
 * Turns a plan and a disk's options into a script by way of two memories: the last plan read, and
 * the resolutions of that plan keyed by disk. A generate call first settles the plan, then finds
 * or computes the resolution and hands it to PartitionScript::forDisk. That order matters, because
 * reading a new plan empties the resolutions, whose keys do not say which plan they belong to.
 */
#include "partitionscript/ScriptGenerator.h"

#include <QHashFunctions>

#include <bit>
#include <utility>

namespace partitionscript {

// m_known has to be declared before m_texts, since the lambda takes its raw pointer while the
// members are being built. Without a lookup, a key is its own text.
ScriptGenerator::ScriptGenerator(TextLookup texts)
    : m_known(std::make_unique<KnownTexts>(KnownTexts{ std::move(texts), {} }))
    , m_texts([known = m_known.get()](const QString &key) {
        auto found = known->known.constFind(key);
        if (found == known->known.constEnd())
            found = known->known.insert(key, known->lookup ? known->lookup(key) : key);
        return *found;
    })
{
}

PartitionScript ScriptGenerator::generateOne(
    const QVariantMap &partitionInfo, const ScriptOptions &options, const TextLookup &texts)
{
    return ScriptGenerator(texts).generate(partitionInfo, options);
}

size_t ScriptGenerator::DiskKeyHash::operator()(const DiskKey &key) const
{
    return qHashRange(key.cbegin(), key.cend());
}

const PlanReading &ScriptGenerator::planFor(const QVariant &partitionInfo, OutputFormat format)
{
    // Only the same map is known to be the same plan: equal values of other types read otherwise.
    const bool held = partitionInfo.typeId() == QMetaType::QVariantMap;
    const bool same = m_plan && held && format == m_planFormat
        && static_cast<const QVariantMap *>(partitionInfo.constData())->isSharedWith(m_planInfo);
    if (!same) {
        // The copy kept here shares the caller's data, so a caller that changes its map detaches
        // from it and no longer matches.
        m_planInfo = held ? *static_cast<const QVariantMap *>(partitionInfo.constData()) : QVariantMap();
        m_planFormat = format;
        m_plan = std::make_unique<const PlanReading>(PlanReading::read(partitionInfo.toMap(), format, m_texts));
        m_resolutions.clear();
    }
    return *m_plan;
}

PartitionScript ScriptGenerator::generate(const QVariant &partitionInfo, const ScriptOptions &options)
{
    // A read-only disk needs neither plan nor resolution, so both memories stay as they are.
    if (options.diskReadOnly)
        return PartitionScript::forDisk(nullptr, options, m_texts);
    const PlanReading &plan = planFor(partitionInfo, options.format);
    const DiskRequest &request = options;
    // As bits, a NaN equals itself; as a number it would never be found again and would add an
    // entry on every call.
    const DiskKey key{ std::bit_cast<uint64_t>(request.diskSizeBytes), std::bit_cast<uint64_t>(request.alignmentBytes),
        std::bit_cast<uint64_t>(request.sectors.logical), std::bit_cast<uint64_t>(request.sectors.physical),
        std::bit_cast<uint64_t>(request.sectors.optimalIO), uint64_t(request.format) };
    auto found = m_resolutions.find(key);
    if (found == m_resolutions.end()) {
        if (m_resolutions.size() >= kMostResolutions)
            m_resolutions.clear();
        found
            = m_resolutions
                  .emplace(key, std::make_shared<const DiskResolution>(DiskResolution::resolve(plan, request, m_texts)))
                  .first;
    }
    return PartitionScript::forDisk(found->second, options, m_texts);
}

} // namespace partitionscript
