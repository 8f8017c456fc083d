#pragma once

#include "model/FileSystemCode.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One partition of the plan: its proposed name, file system, role, share, absolute, minimum and
// maximum size, lock, and the state of its pane (height, shrunk, selected). A plain record: it checks nothing, except
// that a pane height below the minimum pane height is stored as that minimum.
class PartitionRecord {
public:
    // The minimum pane height: no pane of the layout is lower, except a free-space pane while a divider
    // is dragged. The one definition of it; the size controller, the divider limits and the split view
    // all take it from here.
    static constexpr float kMinimumPaneHeight = 20.0f;

    // A free-space record with no name and a share of 0.
    PartitionRecord() = default;
    PartitionRecord(float percent, std::optional<QString> name, int32_t fileSystem);

    static std::shared_ptr<PartitionRecord> create(float percent, std::optional<QString> name, int32_t fileSystem)
    {
        return std::make_shared<PartitionRecord>(percent, std::move(name), fileSystem);
    }

    // A new record with this one's view height (raised to 20), code, role, lock, share, name, shrunk and
    // selected flags; the absolute, minimum and maximum sizes are not copied.
    std::shared_ptr<PartitionRecord> copy() const;

    const std::optional<QString> &proposedName() const { return m_proposedName; }
    void setProposedName(std::optional<QString> name) { m_proposedName = std::move(name); }

    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool partitionViewShrunk() const { return m_partitionViewShrunk; }
    void setPartitionViewShrunk(bool shrunk) { m_partitionViewShrunk = shrunk; }

    float currentViewHeight() const { return m_currentViewHeight; }
    // Below the minimum pane height (or NaN, which is not "at least" anything) the minimum is stored.
    void setCurrentViewHeight(float height)
    {
        m_currentViewHeight = !(height >= kMinimumPaneHeight) ? kMinimumPaneHeight : height;
    }

    int32_t fileSystem() const { return m_fileSystem; }
    void setFileSystem(int32_t code) { m_fileSystem = code; }
    float percentOfTotal() const { return m_percentOfVolume; }
    void setPercentOfTotal(float percent) { m_percentOfVolume = percent; }
    double absoluteSize() const { return m_absoluteSizeInGB; }
    void setAbsoluteSize(double gigabytes) { m_absoluteSizeInGB = gigabytes; }
    double minimumSize() const { return m_minSizeInGB; }
    void setMinimumSize(double gigabytes) { m_minSizeInGB = gigabytes; }
    // 0 (or less) is none: the partition grows with its share.
    double maximumSize() const { return m_maxSizeInGB; }
    void setMaximumSize(double gigabytes) { m_maxSizeInGB = gigabytes; }
    // A PartitionRole short name; empty for Automatic (the type follows the file system).
    const QString &partitionType() const { return m_partitionType; }
    void setPartitionType(QString shortName) { m_partitionType = std::move(shortName); }

    bool isFreeSpace() const { return m_fileSystem == FileSystemCode::FreeSpace; }

    // The name the partition is shown, stored and split under: "freeSpace" for free space, the
    // proposed name when one is held (even an empty one), "untitled" otherwise. Both fixed texts are
    // returned as they are; callers that show them look them up in the string table.
    QString volumeName() const;

    // The keys of the record's stored entry that this program does not know ("uuid", "note"), written
    // back as they were read.
    const QVariantMap &otherEntryKeys() const { return m_otherEntryKeys; }
    void setOtherEntryKeys(QVariantMap keys) { m_otherEntryKeys = std::move(keys); }

private:
    std::optional<QString> m_proposedName;
    bool m_selected = false;
    bool m_locked = false;
    bool m_partitionViewShrunk = false;
    float m_currentViewHeight = 0.0f;
    int32_t m_fileSystem = FileSystemCode::FreeSpace;
    float m_percentOfVolume = 0.0f;
    double m_absoluteSizeInGB = 0.0;
    double m_minSizeInGB = 0.0;
    double m_maxSizeInGB = 0.0;
    QString m_partitionType;
    QVariantMap m_otherEntryKeys;
};

using PartitionRecordRef = std::shared_ptr<PartitionRecord>;
// The plan: an ordered list of records, first partition (top pane) first. The action and the size
// controller hold the very same list object.
using PartitionList = std::vector<PartitionRecordRef>;
using PartitionListRef = std::shared_ptr<PartitionList>;

// The position of the record in the list (by identity), or -1.
int indexOfRecord(const PartitionList &list, const PartitionRecord *record);
