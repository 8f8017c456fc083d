#include "layout/LayoutEditor.h"

#include "layout/SafeGeometry.h"
#include "layout/VKPartitionResizeView.h"
#include "platform/deskbase/Format.h"
#include "platform/deskframe/LiveResizeScope.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollArea>

namespace {

// What m_shownShrunk holds for a pane whose mark the editor never gave it.
constexpr char kUnknownMark = 2;

int recordCount(const PartitionListRef &plan)
{
    return plan ? static_cast<int>(plan->size()) : 0;
}

// The divider a pane's Alt+Up and Alt+Down move: the one below the pane, above it for the last pane;
// -1 for none.
int keyboardDivider(const deskframe::SplitView *split, const VKPartitionResizeView &pane)
{
    const qsizetype count = split ? split->subviews().size() : 0;
    const qsizetype index = split ? split->indexOfSubview(&pane) : -1;
    if (count < 2 || index < 0)
        return -1;
    return static_cast<int>(index + 1 < count ? index : index - 1);
}

} // namespace

LayoutEditor::LayoutEditor(Client &client)
    : m_client(client)
{
}

LayoutEditor::~LayoutEditor()
{
    if (!m_splitVolumeView)
        return;
    if (m_splitVolumeView->delegate() == &m_splitDelegate)
        m_splitVolumeView->setDelegate(nullptr);
    for (deskframe::View *pane : m_splitVolumeView->subviews())
        if (auto *partitionView = qobject_cast<VKPartitionResizeView *>(pane))
            partitionView->setParent(static_cast<VKPartitionViewParent *>(nullptr));
}

void LayoutEditor::attach()
{
    m_splitVolumeView->setDelegate(&m_splitDelegate);
    m_splitVolumeView->setIsPaneSplitter(true);
    m_splitVolumeView->setProtectedPaneHeight(PartitionRecord::kMinimumPaneHeight);
}

void LayoutEditor::detach()
{
    if (m_splitVolumeView)
        m_splitVolumeView->setDelegate(nullptr);
}

void LayoutEditor::setCurrentPartitionList(PartitionListRef list)
{
    if (list == m_currentPartitionList)
        return;
    m_currentPartitionList = std::move(list);
}

void LayoutEditor::setPartitionSizeController(std::shared_ptr<VKPartitionSizeController> controller)
{
    if (controller == m_partitionSizeController)
        return;
    m_partitionSizeController = std::move(controller);
}

void LayoutEditor::setSelectedPartition(PartitionRecordRef partition)
{
    if (partition == m_selectedPartition)
        return;
    m_selectedPartition = std::move(partition);
}

float LayoutEditor::layoutHeight() const
{
    const int n = recordCount(m_currentPartitionList);
    const float d = m_splitVolumeView ? m_splitVolumeView->dividerThickness() : 0.0f;
    const float visible = (m_scrollVolumeView ? static_cast<float>(m_scrollVolumeView->frame().height()) : 0.0f) - 5.0f;
    // 20 × n in double and (n − 1) × d in float, the sum rounded to float: the mix is part of the result.
    const float minimum = static_cast<float>(
        static_cast<double>(PartitionRecord::kMinimumPaneHeight) * n + static_cast<float>(n - 1) * d);
    const float height = minimum > visible ? minimum : visible;
    // Taller, and scrolled, where the panes would leave a divider no room to move.
    const VKPartitionSizeController *controller = m_partitionSizeController.get();
    if (!controller || controller->currentPartitionList() != m_currentPartitionList)
        return height;
    return controller->viewHeightWithRoomToDrag(height);
}

void LayoutEditor::displaySchemeForPartitions()
{
    if (!m_splitVolumeView || !m_scrollVolumeView)
        return;
    const float height = SafeGeometry::widgetLength(layoutHeight());
    setPartitionSizeController(VKPartitionSizeController::create(m_maxPartitionSize, nullptr, m_currentPartitionList,
        height, m_splitVolumeView->dividerThickness(), PartitionRecord::kMinimumPaneHeight));
    // The new plan may need a taller view, which the controller can say only now.
    if (const float grown = SafeGeometry::widgetLength(layoutHeight()); grown != height) {
        m_partitionSizeController->setViewHeight(grown);
        m_partitionSizeController->setupSizes();
    }
    updateSplitView(true);
    m_splitVolumeView->setNeedsDisplay();
    partitionSelected(recordCount(m_currentPartitionList) > 0 ? m_currentPartitionList->front() : nullptr);
}

