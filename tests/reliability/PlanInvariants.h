#pragma once

#include <QString>
#include <QVariantMap>

// The rules every state of the Disk Layout view keeps, checked on what its `print plan` reports
// (pipeworks::ReplayPlan::replayPlanValues), so that both the in-process random user and the replay fuzzer
// can ask them of an action however it was loaded.
namespace planinvariants {

// The first rule the plan breaks, described; empty when it keeps them all:
// - at least one record, exactly one selected, and `selected` names it;
// - every record has its pane, and every pane height is a finite number, at least the minimum pane
//   height unless the record is free space;
// - the split view's size is finite.
// With `finiteRecords`, every share and size of the records must be finite too (not so for plans read
// from any file, whose stored values are kept as they are).
QString violation(const QVariantMap &plan, bool finiteRecords);

} // namespace planinvariants
