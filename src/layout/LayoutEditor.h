#pragma once

#include "layout/LayoutClient.h"
#include "layout/LayoutSplitDelegate.h"
#include "layout/VKPartitionViewParent.h"
#include "model/PartitionRecord.h"
#include "platform/deskframe/ScrollView.h"
#include "platform/deskframe/SplitView.h"
#include "sizing/VKPartitionSizeController.h"

#include <QPointer>
#include <QRectF>

#include <memory>
#include <vector>

// The one owner of the Disk Layout view's state: the plan shown as one pane per record in the split
// view, the selection, the size controller and, in each record, what its pane shows (height, shrunk,
// selected). One layout pass (updateSplitView) gives the controller's heights to the split view once
// and sets the records once from where the split view put the panes; the panes draw from the records
// and report clicks and keys here, where the selection, the keyboard focus and key moves of dividers
// are decided. Its split delegate answers the split view (divider limits, resizing). What the
// inspector around it shows, and the texts of its bundle, come from its Client. The split view and
// scroll view are the view's; it refers to them without owning.
class LayoutEditor : public VKPartitionViewParent, public LayoutSplitDelegate::Layout {
public:
    using Client = LayoutClient;

    explicit LayoutEditor(Client &client);
    // The view may outlive the editor; neither the split view nor its panes may call back into it.
    ~LayoutEditor() override;
    LayoutEditor(const LayoutEditor &) = delete;
    LayoutEditor &operator=(const LayoutEditor &) = delete;

    // The view's split view and the scroll view around it.
    deskframe::SplitView *splitVolumeView() const override { return m_splitVolumeView; }
    void setSplitVolumeView(deskframe::SplitView *splitView) { m_splitVolumeView = splitView; }
    deskframe::ScrollView *scrollVolumeView() const { return m_scrollVolumeView; }
    void setScrollVolumeView(deskframe::ScrollView *scrollView) { m_scrollVolumeView = scrollView; }
    // The editor's split delegate becomes the split view's delegate, its dividers those between panes.
    void attach();
    // The split view no longer calls the editor.
    void detach();

    const PartitionListRef &currentPartitionList() const override { return m_currentPartitionList; }
    void setCurrentPartitionList(PartitionListRef list);
    const std::shared_ptr<VKPartitionSizeController> &partitionSizeController() const override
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
    void updateSplitView(bool rebuild) override;
    // The layout height for the present plan: the scroll view's height less 5, or the minimum layout
    // height (20 × n + (n − 1) × d) when that is greater, made taller where the panes would leave a
    // divider between two unlocked partitions no room to move.
    float layoutHeight() const override;
    // After a split or delete: a size controller over the edited plan, laid out for the split view's
    // height `frame` had; the panes rebuilt, the split view's frame as it was and record `index` selected.
    void showEditedPlan(const QRectF &frame, int32_t index);

    // What the split view calls: divider limits and resizing.
    LayoutSplitDelegate &splitDelegate() { return m_splitDelegate; }

    // Selection and navigation.
    void partitionSelected(const PartitionRecordRef &partition) override;
    void selectNextPartition();
    void selectPrevPartition();
    // Also gives the keyboard to the newly selected pane when a pane had it.
    QWidget *tabKeyHit() override;
    void paneKeyMovedSelection(const VKPartitionResizeView &pane, PaneStep step) override;
    PartitionRecordRef partitionAfterSelected(bool wrap) const;
    PartitionRecordRef partitionBeforeSelected(bool wrap) const;
    int indexOfSelectedPartition() const;

    // "Home is locked", with the name the partition shows.
    QString lockedReason(const PartitionRecord &record) const override;

    // Key moves of dividers: a pane's keys move the one below it, above it for the last pane.
    void paneKeyMovedDivider(const VKPartitionResizeView &pane, float distance) override;
    QString dividerRefusalFor(const VKPartitionResizeView &pane) const override;

    // Pane parent calls the client answers.
    void lockPartitionChanged(QWidget *sender) override { m_client.lockPartitionChanged(sender); }
    QString localizedString(const QString &key) const override { return m_client.localizedString(key); }

private:
    // The keyboard goes to the selected pane when a pane of the split view has it.
    void focusSelectedPane();
    // Panes made anew for every record, or the panes there given the controller's heights and their
    // records again; see updateSplitView.
    void buildPanes();
    void resizePanes();

    Client &m_client;
    LayoutSplitDelegate m_splitDelegate{ *this, m_client };
    QPointer<deskframe::SplitView> m_splitVolumeView;
    QPointer<deskframe::ScrollView> m_scrollVolumeView;
    std::shared_ptr<VKPartitionSizeController> m_partitionSizeController;
    PartitionListRef m_currentPartitionList;
    PartitionRecordRef m_selectedPartition;
    double m_maxPartitionSize = 0.0;
    // Which panes updateSplitView resized, kept so that a drag step allocates nothing.
    std::vector<char> m_resizedPanes;
    // The shrunk mark each pane of the split view was last laid out with, so that a layout pass
    // redraws a pane whose mark changed although its size did not.
    std::vector<char> m_shownShrunk;
};