void LayoutEditor::showEditedPlan(const QRectF &frame, int32_t index)
{
    deskframe::SplitView &splitView = *m_splitVolumeView;
    setPartitionSizeController(VKPartitionSizeController::create(m_maxPartitionSize, nullptr, m_currentPartitionList,
        static_cast<float>(frame.height()), splitView.dividerThickness(), PartitionRecord::kMinimumPaneHeight));
    updateSplitView(true);
    splitView.setFrame(frame);
    splitView.setNeedsDisplay();
    partitionSelected((*m_currentPartitionList)[static_cast<size_t>(index)]);
}

// One layout pass: the controller's heights go to the split view once, and the records take once
// the heights the split view gave the panes.
void LayoutEditor::updateSplitView(bool rebuild)
{
    deskframe::SplitView *splitView = m_splitVolumeView;
    VKPartitionSizeController *controller = m_partitionSizeController.get();
    if (!splitView || !m_scrollVolumeView || !controller)
        return;

    // The controller is told the very height the frame gets, so that the nested resize calls find the
    // frame where this call leaves it. A drag keeps the height it began with.
    const float height = splitView->inLiveResize() ? static_cast<float>(splitView->frame().height())
                                                   : SafeGeometry::widgetLength(layoutHeight());
    // The panes go before the frame changes: a new height lays out the panes there.
    if (rebuild) {
        // A copy: panes are removed while it is walked.
        const QList<deskframe::View *> panes = splitView->subviews();
        for (deskframe::View *pane : panes)
            splitView->removeSubview(pane);
    }
    QRectF frame = splitView->frame();
    frame.setHeight(height);
    splitView->setFrame(frame);
    controller->setViewHeight(height);
    if (rebuild)
        buildPanes();
    else
        resizePanes();
    splitView->adjustSubviews();
    // The records follow the panes wherever the split view's fitting put them, so that a drag step
    // starts from the heights the user sees.
    controller->resetHeights(splitView->positions().paneHeights);
    // A drag step changes only the two panes beside the divider, which redraw themselves as they are
    // resized; every other pane still shows what it drew.
    if (!splitView->inLiveResize())
        m_scrollVolumeView->setNeedsDisplay();
}

void LayoutEditor::buildPanes()
{
    deskframe::SplitView &splitView = *m_splitVolumeView;
    const VKPartitionSizeController &controller = *m_partitionSizeController;
    const int n = recordCount(m_currentPartitionList);
    const qreal width = splitView.bounds().width();
    m_shownShrunk.clear();
    for (int k = 0; k < n; ++k) {
        const float paneHeight = SafeGeometry::widgetLength(controller.heightOfPartitionView(k));
        auto *pane = new VKPartitionResizeView(QRectF(0, 0, width, paneHeight));
        // The parent first: the pane's texts come from its string table.
        pane->setParent(this);
        pane->setPartition((*m_currentPartitionList)[static_cast<size_t>(k)]);
        splitView.addSubview(pane);
        m_shownShrunk.push_back(controller.partitionShrunk(k) ? 1 : 0);
    }
}

