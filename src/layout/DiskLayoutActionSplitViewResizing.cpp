// DiskLayoutAction: resizes reported by the split view. A divider drag turns the two changed pane
// heights into shares; a window resize keeps every share; a new split view size lays the panes out
// again from the shares.

#include "action/DiskLayoutAction.h"
#include "layout/SafeGeometry.h"

#include <vector>

namespace {

// The panes' bounds heights, top pane first, as the size controller reads them.
std::vector<float> paneHeights(const deskframe::SplitView &splitView)
{
    std::vector<float> heights;
    heights.reserve(static_cast<size_t>(splitView.subviews().size()));
    for (const deskframe::View *pane : splitView.subviews())
        heights.push_back(static_cast<float>(pane->bounds().height()));
    return heights;
}

} // namespace

void DiskLayoutAction::splitViewDidResizeSubviews(deskframe::SplitView *)
{
    deskframe::SplitView *splitView = splitVolumeView;
    if (!splitView || !m_partitionSizeController)
        return;
    if (deskframe::inLiveResize(splitView->superview())) {
        // The window is being resized: the split view follows the scroll view, the shares stay.
        QRectF frame = splitView->frame();
        frame.setHeight(SafeGeometry::widgetLength(layoutHeight()));
        splitView->setFrame(frame);
        m_partitionSizeController->resetHeights(paneHeights(*splitView));
    } else {
        if (splitView->inLiveResize())
            m_partitionSizeController->requestHeightReview(paneHeights(*splitView));
        updateUI();
    }
    updateSplitView(false);
}

void DiskLayoutAction::splitViewResizeSubviewsWithOldSize(deskframe::SplitView *splitView, const QSizeF &)
{
    if (!splitView || !m_partitionSizeController)
        return;
    m_partitionSizeController->setViewHeight(static_cast<float>(splitView->frame().height()));
    m_partitionSizeController->setupSizes();
    updateSplitView(false);
}
