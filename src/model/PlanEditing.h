#pragma once

#include "model/PartitionRecord.h"

// The list work of the split and delete commands. Positions count from 0 (the top pane).
namespace PlanEditing {

// A new list in which the record at `index` is replaced by two halves of its share and of its size in
// gigabytes, named after its volume name with "_1" and "_2" and keeping its code. None when `index`
// is not a position in the plan.
PartitionListRef splitPartitionList(const PartitionList &plan, int32_t index);

// Gives the share of the record at `index` to the next record when that one exists and is unlocked,
// else to the previous one, and removes it from the same list object. Returns false and changes
// nothing when `index` is not a position in the plan or no neighbour exists to receive the share.
bool deleteItemInPartitionList(PartitionList &plan, int32_t index);

} // namespace PlanEditing
