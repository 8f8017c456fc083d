#pragma once

#include "partitionscript/DiskResolution.h"
#include "partitionscript/ExistingDisk.h"
#include "partitionscript/OutputFormat.h"
#include "partitionscript/RepartDefinitions.h"
#include "partitionscript/ScriptWarnings.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace partitionscript {

// The disk as the input describes it, beside its size and geometry.
struct ScriptOptions : DiskRequest {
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
    // The script of the disk that `options` describe, laid out as `resolution` says (which only a
    // read-only disk may lack): with the warnings about the disk itself and what applying the texts replaces.
    static PartitionScript forDisk(
        std::shared_ptr<const DiskResolution> resolution, const ScriptOptions &options, const TextLookup &texts);

    const QString &sfdisk() const;
    const QList<RepartDefinition> &repart() const;
    const QList<ScriptWarning> &warnings() const { return m_warnings; }
    // The resolved table, as tableToVariantList gives it; empty where no disk size is known.
    const QVariantList &table() const;

    const Replacement &replacement() const { return m_replacement; }

    // {"table": [...], "sfdisk": text, "repart": [{"fileName", "text"}], "warnings": [texts],
    //  "replaces": [...], "unchanged": bool, "logicalSectorSize", "alignment" (bytes, where the disk
    //  could be used)}; a format that was not asked for gives an empty text or list.
    QVariantMap toVariantMap() const;
    // The same as a run hands it on (keptScript): what this disk shares with others alike is not copied.
    QVariant toRunValue() const;

private:
    // The resolution laid out, or what a read-only disk gets.
    const DiskResolution &resolution() const;

    std::shared_ptr<const DiskResolution> m_resolution;
    QList<ScriptWarning> m_warnings;
    // The warnings are the resolution's alone, so their texts are the resolution's too.
    bool m_warningsResolved = false;
    Replacement m_replacement;
};

} // namespace partitionscript
