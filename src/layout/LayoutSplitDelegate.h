#pragma once

#include "platform/deskframe/SplitView.h"

class LayoutEditor;

// The split view's delegate for the layout: the limits of a divider drag (from the plan's locks and
// free space and where the split view has the panes), what a divider that cannot move says, and what
// a resize does to the layout: a drag step moves share between the two partitions beside the divider,
// a window resize keeps every share, a new split view size lays the panes out from the shares. It keeps
// no state of its own; the layout's owner holds what it reads and changes.
class LayoutSplitDelegate : public deskframe::SplitViewDelegate {
public:
    explicit LayoutSplitDelegate(LayoutEditor &editor);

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
    LayoutEditor &m_editor;
};
