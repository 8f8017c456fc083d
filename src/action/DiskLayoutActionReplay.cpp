/*
 * Reads the plan and its panes out of the layout editor as plain values for replay, and turns item
 * indices into selections and points on panes. Nothing is cached here: each call reads the
 * editor's state at that moment, and PlanPanes does the work that concerns the panes. Of these
 * methods only selectItem changes anything; the others are const. An index is a record's position
 * in the plan, counted from zero.
 */
#include "action/DiskLayoutAction.h"

#include "layout/PlanPanes.h"

namespace {

// Floats stay floats, so that the plan is written in the form that reads back as the same float.
QVariant floatValue(float value)
{
    return QVariant::fromValue<float>(value);
}

// View geometry comes as qreal, normally a double; narrowing it first gives it the same float form
// as the heights kept in the records.
QVariant pointsValue(qreal value)
{
    return floatValue(static_cast<float>(value));
}

} // namespace

QVariantMap DiskLayoutAction::replayPlanValues() const
{
    QVariantList partitions;
    if (currentPartitionList()) {
        for (size_t k = 0; k < currentPartitionList()->size(); ++k) {
            const PartitionRecord &record = *(*currentPartitionList())[k];
            // A record may have no shown pane: its paneHeight and paneShrunk are then null, while
            // viewHeight and viewShrunk still come from the record itself.
            const std::optional<PlanPanes::Shown> pane = PlanPanes::shown(m_layoutEditor, static_cast<int>(k));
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
                { QStringLiteral("paneHeight"), pane ? floatValue(pane->height) : QVariant() },
                { QStringLiteral("paneShrunk"), pane ? QVariant(pane->shrunk) : QVariant() },
            });
        }
    }

    // A negative index means no selection and is written as null, so that it cannot be mistaken
    // for 0, the first record.
    const int selected = m_layoutEditor.indexOfSelectedPartition();
    QVariantMap plan{
        { QStringLiteral("selected"), selected >= 0 ? QVariant(selected) : QVariant() },
        { QStringLiteral("partitions"), partitions },
    };
    // Without the view its key is left out altogether, unlike the null values above, so a reader
    // has to check for the key.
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

void DiskLayoutAction::selectItem(int index)
{
    PlanPanes::selectAsClicked(m_layoutEditor, index);
}

std::optional<pipeworks::ItemListView::ItemPoint> DiskLayoutAction::pointOnItem(int index, ItemSpot spot) const
{
    // Any spot other than Body is taken as the padlock.
    const std::optional<PlanPanes::Spot> found = spot == ItemSpot::Body
        ? PlanPanes::pointClearOfPadlock(m_layoutEditor, index)
        : PlanPanes::padlockCentre(m_layoutEditor, index);
    if (!found)
        return std::nullopt;
    return ItemPoint{ found->pane, found->point };
}
