// DiskLayoutAction: resizes reported by the split view. A divider drag step moves share between the
// two partitions beside the divider only (the size controller's height review); a window resize keeps
// every share; a new split view size lays the panes out again from the shares.

#include "action/DiskLayoutAction.h"
#include "layout/SafeGeometry.h"

const std::vector<float> &DiskLayoutAction::paneHeights()
{
    // The panes' bounds heights, as the size controller reads them.
    m_paneHeights.clear();
    if (splitVolumeView)
        for (const deskframe::View *pane : splitVolumeView->subviews())
            m_paneHeights.push_back(static_cast<float>(pane->bounds().height()));
    return m_paneHeights;
}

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
        m_partitionSizeController->resetHeights(paneHeights());
    } else {
        if (splitView->inLiveResize())
            m_partitionSizeController->requestHeightReview(splitView->draggedDivider(), paneHeights());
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
