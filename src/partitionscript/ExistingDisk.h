#pragma once

#include "partitionscript/ResolvedTable.h"
#include "partitionscript/ScriptWarnings.h"
#include "platform/deskbase/Dictionary.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <array>

namespace partitionscript {

// What a disk holds now, as Find Disks describes it in the input dictionary: its path, the type of
// its partition table, a file system on the whole device, and its partitions.
struct ExistingDisk {
    QString path; // empty when the input names no disk: then nothing is known of what it holds
    QString tableType; // "gpt", "dos"; empty where lsblk did not say
    QString fileSystem; // on the whole device
    QString label;
    double sizeBytes = 0.0;
    QVariantList partitions; // Find Disks' entries: "path", "size", "start", "fileSystem", "label", ...

    static ExistingDisk fromDictionary(const deskbase::Dictionary &element);
    static ExistingDisk fromDictionary(const QVariantMap &element);
};

// What applying the texts does to what the disk holds.
struct Replacement {
    // Every partition the disk holds now, as the input describes it, or the disk itself when a file
    // system lies on the whole device; empty when unchanged. Shown with replacedKeys() alone.
    QVariantList replaces;
    // The disk already holds exactly the resolved table: applying it changes nothing.
    bool unchanged = false;
};

// What an entry of "replaces" shows of what is replaced, in the keys' order: "fileSystem", "label",
// "mountPoints", "path", "size" (those the entry has).
const std::array<QString, 5> &replacedKeys();
QVariantMap replacedEntry(const QVariantMap &entry);

// Compares the disk with the partitions the texts make (none where no table was resolved) and puts
// the one-line warning that says what is lost, or that nothing changes, first.
Replacement compareWithDisk(const ExistingDisk &disk, const QList<PlanSlot> &planSlots,
    const QList<ResolvedPartition> &made, ScriptWarnings &warnings);

} // namespace partitionscript
