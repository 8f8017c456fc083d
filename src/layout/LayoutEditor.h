#pragma once

#include "layout/VKPartitionViewParent.h"
#include "model/PartitionRecord.h"
#include "platform/deskframe/ScrollView.h"
#include "platform/deskframe/SplitView.h"
#include "sizing/VKPartitionSizeController.h"

#include <QPointer>
#include <QRectF>

#include <memory>
#include <vector>

// The layout half of the Disk Layout view: the plan shown as one pane per record in the split view,
// each as high as the size controller says. It holds the plan list and the selection, owns the size
// controller, is the split view's delegate (divider limits, resizing) and the panes' parent (clicks,
// keys, selection between panes). What the inspector around it shows, and the texts of its bundle,
// come from its Client. The split view and scroll view are the view's; it refers to them without owning.
class LayoutEditor : public deskframe::SplitViewDelegate, public VKPartitionViewParent {
public:
    // What the layout editor calls on the inspector beside it.
    class Client {
    public:
        virtual ~Client() = default;
        // The selection is now `partition` (none when null): the inspector shows it.
        virtual void showSelectedPartition(const PartitionRecordRef &partition) = 0;
        // A divider drag step, the end of a drag or a split view resize settled: the inspector shows the
        // new sizes.
        virtual void updateUI() = 0;
        virtual void lockPartitionChanged(QWidget *sender) = 0;
        // The control the keyboard goes to from the panes.
        virtual QWidget *controlAfterPanes() const = 0;
        virtual void dividerMovedByKey(int dividerIndex) = 0;
        // The user let go of a divider dragged with the mouse.
        virtual void dividerDragEnded() = 0;
        virtual QString localizedString(const QString &key) const = 0;
    };

    explicit LayoutEditor(Client &client);
    // The view may outlive the editor; neither the split view nor its panes may call back into it.
    ~LayoutEditor() override;
    LayoutEditor(const LayoutEditor &) = delete;
    LayoutEditor &operator=(const LayoutEditor &) = delete;

    // The view's split view and the scroll view around it.
    deskframe::SplitView *splitVolumeView() const { return m_splitVolumeView; }
    void setSplitVolumeView(deskframe::SplitView *splitView) { m_splitVolumeView = splitView; }
    deskframe::ScrollView *scrollVolumeView() const { return m_scrollVolumeView; }
    void setScrollVolumeView(deskframe::ScrollView *scrollView) { m_scrollVolumeView = scrollView; }
    // The editor becomes the split view's delegate, its dividers those between panes.
    void attach();
    // The split view no longer calls the editor.
    void detach();

    const PartitionListRef &currentPartitionList() const { return m_currentPartitionList; }
    void setCurrentPartitionList(PartitionListRef list);
    const std::shared_ptr<VKPartitionSizeController> &partitionSizeController() const
    {
        return m_partitionSizeController;
    }
    void setPartitionSizeController(std::shared_ptr<VKPartitionSizeController> controller);
    const PartitionRecordRef &selectedPartition() const { return m_selectedPartition; }
    void setSelectedPartition(PartitionRecordRef partition);
    double maxPartitionSize() const override { return m_maxPartitionSize; }
    void setMaxPartitionSize(double size) { m_maxPartitionSize = size; }

    // Split view assembly.
    void displaySchemeForPartitions();
    void updateSplitView(bool rebuild);
    // The layout height for the present plan: the scroll view's height less 5, or the minimum layout
    // height (20 × n + (n − 1) × d) when that is greater, made taller where the panes would leave a
    // divider between two unlocked partitions no room to move.
    float layoutHeight() const;
    // After a split or delete: a size controller over the edited plan, laid out for the split view's
    // height `frame` had; the panes rebuilt, the split view's frame as it was and record `index` selected.
    void showEditedPlan(const QRectF &frame, int32_t index);

    // Split view delegate: divider constraints and resizing.
    float splitViewConstrainMinCoordinateOfSubviewAt(
        deskframe::SplitView *splitView, float proposedMinimum, int dividerIndex) override;
    float splitViewConstrainMaxCoordinateOfSubviewAt(
        deskframe::SplitView *splitView, float proposedMaximum, int dividerIndex) override;
    void splitViewResizeSubviewsWithOldSize(deskframe::SplitView *splitView, const QSizeF &oldSize) override;
    void splitViewDidResizeSubviews(deskframe::SplitView *splitView) override;
    void splitViewDidEndLiveResize(deskframe::SplitView *splitView) override;
    // A pinned divider names the locked partition; one between panes at their minimum says so.
    QString splitViewRefusalForDivider(deskframe::SplitView *splitView, int dividerIndex) override;

    // Selection and navigation.
    void partitionSelected(const PartitionRecordRef &partition) override;
    void selectNextPartition();
    void selectPrevPartition();
    QWidget *tabKeyHit() override;
    PartitionRecordRef partitionAfterSelected(bool wrap) const;
    PartitionRecordRef partitionBeforeSelected(bool wrap) const;
    int indexOfSelectedPartition() const;

    // "Home is locked", with the name the partition shows.
    QString lockedReason(const PartitionRecord &record) const;

    // Pane parent calls the client answers.
    void lockPartitionChanged(QWidget *sender) override { m_client.lockPartitionChanged(sender); }
    void dividerMovedByKey(int dividerIndex) override { m_client.dividerMovedByKey(dividerIndex); }
    QString localizedString(const QString &key) const override { return m_client.localizedString(key); }

private:
    // The heights of the split view's panes, top pane first.
    const std::vector<float> &paneHeights() const;

    Client &m_client;
    QPointer<deskframe::SplitView> m_splitVolumeView;
    QPointer<deskframe::ScrollView> m_scrollVolumeView;
    std::shared_ptr<VKPartitionSizeController> m_partitionSizeController;
    PartitionListRef m_currentPartitionList;
    PartitionRecordRef m_selectedPartition;
    double m_maxPartitionSize = 0.0;
    // Which panes updateSplitView resized, kept so that a drag step allocates nothing.
    std::vector<char> m_resizedPanes;
};