void LayoutEditor::resizePanes()
{
    deskframe::SplitView &splitView = *m_splitVolumeView;
    const VKPartitionSizeController &controller = *m_partitionSizeController;
    const QList<deskframe::View *> panes = splitView.subviews();
    const int n = recordCount(m_currentPartitionList);
    const qreal width = splitView.bounds().width();
    // Sizes first, records after: a pane given its record describes its divider, and the split view
    // then works out where its panes lie once for all the new sizes instead of once for each pane.
    const qsizetype count = std::min<qsizetype>(panes.size(), n);
    std::vector<char> &resized = m_resizedPanes;
    resized.assign(static_cast<size_t>(count), 0);
    // A pane the editor did not build shows a mark it does not know.
    if (m_shownShrunk.size() < static_cast<size_t>(count))
        m_shownShrunk.resize(static_cast<size_t>(count), kUnknownMark);
    for (qsizetype k = 0; k < count; ++k) {
        const QSizeF size(width, SafeGeometry::widgetLength(controller.heightOfPartitionView(static_cast<int>(k))));
        if (qobject_cast<VKPartitionResizeView *>(panes[k]) && panes[k]->bounds().size() != size) {
            panes[k]->setFrameSize(size);
            resized[static_cast<size_t>(k)] = 1;
        }
    }
    for (qsizetype k = 0; k < count; ++k) {
        auto *pane = qobject_cast<VKPartitionResizeView *>(panes[k]);
        if (!pane)
            continue;
        const QList<deskframe::View *> &now = splitView.subviews();
        const qsizetype position = now.value(k) == pane ? k : now.indexOf(pane);
        const PartitionRecordRef record
            = position >= 0 && position < n ? (*m_currentPartitionList)[static_cast<size_t>(position)] : nullptr;
        const char shrunk = controller.partitionShrunk(static_cast<int>(k)) ? 1 : 0;
        char &shown = m_shownShrunk[static_cast<size_t>(k)];
        // A drag step changes two panes; the rest keep what they show, and the scroll view's
        // setNeedsDisplay after the pass still catches a record changed in place.
        if (!resized[static_cast<size_t>(k)] && pane->parentAction() == this && pane->partition() == record
            && shown == shrunk)
            continue;
        pane->setParent(this);
        // Given its record again, the pane redraws what changed, its mark among it.
        pane->setPartition(record);
        shown = shrunk;
    }
}

QString LayoutEditor::lockedReason(const PartitionRecord &record) const
{
    const QString name = record.isFreeSpace() ? localizedString(record.volumeName()) : record.volumeName();
    return deskbase::formatWithArguments(localizedString(QStringLiteral("lockedReasonFormat")), { name });
}

int LayoutEditor::indexOfSelectedPartition() const
{
    if (!m_currentPartitionList || !m_selectedPartition)
        return -1;
    return indexOfRecord(*m_currentPartitionList, m_selectedPartition.get());
}

void LayoutEditor::partitionSelected(const PartitionRecordRef &partition)
{
    // A copy: the argument may be the selection itself, which the walk below replaces.
    const PartitionRecordRef record = partition;
    if (!record)
        setSelectedPartition(nullptr);
    if (m_currentPartitionList) {
        for (const PartitionRecordRef &candidate : *m_currentPartitionList) {
            if (candidate == record) {
                candidate->setSelected(true);
                setSelectedPartition(record);
            } else {
                candidate->setSelected(false);
            }
        }
    }

    m_client.showSelectedPartition(record);
    m_splitVolumeView->adjustSubviews();
    // The panes draw their selection from the records; a relayout alone need not repaint them.
    for (deskframe::View *pane : m_splitVolumeView->subviews())
        pane->setNeedsDisplay();
}

void LayoutEditor::selectNextPartition()
{
    const size_t count = m_currentPartitionList ? m_currentPartitionList->size() : 0;
    if (count <= 1)
        return;
    const int index = indexOfSelectedPartition();
    // With none selected (-1) this selects the first record, as at the end of the plan.
    if (index + 1 < static_cast<int>(count))
        partitionSelected((*m_currentPartitionList)[static_cast<size_t>(index + 1)]);
    else
        partitionSelected(m_currentPartitionList->front());
}

void LayoutEditor::selectPrevPartition()
{
    const size_t count = m_currentPartitionList ? m_currentPartitionList->size() : 0;
    if (count <= 1)
        return;
    const int index = indexOfSelectedPartition();
    // With none selected the selection comes in from the end, as from before the first record.
    if (index <= 0)
        partitionSelected(m_currentPartitionList->back());
    else
        partitionSelected((*m_currentPartitionList)[static_cast<size_t>(index - 1)]);
}

