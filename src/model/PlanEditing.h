#pragma once

#include "model/PartitionRecord.h"

// The list work of the split and delete commands, and the rules for when they may act. Positions count
// from 0 (the top pane).
namespace PlanEditing {

// The most partitions a plan holds through splitting; the partition-count menu offers 1 to this many.
constexpr size_t kMostPartitions = 16;

// The position of `selected` when the split command may split it: the plan has room for one more
// record, and `selected` is in it, neither free space nor locked. -1 otherwise.
int32_t positionToSplit(const PartitionList &plan, const PartitionRecord *selected);

// The position of `selected` when the delete command may delete it: the plan holds more than one
// record, and `selected` is in it and not locked. -1 otherwise.
int32_t positionToDelete(const PartitionList &plan, const PartitionRecord *selected);

// The position to select once the record at `deleted` is gone: the record that followed it, or else the
// new last record (-1 for an empty plan).
int32_t positionAfterDelete(const PartitionList &plan, int32_t deleted);

// A new list in which the record at `index` is replaced by two halves of its share and of its size in
// gigabytes, named after its volume name with "_1" and "_2" and keeping its code and role; the first half keeps
// the entry's unknown keys. None when `index` is not a position in the plan.
PartitionListRef splitPartitionList(const PartitionList &plan, int32_t index);

// Gives the share of the record at `index` to the next record when that one exists and is unlocked,
// else to the previous one, and removes it from the same list object. Returns false and changes
// nothing when `index` is not a position in the plan or no neighbour exists to receive the share.
bool deleteItemInPartitionList(PartitionList &plan, int32_t index);

} // namespace PlanEditing
