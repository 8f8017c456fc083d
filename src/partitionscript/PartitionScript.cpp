#include "partitionscript/PartitionScript.h"

namespace partitionscript {

PartitionScript PartitionScript::forDisk(
    std::shared_ptr<const DiskResolution> resolution, const ScriptOptions &options, const TextLookup &texts)
{
    PartitionScript result;
    ScriptWarnings warnings(texts);
    if (options.diskReadOnly) {
        warnings.add(QStringLiteral("warningDiskReadOnly"));
        result.m_warnings = warnings.list();
        return result;
    }
    Q_ASSERT(resolution);
    if (options.diskInUse)
        warnings.add(QStringLiteral("warningDiskInUse"));
    warnings.append(resolution->warnings);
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
    return (m_resolution ? *m_resolution : DiskResolution::none()).sfdisk;
}

const QList<RepartDefinition> &PartitionScript::repart() const
{
    return (m_resolution ? *m_resolution : DiskResolution::none()).repart;
}

const QVariantList &PartitionScript::table() const
{
    return (m_resolution ? *m_resolution : DiskResolution::none()).table;
}

QVariantMap PartitionScript::toVariantMap() const
{
    static const QString kReplaces = QStringLiteral("replaces"), kUnchanged = QStringLiteral("unchanged"),
                         kWarnings = QStringLiteral("warnings");
    // Only what this disk adds is made anew.
    QVariantMap script = (m_resolution ? *m_resolution : DiskResolution::none()).script;
    if (!m_replacement.replaces.isEmpty())
        script.insert(kReplaces, m_replacement.replaces);
    if (m_replacement.unchanged)
        script.insert(kUnchanged, true);
    if (!m_warningsResolved)
        script.insert(kWarnings, textsOfWarnings(m_warnings));
    return script;
}

} // namespace partitionscript
