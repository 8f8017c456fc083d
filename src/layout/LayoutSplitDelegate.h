#pragma once

#include "model/PartitionRecord.h"
#include "platform/deskframe/SplitView.h"

#include <memory>

class LayoutClient;
class VKPartitionSizeController;

// The split view's delegate for the layout: the limits of a divider drag (from the plan's locks and
// free space and where the split view has the panes), what a divider that cannot move says, and what
// a resize does to the layout: a drag step moves share between the two partitions beside the divider,
// a window resize keeps every share, a new split view size lays the panes out from the shares. It keeps
// no state of its own; the layout's owner holds what it reads and changes, and its client shows the
// sizes the delegate changed.
class LayoutSplitDelegate : public deskframe::SplitViewDelegate {
public:
    // What the delegate reads and changes of the layout's owner.
    class Layout {
    public:
        virtual ~Layout() = default;
        virtual deskframe::SplitView *splitVolumeView() const = 0;
        virtual const PartitionListRef &currentPartitionList() const = 0;
        virtual const std::shared_ptr<VKPartitionSizeController> &partitionSizeController() const = 0;
        // The height the split view takes for the present plan.
        virtual float layoutHeight() const = 0;
        // The layout pass: the controller's heights to the split view, the records from its result.
        virtual void updateSplitView(bool rebuild) = 0;
        // "Home is locked", with the name the partition shows.
        virtual QString lockedReason(const PartitionRecord &record) const = 0;
        virtual QString localizedString(const QString &key) const = 0;
    };

    LayoutSplitDelegate(Layout &layout, LayoutClient &client);

    float splitViewConstrainMinCoordinateOfSubviewAt(
        deskframe::SplitView *splitView, float proposedMinimum, int dividerIndex) override;
    float splitViewConstrainMaxCoordinateOfSubviewAt(
        deskframe::SplitView *splitView, float proposedMaximum, int dividerIndex) override;
    void splitViewResizeSubviewsWithOldSize(deskframe::SplitView *splitView, const QSizeF &oldSize) override;
    void splitViewDidResizeSubviews(deskframe::SplitView *splitView) override;
    void splitViewDidEndLiveResize(deskframe::SplitView *splitView) override;
    // A pinned divider names the locked partition; one between panes at their minimum says so.
    QString splitViewRefusalForDivider(deskframe::SplitView *splitView, int dividerIndex) override;

private:
    Layout &m_layout;
    LayoutClient &m_client;
};
