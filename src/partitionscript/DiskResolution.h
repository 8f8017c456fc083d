#pragma once

#include "partitionscript/DiskGeometry.h"
#include "partitionscript/OutputFormat.h"
#include "partitionscript/PlanSlot.h"
#include "partitionscript/RepartDefinitions.h"
#include "partitionscript/ResolvedTable.h"
#include "partitionscript/ScriptWarnings.h"
#include "platform/deskbase/Dictionary.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>

namespace partitionscript {

// The disk a plan is laid out on, as the input and the parameters give it.
struct DiskRequest {
    double diskSizeBytes = 0.0;
    double alignmentBytes = double(DiskGeometry::kMebibyte);
    SectorSizes sectors; // none: 512-byte sectors
    OutputFormat format = OutputFormat::Both;
};

// A plan summary ("partitionInfo") read once for the outputs of one format: its slots and what
// reading it warned about.
struct PlanReading {
    QList<PlanSlot> planSlots;
    QList<ScriptWarning> warnings;

    static PlanReading read(const QVariantMap &partitionInfo, OutputFormat format, const TextLookup &texts);
};

// What a plan makes on a disk of one size and geometry, whatever the disk holds now: the resolved
// table, the texts, and the warnings about the disk, the plan, the table and the texts, in that
// order. Many disks alike share one.
struct DiskResolution {
    QList<PlanSlot> planSlots;
    // The table as tableToVariantList gives it; empty where no disk size is known.
    QVariantList table;
    // The partitions the texts make, to compare with what the disk holds.
    QList<ResolvedPartition> made;
    // Whether what the disk holds is compared with `made`: not where no text could be written.
    bool comparesWithDisk = false;
    uint64_t sectorBytes = 0; // 0 where the disk could not be used
    uint64_t alignment = 0;
    QString sfdisk;
    QList<RepartDefinition> repart;
    QList<ScriptWarning> warnings;
    // The definitions and the warnings' texts as a run hands them on.
    QVariantList repartEntries;
    QVariantList warningTexts;
    // The script of a disk that holds nothing to replace, is not in use and adds no warning, as
    // PartitionScript::toVariantMap gives it: every such disk shares it.
    QVariantMap script;
    // What the script of every disk laid out so shares, as a run hands it on ("alignment",
    // "logicalSectorSize", "repart", "sfdisk", "table"), the warnings' JSON text (warningsText), which
    // ends every such disk's, and `script` in that form (keptScript).
    deskbase::Dictionary sharedScript;
    QByteArray warningsJson;
    QVariant keptScript;

    static DiskResolution resolve(const PlanReading &plan, const DiskRequest &request, const TextLookup &texts);
    // What no disk could be laid out on (a read-only one) gets.
    static const DiskResolution &none();
};

// The warnings' texts as a run hands them on.
QVariantList textsOfWarnings(const QList<ScriptWarning> &warnings);

} // namespace partitionscript