QWidget *LayoutEditor::tabKeyHit()
{
    // The modifiers of the key event being handled: Shift-Tab (back-tab) carries Shift.
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
        selectPrevPartition();
    else
        selectNextPartition();
    focusSelectedPane();
    return m_client.controlAfterPanes();
}

void LayoutEditor::paneKeyMovedSelection(const VKPartitionResizeView &pane, PaneStep step)
{
    auto *split = qobject_cast<deskframe::SplitView *>(pane.superview());
    if (!split)
        return;
    const qsizetype count = split->subviews().size();
    const qsizetype index = split->indexOfSubview(&pane);
    qsizetype target = -1;
    switch (step) {
    case PaneStep::Previous:
        target = index - 1;
        break;
    case PaneStep::Next:
        target = index + 1;
        break;
    case PaneStep::First:
        target = 0;
        break;
    case PaneStep::Last:
        target = count - 1;
        break;
    }
    if (index < 0 || target < 0 || target >= count)
        return;
    const auto *targetPane = qobject_cast<VKPartitionResizeView *>(split->subviews().at(target));
    if (const PartitionRecordRef record = targetPane ? targetPane->partition() : nullptr)
        partitionSelected(record);
    focusSelectedPane();
}

void LayoutEditor::focusSelectedPane()
{
    // The keyboard stays with the selection, so that the keys that follow act on the partition shown.
    if (!m_splitVolumeView)
        return;
    const auto *focused = qobject_cast<const VKPartitionResizeView *>(QApplication::focusWidget());
    if (!focused || focused->superview() != m_splitVolumeView)
        return;
    for (deskframe::View *pane : m_splitVolumeView->subviews()) {
        if (pane->isSelected()) {
            pane->setFocus(Qt::OtherFocusReason);
            // A pane chosen by key may lie outside the part of a long plan in sight: in the view's
            // scroll view, and in any the window shows the view in.
            for (QWidget *area = pane->parentWidget(); area; area = area->parentWidget()) {
                if (auto *scroll = qobject_cast<QScrollArea *>(area))
                    scroll->ensureWidgetVisible(pane, 0, 0);
            }
            return;
        }
    }
}

void LayoutEditor::paneKeyMovedDivider(const VKPartitionResizeView &pane, float distance)
{
    auto *split = qobject_cast<deskframe::SplitView *>(pane.superview());
    const int divider = keyboardDivider(split, pane);
    if (!split || divider < 0)
        return;
    // The drag may rebuild the panes; a pane gone reports no step.
    const QPointer<const VKPartitionResizeView> reporter(&pane);
    split->moveDividerBy(divider, distance);
    if (reporter)
        m_client.dividerMovedByKey(divider);
}

QString LayoutEditor::dividerRefusalFor(const VKPartitionResizeView &pane) const
{
    auto *split = qobject_cast<deskframe::SplitView *>(pane.superview());
    const int divider = keyboardDivider(split, pane);
    if (!split || divider < 0 || !split->delegate() || split->canMoveDivider(divider))
        return QString();
    return split->delegate()->splitViewRefusalForDivider(split, divider);
}

PartitionRecordRef LayoutEditor::partitionAfterSelected(bool wrap) const
{
    const size_t count = m_currentPartitionList ? m_currentPartitionList->size() : 0;
    const int index = indexOfSelectedPartition();
    if (index < 0 || count == 0)
        return nullptr;
    if (static_cast<size_t>(index) + 1 < count)
        return (*m_currentPartitionList)[static_cast<size_t>(index) + 1];
    return wrap ? m_currentPartitionList->front() : nullptr;
}

PartitionRecordRef LayoutEditor::partitionBeforeSelected(bool wrap) const
{
    const size_t count = m_currentPartitionList ? m_currentPartitionList->size() : 0;
    const int index = indexOfSelectedPartition();
    if (index < 0 || count == 0)
        return nullptr;
    if (index > 0)
        return (*m_currentPartitionList)[static_cast<size_t>(index) - 1];
    return wrap ? m_currentPartitionList->back() : nullptr;
}
