#include "layout/LayoutEditor.h"

#include "layout/DividerLimits.h"
#include "layout/SafeGeometry.h"
#include "layout/VKPartitionResizeView.h"
#include "platform/deskbase/Format.h"
#include "platform/deskframe/LiveResizeScope.h"

#include <QGuiApplication>

#include <optional>

namespace {

int recordCount(const PartitionListRef &plan)
{
    return plan ? static_cast<int>(plan->size()) : 0;
}

bool showsFreeSpace(const deskframe::View *pane)
{
    const auto *partitionPane = qobject_cast<const VKPartitionResizeView *>(pane);
    const PartitionRecordRef record = partitionPane ? partitionPane->partition() : nullptr;
    return record && record->isFreeSpace();
}

// Divider i as the split view and the plan show it now, without the free-space flags (each limit reads
// one pane's); none for a divider that they do not both have.
std::optional<DividerLimits::Divider> readDivider(
    const deskframe::SplitView &splitView, const PartitionList &plan, int i)
{
    if (i < 0 || i + 1 >= splitView.subviews().size() || static_cast<size_t>(i) + 1 >= plan.size())
        return std::nullopt;
    const auto above = static_cast<size_t>(i);
    DividerLimits::Divider divider{ splitView.positions(), splitView.dividerThickness() };
    divider.lockedAbove = plan[above]->locked();
    divider.lockedBelow = plan[above + 1]->locked();
    return divider;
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
    if (m_splitVolumeView->delegate() == this)
        m_splitVolumeView->setDelegate(nullptr);
    for (deskframe::View *pane : m_splitVolumeView->subviews())
        if (auto *partitionView = qobject_cast<VKPartitionResizeView *>(pane))
            partitionView->setParent(static_cast<VKPartitionViewParent *>(nullptr));
}

void LayoutEditor::attach()
{
    m_splitVolumeView->setDelegate(this);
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

void LayoutEditor::updateSplitView(bool rebuild)
{
    deskframe::SplitView *splitView = m_splitVolumeView;
    VKPartitionSizeController *controller = m_partitionSizeController.get();
    if (!splitView || !m_scrollVolumeView || !controller)
        return;

    // A copy: panes are removed while it is walked.
    const QList<deskframe::View *> panes = splitView->subviews();
    const int n = recordCount(m_currentPartitionList);
    const qreal width = splitView->bounds().width();
    // The controller is told the very height the frame gets, so that the nested resize calls find the
    // frame where this call leaves it. A drag keeps the height it began with.
    const float height = splitView->inLiveResize() ? static_cast<float>(splitView->frame().height())
                                                   : SafeGeometry::widgetLength(layoutHeight());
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
        // Sizes first, records after: a pane given its record describes its divider, and the split view
        // then works out where its panes lie once for all the new sizes instead of once for each pane.
        const qsizetype count = std::min<qsizetype>(panes.size(), n);
        std::vector<char> &resized = m_resizedPanes;
        resized.assign(static_cast<size_t>(count), 0);
        for (qsizetype k = 0; k < count; ++k) {
            const QSizeF size(
                width, SafeGeometry::widgetLength(controller->heightOfPartitionView(static_cast<int>(k))));
            if (qobject_cast<VKPartitionResizeView *>(panes[k]) && panes[k]->bounds().size() != size) {
                panes[k]->setFrameSize(size);
                resized[static_cast<size_t>(k)] = 1;
            }
        }
        for (qsizetype k = 0; k < count; ++k) {
            auto *pane = qobject_cast<VKPartitionResizeView *>(panes[k]);
            if (!pane)
                continue;
            const QList<deskframe::View *> &now = splitView->subviews();
            const qsizetype position = now.value(k) == pane ? k : now.indexOf(pane);
            const PartitionRecordRef record
                = position >= 0 && position < n ? (*m_currentPartitionList)[static_cast<size_t>(position)] : nullptr;
            const bool shrunk = controller->partitionShrunk(static_cast<int>(k));
            // A drag step changes two panes; the rest keep what they show, and the scroll view's
            // setNeedsDisplay below still catches a record changed in place.
            if (!resized[static_cast<size_t>(k)] && pane->parentAction() == this && pane->partition() == record
                && pane->shrunk() == shrunk)
                continue;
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
        m_scrollVolumeView->setNeedsDisplay();
}

float LayoutEditor::splitViewConstrainMinCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMinimum, int dividerIndex)
{
    if (!m_splitVolumeView || !m_currentPartitionList)
        return proposedMinimum;
    std::optional<DividerLimits::Divider> divider = readDivider(*splitView, *m_currentPartitionList, dividerIndex);
    if (!divider)
        return proposedMinimum;
    divider->freeSpaceAbove = showsFreeSpace(splitView->subviews()[dividerIndex]);
    return DividerLimits::lowestPosition(*divider, dividerIndex, proposedMinimum);
}

float LayoutEditor::splitViewConstrainMaxCoordinateOfSubviewAt(
    deskframe::SplitView *splitView, float proposedMaximum, int dividerIndex)
{
    if (!m_splitVolumeView || !m_currentPartitionList)
        return proposedMaximum;
    std::optional<DividerLimits::Divider> divider = readDivider(*splitView, *m_currentPartitionList, dividerIndex);
    if (!divider)
        return proposedMaximum;
    divider->freeSpaceBelow = showsFreeSpace(splitView->subviews()[dividerIndex + 1]);
    return DividerLimits::highestPosition(*divider, dividerIndex, proposedMaximum);
}

void LayoutEditor::splitViewDidEndLiveResize(deskframe::SplitView *splitView)
{
    // What the inspector leaves alone during a drag (its controls' explanations) follows its end.
    if (m_splitVolumeView && m_partitionSizeController)
        m_client.updateUI();
    // A key's move is reported by the pane that took the key, as a step of its run of presses.
    if (splitView && !splitView->endedDragByKeys())
        m_client.dividerDragEnded();
}

QString LayoutEditor::splitViewRefusalForDivider(deskframe::SplitView *splitView, int dividerIndex)
{
    if (!splitView || !m_currentPartitionList || dividerIndex < 0 || dividerIndex + 1 >= splitView->subviews().size()
        || static_cast<size_t>(dividerIndex) + 1 >= m_currentPartitionList->size())
        return QString();
    // A locked partition pins the divider; otherwise the limits leave it no room.
    for (const size_t k : { static_cast<size_t>(dividerIndex), static_cast<size_t>(dividerIndex) + 1 }) {
        const PartitionRecord &record = *(*m_currentPartitionList)[k];
        if (record.locked())
            return lockedReason(record);
    }
    return localizedString(QStringLiteral("dividerAtMinimum"));
}

QString LayoutEditor::lockedReason(const PartitionRecord &record) const
{
    const QString name = record.isFreeSpace() ? localizedString(record.volumeName()) : record.volumeName();
    return deskbase::formatWithArguments(localizedString(QStringLiteral("lockedReasonFormat")), { name });
}

const std::vector<float> &LayoutEditor::paneHeights() const
{
    // The panes' bounds heights, as the size controller reads them.
    static const std::vector<float> none;
    return m_splitVolumeView ? m_splitVolumeView->positions().paneHeights : none;
}

// A divider drag step moves share between the two partitions beside the divider only, measured from
// where the drag began (the size controller's divider drag); a window resize keeps every share.
void LayoutEditor::splitViewDidResizeSubviews(deskframe::SplitView *)
{
    deskframe::SplitView *splitView = m_splitVolumeView;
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
            m_partitionSizeController->requestDividerDrag(splitView->draggedDivider(), paneHeights(),
                splitView->dragNumber(), splitView->dragDistance(), splitView->draggedByKeys());
        m_client.updateUI();
    }
    updateSplitView(false);
}

// A new split view size lays the panes out again from the shares.
void LayoutEditor::splitViewResizeSubviewsWithOldSize(deskframe::SplitView *splitView, const QSizeF &)
{
    if (!splitView || !m_partitionSizeController)
        return;
    m_partitionSizeController->setViewHeight(static_cast<float>(splitView->frame().height()));
    m_partitionSizeController->setupSizes();
    updateSplitView(false);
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
    return m_client.controlAfterPanes();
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
