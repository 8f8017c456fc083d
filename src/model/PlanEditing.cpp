#include "model/PlanEditing.h"

namespace PlanEditing {

int32_t positionToSplit(const PartitionList &plan, const PartitionRecord *selected)
{
    if (plan.size() >= kMostPartitions || !selected || selected->isFreeSpace() || selected->locked())
        return -1;
    return indexOfRecord(plan, selected);
}

int32_t positionToDelete(const PartitionList &plan, const PartitionRecord *selected)
{
    if (!selected || selected->locked() || plan.size() <= 1)
        return -1;
    return indexOfRecord(plan, selected);
}

int32_t positionAfterDelete(const PartitionList &plan, int32_t deleted)
{
    if (deleted >= 0 && static_cast<size_t>(deleted) < plan.size())
        return deleted;
    return static_cast<int32_t>(plan.size()) - 1;
}

PartitionListRef splitPartitionList(const PartitionList &plan, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= plan.size())
        return nullptr;
    const PartitionRecord &original = *plan[static_cast<size_t>(index)];
    const float half = original.percentOfTotal() / 2.0f;
    // A partition sized in gigabytes hands each half half its size, or the plan would lose it.
    const double halfSize = original.absoluteSize() / 2.0;
    const QString name = original.volumeName();

    auto result = std::make_shared<PartitionList>();
    result->reserve(plan.size() + 1);
    for (size_t i = 0; i < plan.size(); ++i) {
        if (static_cast<int32_t>(i) != index) {
            result->push_back(plan[i]);
            continue;
        }
        // The first half goes on as the partition that was split, with the keys its entry had that
        // this program does not know; the second is new and starts without (an identifier in them
        // must not name two partitions).
        for (const char *suffix : { "_1", "_2" }) {
            PartitionRecordRef halfRecord
                = PartitionRecord::create(half, name + QLatin1String(suffix), original.fileSystem());
            halfRecord->setAbsoluteSize(halfSize);
            // Both halves keep the role: a split root is two root partitions until the user says otherwise.
            halfRecord->setPartitionType(original.partitionType());
            if (result->size() == size_t(index))
                halfRecord->setOtherEntryKeys(original.otherEntryKeys());
            result->push_back(std::move(halfRecord));
        }
    }
    return result;
}

bool deleteItemInPartitionList(PartitionList &plan, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= plan.size())
        return false;
    const size_t i = static_cast<size_t>(index);
    PartitionRecord *receiver = nullptr;
    if (i + 1 < plan.size() && !plan[i + 1]->locked())
        receiver = plan[i + 1].get();
    else if (i > 0)
        receiver = plan[i - 1].get();
    // With no receiver the share would be lost: refuse instead.
    if (!receiver)
        return false;
    receiver->setPercentOfTotal(plan[i]->percentOfTotal() + receiver->percentOfTotal());
    plan.erase(plan.begin() + index);
    return true;
}

} // namespace PlanEditing
