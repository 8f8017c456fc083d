/*
 * Looks up a pane of the editor's split view by index on every call, then reads its height, shrunk
 * state or click points or has it select itself, giving nullopt or doing nothing where the pane is
 * missing.
 */
#include "layout/PlanPanes.h"

#include "layout/LayoutEditor.h"
#include "layout/VKPartitionResizeView.h"

namespace {

VKPartitionResizeView *paneAt(const LayoutEditor &editor, int index)
{
    const deskframe::SplitView *splitView = editor.splitVolumeView();
    if (!splitView || index < 0 || index >= splitView->subviews().size())
        return nullptr;
    // Null as well for a subview of another class, so callers need one test only.
    return qobject_cast<VKPartitionResizeView *>(splitView->subviews()[index]);
}

} // namespace

namespace PlanPanes {

std::optional<Shown> shown(const LayoutEditor &editor, int index)
{
    const VKPartitionResizeView *pane = paneAt(editor, index);
    if (!pane)
        return std::nullopt;
    return Shown{ static_cast<float>(pane->frame().height()), pane->shrunk() };
}

void selectAsClicked(const LayoutEditor &editor, int index)
{
    if (VKPartitionResizeView *pane = paneAt(editor, index))
        pane->selectAsClicked();
}

std::optional<Spot> pointClearOfPadlock(const LayoutEditor &editor, int index)
{
    VKPartitionResizeView *pane = paneAt(editor, index);
    if (!pane)
        return std::nullopt;
    return Spot{ pane, pane->pointClearOfPadlock() };
}

std::optional<Spot> padlockCentre(const LayoutEditor &editor, int index)
{
    VKPartitionResizeView *pane = paneAt(editor, index);
    const QRectF padlock = pane ? pane->padlockRect() : QRectF();
    // A missing pane leaves the rectangle empty, so this test covers that case too.
    if (padlock.isEmpty())
        return std::nullopt;
    return Spot{ pane, padlock.center() };
}

} // namespace PlanPanes
