#pragma once

#include "partitionscript/OutputFormat.h"
#include "partitionscript/RepartDefinitions.h"
#include "partitionscript/ScriptWarnings.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace partitionscript {

struct ScriptOptions {
    double diskSizeBytes = 0.0;
    double alignmentBytes = double(DiskGeometry::kMebibyte);
    OutputFormat format = OutputFormat::Both;
    // What the input says of the disk: in use (mounted, or held by another device) gives a warning;
    // read-only gives a warning and no texts, since nothing could apply them.
    bool diskInUse = false;
    bool diskReadOnly = false;
};

// The texts that apply a plan summary ("partitionInfo") with the standard tools, and what a user
// must know before applying them. Nothing here touches a disk or runs what it writes.
class PartitionScript {
public:
    static PartitionScript generate(
        const QVariantMap &partitionInfo, const ScriptOptions &options, const TextLookup &texts);

    const QString &sfdisk() const { return m_sfdisk; }
    const QList<RepartDefinition> &repart() const { return m_repart; }
    const QList<ScriptWarning> &warnings() const { return m_warnings; }

    // {"sfdisk": text, "repart": [{"fileName", "text"}], "warnings": [texts]}; a format that was not
    // asked for gives an empty text or list.
    QVariantMap toVariantMap() const;

private:
    QString m_sfdisk;
    QList<RepartDefinition> m_repart;
    QList<ScriptWarning> m_warnings;
};

} // namespace partitionscript
