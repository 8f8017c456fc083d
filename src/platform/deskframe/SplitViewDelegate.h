#pragma once

#include <QSizeF>
#include <QString>

namespace deskframe {

class SplitView;

// What a split view asks of and tells its delegate. Positions are the top edges of dividers, in points
// from the split view's top edge; divider i lies between pane i and pane i + 1.
class SplitViewDelegate {
public:
    virtual ~SplitViewDelegate() = default;

    virtual float splitViewConstrainMinCoordinateOfSubviewAt(
        SplitView *splitView, float proposedMinimum, int dividerIndex)
        = 0;
    virtual float splitViewConstrainMaxCoordinateOfSubviewAt(
        SplitView *splitView, float proposedMaximum, int dividerIndex)
        = 0;
    // Called in place of the split view's own resizing of its panes when its size changed.
    virtual void splitViewResizeSubviewsWithOldSize(SplitView *splitView, const QSizeF &oldSize) = 0;
    // Called after a size change (following the call above) and after every divider drag step.
    virtual void splitViewDidResizeSubviews(SplitView *splitView) = 0;
    // Called once a divider drag (by the mouse, or one step by the keyboard) has ended, after the panes
    // were told: for what is not worth doing on every step.
    virtual void splitViewDidEndLiveResize(SplitView *splitView) { (void)splitView; }
    // Why divider i cannot move, shown over it as its tooltip; asked only for a divider whose limits
    // leave it no room. Empty when the delegate gives no reason.
    virtual QString splitViewRefusalForDivider(SplitView *splitView, int dividerIndex)
    {
        (void)splitView;
        (void)dividerIndex;
        return {};
    }
};

} // namespace deskframe
