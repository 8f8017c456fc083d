#pragma once

#include "model/PartitionRecord.h"
#include "sizing/DividerDrag.h"

#include <QObject>

#include <memory>
#include <span>
#include <vector>

// The arithmetic of the layout editor: turns each partition's share into the height of its pane,
// decides which panes are shown shrunk, turns pane heights back into shares and balances a size change
// of one partition against the resizable partitions after it. It keeps its results in the records
// (currentViewHeight, partitionViewShrunk) and holds the very plan list that the action owns; it never
// inserts, removes or reorders records. It knows nothing of widgets: where a pane sequence is asked
// for it takes the panes' bounds heights, top pane first.
class VKPartitionSizeController {
public:
    // Lays the plan out at once (setupSizes). `parent` is stored without owning it and never used.
    // `minHeight` is accepted for the callers' sake; the minimum pane height is always
    // PartitionRecord::kMinimumPaneHeight.
    static std::shared_ptr<VKPartitionSizeController> create(double driveSize, QObject *parent,
        PartitionListRef initialPartitions, float viewHeight, float dividerHeight, float minHeight);

    VKPartitionSizeController(double driveSize, QObject *parent, PartitionListRef initialPartitions, float viewHeight,
        float dividerHeight, float minHeight);

    // Geometry.
    void setViewHeight(double height);
    // Each pane from its share, gigabytes counting as their share of the drive; where panes are held at
    // the minimum, the others share the rest of the height in proportion to their shares.
    void setupSizes();
    // The least split view height, not below `viewHeight`, at which setupSizes leaves every divider
    // between two unlocked partitions room to move by a minimum pane height, but for dividers that have
    // none even at 100 points a pane.
    float viewHeightWithRoomToDrag(float viewHeight) const;
    float heightOfPartitionView(int position) const;
    bool partitionShrunk(int position) const;
    float viewHeightFromPartitionPercent(float percent) const;
    double partitionSizeFromViewHeight(float height) const;
    int nextPartitionAfter(int position) const;
    int nextResizablePartitionAfter(int position) const;

    // Size change requests.
    bool requestPartitionPercentChangeTo(const PartitionRecordRef &partition, float percent);
    bool requestPartitionSizeChangeTo(const PartitionRecordRef &partition, double gigabytes);
    // Lays every pane out again after a size request: a share below 1 % shrunk, the others in proportion
    // to their shares, gigabytes counting as their share of the drive; a pane that comes out below the
    // minimum is raised to it, its room taken from the others in proportion as setupSizes does.
    void reflectSizeChangesInViews();
    void resetHeights(std::span<const float> paneHeights);
    // A step of a drag of divider `divider` through the split view, its pointer `distance` points from
    // where drag number `drag` began; `paneHeights` are every pane's heights after the split view moved
    // the divider. The share moves as DividerDrag measures it from the drag's start; where the pair's
    // shares were those of their panes' heights, each takes the share of its new height.
    // Every other record keeps its share and takes its pane's height. Always true.
    // Key presses (`byKeys`) in a row are one drag.
    bool requestDividerDrag(int divider, std::span<const float> paneHeights, int drag, float distance, bool byKeys);

    // Read-only views of the fields, for the callers and tests.
    const PartitionListRef &currentPartitionList() const { return m_currentPartitionList; }
    QObject *parent() const { return m_parent; }
    double totalDriveSize() const { return m_totalDriveSize; }
    float dividerHeight() const { return m_dividerHeight; }
    float viewHeight() const { return m_viewHeight; }
    float minViewHeight() const { return m_minViewHeight; }
    int32_t partitionCount() const { return m_partitionCount; }
    // m_viewHeight − (m_partitionCount − 1) × m_dividerHeight, in single precision.
    float availableHeight() const;

private:
    struct PaneLayout {
        float height;
        bool shrunk;
    };
    // What the layout reads of a record: its pane's share, whether it is free space, its lock, and the
    // shrunk mark a lone pane keeps.
    struct PaneSource {
        float share;
        bool freeSpace;
        bool locked;
        bool shrunk;
        bool operator==(const PaneSource &) const = default;
    };
    // The record at `position` as the layout reads it; every record so.
    PaneSource recordSource(size_t position) const;
    void readPanes(std::vector<PaneSource> &sources) const;
    // viewHeightFromPartitionPercent for `available` points.
    float heightFromPercent(float percent, float available) const;
    // The share a record's pane is drawn from.
    float nominalShare(const PartitionRecord &record) const;
    // The panes' heights and shrunk marks setupSizes gives for `available` points, leaving the records.
    // `sourceAt(k)` gives pane k's PaneSource, for `count` panes.
    template <class SourceAt>
    void layOut(const SourceAt &sourceAt, size_t count, float available, std::vector<PaneLayout> &panes) const;
    template <class SourceAt>
    void shareRoomInProportion(const SourceAt &sourceAt, float available, std::vector<PaneLayout> &panes) const;
    // viewHeightWithRoomToDrag worked out anew, by halving the heights between `viewHeight` and 100
    // points a pane.
    float searchViewHeightWithRoomToDrag(std::span<const PaneSource> sources, float viewHeight) const;
    // Records other than the dragged pair take their panes' heights; whether `divider` is one of the panes'.
    bool followPanesBesideTheDrag(int divider, std::span<const float> paneHeights) const;
    // Whether the pair's shares are those of their panes' heights, neither shrunk nor sized in gigabytes.
    bool sharesFollowHeights(const PartitionRecord &upper, const PartitionRecord &lower) const;
    // The record at `position`, or none outside the plan.
    PartitionRecord *recordAt(int position) const;
    static bool isResizable(const PartitionRecord &record);
    // Adds `share` to the first resizable partition after `position`; false when there is none.
    bool giveToNextResizablePartition(int position, float share);

    PartitionListRef m_currentPartitionList;
    QObject *m_parent = nullptr;
    double m_totalDriveSize = 0.0;
    float m_dividerHeight = 0.0f;
    float m_viewHeight = 0.0f;
    float m_minViewHeight = PartitionRecord::kMinimumPaneHeight;
    int32_t m_partitionCount = 0;
    DividerDrag m_drag;
    std::vector<PaneLayout> m_layout;
    // The last answer of viewHeightWithRoomToDrag, what it was worked out from, and its buffers.
    struct RoomToDrag {
        bool known = false;
        float viewHeight = 0.0f;
        float height = 0.0f;
        std::vector<PaneSource> measured;
        std::vector<PaneSource> sources;
        std::vector<PaneLayout> panes;
        std::vector<char> wanted;
    };
    mutable RoomToDrag m_roomToDrag;
    // Which panes the proportional layout holds at the minimum; kept for its storage.
    mutable std::vector<bool> m_holds;
};
