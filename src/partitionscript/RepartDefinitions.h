#pragma once

#include "partitionscript/DiskGeometry.h"
#include "partitionscript/PlanSlot.h"
#include "partitionscript/ScriptWarnings.h"

#include <QList>
#include <QString>

namespace partitionscript {

// One systemd-repart definition file: its name (the order repart reads them in) and its text.
struct RepartDefinition {
    QString fileName;
    QString text;
};

// One definition per partition. A share becomes Weight=, a fixed size SizeMinBytes= and
// SizeMaxBytes=, a minimum size SizeMinBytes=; free space after a partition becomes its padding.
// repart sizes on the disk it runs on, so the definitions do not depend on the disk size; only the
// alignment rounds the fixed sizes, as in the sfdisk script.
QList<RepartDefinition> repartDefinitions(
    const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings);

} // namespace partitionscript
