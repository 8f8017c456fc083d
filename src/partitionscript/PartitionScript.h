#pragma once

#include "partitionscript/ExistingDisk.h"
#include "partitionscript/OutputFormat.h"
#include "partitionscript/RepartDefinitions.h"
#include "partitionscript/ScriptWarnings.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>

namespace partitionscript {

struct ScriptOptions {
    double diskSizeBytes = 0.0;
    double alignmentBytes = double(DiskGeometry::kMebibyte);
    SectorSizes sectors; // none: 512-byte sectors
    OutputFormat format = OutputFormat::Both;
    // What the input says of the disk: in use (mounted, or held by another device) gives a warning;
    // read-only gives a warning and no texts, since nothing could apply them.
    bool diskInUse = false;
    bool diskReadOnly = false;
    // What the disk holds now, whose loss (or that nothing changes) the first warning says.
    ExistingDisk existing;
};

// The table a plan summary ("partitionInfo") makes on one disk, the texts that apply it with the
// standard tools, and what a user must know before applying them. Nothing here touches a disk or runs what it writes.
class PartitionScript {
public:
    static PartitionScript generate(
        const QVariantMap &partitionInfo, const ScriptOptions &options, const TextLookup &texts);

    const QString &sfdisk() const { return m_sfdisk; }
    const QList<RepartDefinition> &repart() const { return m_repart; }
    const QList<ScriptWarning> &warnings() const { return m_warnings; }
    // The resolved table, as tableToVariantList gives it; empty where no disk size is known.
    const QVariantList &table() const { return m_table; }

    const Replacement &replacement() const { return m_replacement; }

    // {"table": [...], "sfdisk": text, "repart": [{"fileName", "text"}], "warnings": [texts],
    //  "replaces": [...], "unchanged": bool, "logicalSectorSize", "alignment" (bytes, where the disk
    //  could be used)}; a format that was not asked for gives an empty text or list.
    QVariantMap toVariantMap() const;

private:
    QVariantList m_table;
    uint64_t m_sectorBytes = 0;
    uint64_t m_alignment = 0;
    QString m_sfdisk;
    QList<RepartDefinition> m_repart;
    QList<ScriptWarning> m_warnings;
    Replacement m_replacement;
};

} // namespace partitionscript
