#pragma once

#include "partitionscript/DiskGeometry.h"
#include "partitionscript/PlanSlot.h"
#include "partitionscript/ResolvedTable.h"

#include <QList>
#include <QString>

namespace partitionscript {

// The sfdisk script of a resolved table: a GPT label, the disk's sector size, and one line per
// partition made with its start and size in those sectors, its type and, when it has a safe one, its
// name. sfdisk given the script for a disk of other sectors converts them, so the bytes stay the same.
QString sfdiskScript(const QList<PlanSlot> &planSlots, const QList<ResolvedPartition> &table, const DiskGeometry &disk);

} // namespace partitionscript
