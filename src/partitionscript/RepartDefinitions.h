#pragma once

#include "partitionscript/DiskGeometry.h"
#include "partitionscript/PlanSlot.h"
#include "partitionscript/ResolvedTable.h"
#include "partitionscript/ScriptWarnings.h"

#include <QList>
#include <QString>

namespace partitionscript {

// One systemd-repart definition file: its name (the order repart reads them in) and its text.
struct RepartDefinition {
    QString fileName;
    QString text;
};

// One definition per partition the resolved table makes, of exactly its size (SizeMinBytes= and
// SizeMaxBytes=); the free space after a partition becomes its padding (PaddingMinBytes= and
// PaddingMaxBytes=), so that repart makes the same table. repart cannot leave space before the first
// partition: a warning says so.
QList<RepartDefinition> repartDefinitions(const QList<PlanSlot> &planSlots, const QList<ResolvedPartition> &table,
    const DiskGeometry &disk, ScriptWarnings &warnings);

// The last resort where no disk size is known: a share becomes Weight=, a fixed size SizeMinBytes= and
// SizeMaxBytes=, a minimum size SizeMinBytes=, a maximum size SizeMaxBytes=, free space after a partition its padding,
// so that repart sizes them on the disk it runs on. A warning says so.
QList<RepartDefinition> repartDefinitionsByWeights(
    const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings);

} // namespace partitionscript
