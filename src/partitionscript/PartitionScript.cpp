/*
 * Puts together the script of one disk from a resolution that other disks may share and the facts
 * that are its own. forDisk gathers the warnings and compares the result with what the disk holds.
 * toVariantMap and toRunValue then start from the resolution's ready-made values and add only what
 * differs for this disk.
 */
#include "partitionscript/PartitionScript.h"

#include "partitionscript/KeptScript.h"

namespace partitionscript {

PartitionScript PartitionScript::forDisk(
    std::shared_ptr<const DiskResolution> resolution, const ScriptOptions &options, const TextLookup &texts)
{
    PartitionScript result;
    ScriptWarnings warnings(texts);
    // Returning before the resolution is touched is what lets it be null here; the accessors then
    // read DiskResolution::none().
    if (options.diskReadOnly) {
        warnings.add(QStringLiteral("warningDiskReadOnly"));
        result.m_warnings = warnings.list();
        return result;
    }
    Q_ASSERT(resolution);
    if (options.diskInUse)
        warnings.add(QStringLiteral("warningDiskInUse"));
    warnings.append(resolution->warnings);
    // Counted before compareWithDisk, which may put a warning in front: a larger count afterwards
    // means the list is no longer the resolution's alone.
    const qsizetype resolvedCount = warnings.list().size();
    if (resolution->comparesWithDisk)
        result.m_replacement = compareWithDisk(options.existing, resolution->planSlots, resolution->made, warnings);
    result.m_warnings = warnings.list();
    result.m_warningsResolved = !options.diskInUse && warnings.list().size() == resolvedCount;
    result.m_resolution = std::move(resolution);
    return result;
}

const QString &PartitionScript::sfdisk() const
{
    return resolution().sfdisk;
}

const QList<RepartDefinition> &PartitionScript::repart() const
{
    return resolution().repart;
}

const QVariantList &PartitionScript::table() const
{
    return resolution().table;
}

QVariantMap PartitionScript::toVariantMap() const
{
    static const QString kReplaces = QStringLiteral("replaces"), kUnchanged = QStringLiteral("unchanged"),
                         kWarnings = QStringLiteral("warnings");
    // Only what this disk adds is made anew.
    QVariantMap script = resolution().script;
    // Inserting detaches `script` from the map it was copied from, so the resolution stays as it
    // was for other disks.
    if (!m_replacement.replaces.isEmpty()) {
        QVariantList replaces;
        replaces.reserve(m_replacement.replaces.size());
        for (const QVariant &entry : m_replacement.replaces)
            replaces.append(replacedEntry(*static_cast<const QVariantMap *>(entry.constData())));
        script.insert(kReplaces, replaces);
    }
    if (m_replacement.unchanged)
        script.insert(kUnchanged, true);
    if (!m_warningsResolved)
        script.insert(kWarnings, textsOfWarnings(m_warnings));
    return script;
}

QVariant PartitionScript::toRunValue() const
{
    const DiskResolution &laidOut = resolution();
    // The shared value fits only a disk that adds nothing. Otherwise the disk's own warnings are
    // counted by subtraction: four in all, two of them from the resolution, leave the first two to
    // be written anew.
    if (m_warningsResolved && m_replacement.replaces.isEmpty() && !m_replacement.unchanged)
        return laidOut.keptScript;
    // The disk's own warnings come before those of its resolution.
    const QVariant kept = keptScript(laidOut.sharedScript, m_replacement.replaces, m_replacement.unchanged, m_warnings,
        m_warnings.size() - laidOut.warnings.size(), laidOut.warningsJson);
    // An invalid value means the text could not carry this disk's entries, so the full map is
    // built instead.
    return kept.isValid() ? kept : QVariant(toVariantMap());
}

const DiskResolution &PartitionScript::resolution() const
{
    return m_resolution ? *m_resolution : DiskResolution::none();
}

} // namespace partitionscript
