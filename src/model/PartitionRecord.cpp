/*
 * Builds and copies partition records, picks the name each goes by, and finds a record in a plan
 * by pointer, so an equal copy does not match.
 */
#include "model/PartitionRecord.h"

PartitionRecord::PartitionRecord(float percent, std::optional<QString> name, int32_t fileSystem)
    : m_fileSystem(fileSystem)
    , m_percentOfVolume(percent)
{
    setProposedName(std::move(name));
}

std::shared_ptr<PartitionRecord> PartitionRecord::copy() const
{
    // Starts from a default record, so whatever no setter below carries over, the unknown entry
    // keys included, stays empty or 0.
    auto result = std::make_shared<PartitionRecord>();
    result->setCurrentViewHeight(m_currentViewHeight);
    result->setFileSystem(m_fileSystem);
    result->setPartitionType(m_partitionType);
    result->setLocked(m_locked);
    result->setPercentOfTotal(m_percentOfVolume);
    result->setProposedName(m_proposedName);
    result->setPartitionViewShrunk(m_partitionViewShrunk);
    result->setSelected(m_selected);
    return result;
}

QString PartitionRecord::volumeName() const
{
    // Tested first, so a proposed name held by free space is ignored here.
    if (isFreeSpace())
        return QStringLiteral("freeSpace");
    if (m_proposedName)
        return *m_proposedName;
    return QStringLiteral("untitled");
}

int indexOfRecord(const PartitionList &list, const PartitionRecord *record)
{
    // Otherwise null would match a null entry in the list.
    if (!record)
        return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == record)
            return static_cast<int>(i);
    return -1;
}
