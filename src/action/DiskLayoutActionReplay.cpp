#include "action/DiskLayoutAction.h"

#include "layout/VKPartitionResizeView.h"

namespace {

// Floats stay floats, so that the plan is written in the form that reads back as the same float.
QVariant floatValue(float value)
{
    return QVariant::fromValue<float>(value);
}

QVariant pointsValue(qreal value)
{
    return floatValue(static_cast<float>(value));
}

} // namespace

QVariantMap DiskLayoutAction::replayPlanValues() const
{
    QVariantList partitions;
    if (currentPartitionList()) {
        const QList<deskframe::View *> panes = m_layoutEditor.splitVolumeView()
            ? m_layoutEditor.splitVolumeView()->subviews()
            : QList<deskframe::View *>();
        for (size_t k = 0; k < currentPartitionList()->size(); ++k) {
            const PartitionRecord &record = *(*currentPartitionList())[k];
            const auto *pane = k < static_cast<size_t>(panes.size())
                ? qobject_cast<const VKPartitionResizeView *>(panes[static_cast<qsizetype>(k)])
                : nullptr;
            partitions.append(QVariantMap{
                { QStringLiteral("proposedName"),
                    record.proposedName() ? QVariant(*record.proposedName()) : QVariant() },
                { QStringLiteral("volumeName"), record.volumeName() },
                { QStringLiteral("fileSystem"), record.fileSystem() },
                { QStringLiteral("percent"), floatValue(record.percentOfTotal()) },
                { QStringLiteral("absoluteSize"), record.absoluteSize() },
                { QStringLiteral("minimumSize"), record.minimumSize() },
                { QStringLiteral("locked"), record.locked() },
                { QStringLiteral("viewHeight"), floatValue(record.currentViewHeight()) },
                { QStringLiteral("viewShrunk"), record.partitionViewShrunk() },
                { QStringLiteral("selected"), record.selected() },
                { QStringLiteral("paneHeight"), pane ? pointsValue(pane->frame().height()) : QVariant() },
                { QStringLiteral("paneShrunk"), pane ? QVariant(pane->shrunk()) : QVariant() },
            });
        }
    }

    const int selected = m_layoutEditor.indexOfSelectedPartition();
    QVariantMap plan{
        { QStringLiteral("selected"), selected >= 0 ? QVariant(selected) : QVariant() },
        { QStringLiteral("partitions"), partitions },
    };
    if (m_layoutEditor.splitVolumeView()) {
        plan.insert(QStringLiteral("splitView"),
            QVariantMap{ { QStringLiteral("width"), pointsValue(m_layoutEditor.splitVolumeView()->frame().width()) },
                { QStringLiteral("height"), pointsValue(m_layoutEditor.splitVolumeView()->frame().height()) },
                { QStringLiteral("dividerThickness"),
                    floatValue(m_layoutEditor.splitVolumeView()->dividerThickness()) } });
    }
    if (m_layoutEditor.scrollVolumeView())
        plan.insert(QStringLiteral("scrollView"),
            QVariantMap{
                { QStringLiteral("height"), pointsValue(m_layoutEditor.scrollVolumeView()->frame().height()) } });
    return plan;
}

QVariant DiskLayoutAction::selectedItem() const
{
    const int selected = m_layoutEditor.indexOfSelectedPartition();
    return selected >= 0 ? QVariant(selected) : QVariant();
}

VKPartitionResizeView *DiskLayoutAction::paneAt(int index) const
{
    const QList<deskframe::View *> panes
        = m_layoutEditor.splitVolumeView() ? m_layoutEditor.splitVolumeView()->subviews() : QList<deskframe::View *>();
    return index >= 0 && index < panes.size() ? qobject_cast<VKPartitionResizeView *>(panes[index]) : nullptr;
}

void DiskLayoutAction::selectItem(int index)
{
    if (VKPartitionResizeView *pane = paneAt(index))
        pane->selectAsClicked();
}

std::optional<pipeworks::ItemListView::ItemPoint> DiskLayoutAction::pointOnItem(int index, ItemSpot spot) const
{
    VKPartitionResizeView *pane = paneAt(index);
    if (!pane)
        return std::nullopt;
    if (spot == ItemSpot::Body)
        return ItemPoint{ pane, pane->pointClearOfPadlock() };
    const QRectF padlock = pane->padlockRect();
    if (padlock.isEmpty())
        return std::nullopt;
    return ItemPoint{ pane, padlock.center() };
}
