#include "layout/LayoutSplitDelegate.h"

#include "layout/DividerLimits.h"
#include "layout/LayoutClient.h"
#include "layout/SafeGeometry.h"
#include "platform/deskframe/LiveResizeScope.h"
#include "sizing/VKPartitionSizeController.h"

#include <optional>

namespace {

// Divider i as the split view and the plan show it now: the positions of the panes, the locks and the
// free space of the two partitions beside it; none for a divider that they do not both have.
std::optional<DividerLimits::Divider> readDivider(
    const deskframe::SplitView &splitView, const PartitionListRef &plan, int i)
{
    if (!plan || i < 0 || i + 1 >= splitView.subviews().size() || static_cast<size_t>(i) + 1 >= plan->size())
        return std::nullopt;
    const PartitionRecord &above = *(*plan)[static_cast<size_t>(i)];
    const PartitionRecord &below = *(*plan)[static_cast<size_t>(i) + 1];
    return DividerLimits::Divider{ splitView.positions(), splitView.dividerThickness(), above.locked(), below.locked(),
        above.isFreeSpace(), below.isFreeSpace() };
}

} // namespace

LayoutSplitDelegate::LayoutSplitDelegate(Layout &layout, LayoutClient &client)
    : m_layout(layout)
    , m_client(client)
{
}

float LayoutSplitDelegate::splitViewConstrainMinCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMinimum, int dividerIndex)
{
    if (!m_layout.splitVolumeView())
        return proposedMinimum;
    const std::optional<DividerLimits::Divider> divider
        = readDivider(*splitView, m_layout.currentPartitionList(), dividerIndex);
    return divider ? DividerLimits::lowestPosition(*divider, dividerIndex, proposedMinimum) : proposedMinimum;
}

float LayoutSplitDelegate::splitViewConstrainMaxCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMaximum, int dividerIndex)
{
    if (!m_layout.splitVolumeView())
        return proposedMaximum;
    const std::optional<DividerLimits::Divider> divider
        = readDivider(*splitView, m_layout.currentPartitionList(), dividerIndex);
    return divider ? DividerLimits::highestPosition(*divider, dividerIndex, proposedMaximum) : proposedMaximum;
}

void LayoutSplitDelegate::splitViewDidEndLiveResize(deskframe::SplitView *splitView)
{
    // What the inspector leaves alone during a drag (its controls' explanations) follows its end.
    if (m_layout.splitVolumeView() && m_layout.partitionSizeController())
        m_client.updateUI();
    // A key's move is reported by the owner with the pane that took the key, as a step of its run of presses.
    if (splitView && !splitView->endedDragByKeys())
        m_client.dividerDragEnded();
}

QString LayoutSplitDelegate::splitViewRefusalForDivider(deskframe::SplitView *splitView, int dividerIndex)
{
    const PartitionListRef &plan = m_layout.currentPartitionList();
    if (!splitView || !plan || dividerIndex < 0 || dividerIndex + 1 >= splitView->subviews().size()
        || static_cast<size_t>(dividerIndex) + 1 >= plan->size())
        return QString();
    // A locked partition pins the divider; otherwise the limits leave it no room.
    for (const size_t k : { static_cast<size_t>(dividerIndex), static_cast<size_t>(dividerIndex) + 1 }) {
        const PartitionRecord &record = *(*plan)[k];
        if (record.locked())
            return m_layout.lockedReason(record);
    }
    return m_layout.localizedString(QStringLiteral("dividerAtMinimum"));
}

// A divider drag step moves share between the two partitions beside the divider only, measured from
// where the drag began (the size controller's divider drag); a window resize keeps every share.
void LayoutSplitDelegate::splitViewDidResizeSubviews(deskframe::SplitView *)
{
    deskframe::SplitView *splitView = m_layout.splitVolumeView();
    VKPartitionSizeController *controller = m_layout.partitionSizeController().get();
    if (!splitView || !controller)
        return;
    if (deskframe::inLiveResize(splitView->superview())) {
        // The window is being resized: the split view follows the scroll view, the shares stay.
        QRectF frame = splitView->frame();
        frame.setHeight(SafeGeometry::widgetLength(m_layout.layoutHeight()));
        splitView->setFrame(frame);
        controller->resetHeights(splitView->positions().paneHeights);
    } else {
        if (splitView->inLiveResize())
            controller->requestDividerDrag(splitView->draggedDivider(), splitView->positions().paneHeights,
                splitView->dragNumber(), splitView->dragDistance(), splitView->draggedByKeys());
        m_client.updateUI();
    }
    m_layout.updateSplitView(false);
}

// A new split view size lays the panes out again from the shares.
void LayoutSplitDelegate::splitViewResizeSubviewsWithOldSize(deskframe::SplitView *splitView, const QSizeF &)
{
    VKPartitionSizeController *controller = m_layout.partitionSizeController().get();
    if (!splitView || !controller)
        return;
    controller->setViewHeight(static_cast<float>(splitView->frame().height()));
    controller->setupSizes();
    m_layout.updateSplitView(false);
}
