// DiskLayoutAction: the split view assembly. The plan is shown as one pane per record in the split
// view, each as high as the size controller says.

#include "action/DiskLayoutAction.h"
#include "layout/SafeGeometry.h"
#include "layout/VKPartitionResizeView.h"

namespace {

int recordCount(const PartitionListRef &plan)
{
    return plan ? static_cast<int>(plan->size()) : 0;
}

} // namespace

float DiskLayoutAction::layoutHeight() const
{
    const int n = recordCount(m_currentPartitionList);
    const float d = splitVolumeView ? splitVolumeView->dividerThickness() : 0.0f;
    const float visible = (scrollVolumeView ? static_cast<float>(scrollVolumeView->frame().height()) : 0.0f) - 5.0f;
    // 20 × n in double and (n − 1) × d in float, the sum rounded to float: the mix is part of the result.
    const float minimum = static_cast<float>(20.0 * n + static_cast<float>(n - 1) * d);
    return minimum > visible ? minimum : visible;
}

void DiskLayoutAction::displaySchemeForPartitions()
{
    if (!splitVolumeView || !scrollVolumeView)
        return;
    const float height = SafeGeometry::widgetLength(layoutHeight());
    setPartitionSizeController(VKPartitionSizeController::create(m_maxPartitionSize, this, m_currentPartitionList,
        height, splitVolumeView->dividerThickness(), VKPartitionSizeController::kMinimumPaneHeight));
    updateSplitView(true);
    splitVolumeView->setNeedsDisplay();
    partitionSelected(recordCount(m_currentPartitionList) > 0 ? m_currentPartitionList->front() : nullptr);
}

void DiskLayoutAction::updateSplitView(bool rebuild)
{
    deskframe::SplitView *splitView = splitVolumeView;
    VKPartitionSizeController *controller = m_partitionSizeController.get();
    if (!splitView || !scrollVolumeView || !controller)
        return;

    // A copy: panes are removed while it is walked.
    const QList<deskframe::View *> panes = splitView->subviews();
    const int n = recordCount(m_currentPartitionList);
    const qreal width = splitView->bounds().width();
    // The controller is told the very height the frame gets, so that the nested resize calls find the
    // frame where this call leaves it.
    const float height = SafeGeometry::widgetLength(layoutHeight());
    QRectF frame = splitView->frame();
    frame.setHeight(height);

    if (rebuild) {
        for (deskframe::View *pane : panes)
            splitView->removeSubview(pane);
        splitView->setFrame(frame);
        controller->setViewHeight(height);
        for (int k = 0; k < n; ++k) {
            const float paneHeight = SafeGeometry::widgetLength(controller->heightOfPartitionView(k));
            auto *pane = new VKPartitionResizeView(QRectF(0, 0, width, paneHeight));
            // The parent first: the pane's texts come from its string table.
            pane->setParent(this);
            pane->setPartition((*m_currentPartitionList)[static_cast<size_t>(k)]);
            pane->setShrunk(controller->partitionShrunk(k));
            splitView->addSubview(pane);
        }
    } else {
        splitView->setFrame(frame);
        controller->setViewHeight(height);
        for (int k = 0; k < panes.size() && k < n; ++k) {
            auto *pane = qobject_cast<VKPartitionResizeView *>(panes[k]);
            if (!pane)
                continue;
            const QSizeF size(width, SafeGeometry::widgetLength(controller->heightOfPartitionView(k)));
            // Where the walk is, unless a nested call moved the panes meanwhile.
            const QList<deskframe::View *> &now = splitView->subviews();
            const qsizetype position = now.value(k) == pane ? k : now.indexOf(pane);
            const PartitionRecordRef record
                = position >= 0 && position < n ? (*m_currentPartitionList)[static_cast<size_t>(position)] : nullptr;
            const bool shrunk = controller->partitionShrunk(k);
            // A drag step changes two panes; the rest keep what they show, and the scroll view's
            // setNeedsDisplay below still catches a record changed in place.
            if (pane->bounds().size() == size && pane->parentAction() == this && pane->partition() == record
                && pane->shrunk() == shrunk)
                continue;
            pane->setFrameSize(size);
            pane->setParent(this);
            pane->setPartition(record);
            pane->setShrunk(shrunk);
        }
    }
    splitView->adjustSubviews();
    // The records follow the panes wherever the split view's fitting put them, so that a drag step
    // starts from the heights the user sees.
    controller->resetHeights(paneHeights());
    // A drag step changes only the two panes beside the divider, which redraw themselves as they are
    // resized; every other pane still shows what it drew.
    if (!splitView->inLiveResize())
        scrollVolumeView->setNeedsDisplay();
}
