#pragma once

#include "partitionscript/DiskPlacement.h"
#include "partitionscript/PlanSlot.h"

#include <QList>
#include <QString>

namespace partitionscript {

// The sfdisk script of a placed plan: a GPT label and one line per partition with its start, size
// (none for a last partition that takes what is left), type and, when it has a safe one, its name.
// Positions are written in MiB, so the script means the same on disks of any sector size.
QString sfdiskScript(const QList<PlanSlot> &planSlots, const QList<PlacedPartition> &placed);

} // namespace partitionscript
