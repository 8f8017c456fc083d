#include "action/DiskLayoutAction.h"

#include "layout/VKPartitionResizeView.h"
#include "platform/deskbase/Value.h"

#include <QJsonArray>

namespace {

// JSON numbers are doubles; a float goes in as the double of its shortest text, so that it is written
// the way it reads back as the same float (33.333332, not 33.33333206176758).
QJsonValue jsonFloat(float value)
{
    return deskbase::shortestText(value).toDouble();
}

QJsonValue jsonPoints(qreal value)
{
    return jsonFloat(static_cast<float>(value));
}

} // namespace

QJsonObject DiskLayoutAction::replayPlan() const
{
    QJsonArray partitions;
    if (m_currentPartitionList) {
        const QList<deskframe::View *> panes
            = splitVolumeView ? splitVolumeView->subviews() : QList<deskframe::View *>();
        for (size_t k = 0; k < m_currentPartitionList->size(); ++k) {
            const PartitionRecord &record = *(*m_currentPartitionList)[k];
            QJsonObject entry{
                { QStringLiteral("proposedName"),
                    record.proposedName() ? QJsonValue(*record.proposedName()) : QJsonValue(QJsonValue::Null) },
                { QStringLiteral("volumeName"), record.volumeName() },
                { QStringLiteral("fileSystem"), record.fileSystem() },
                { QStringLiteral("percent"), jsonFloat(record.percentOfTotal()) },
                { QStringLiteral("absoluteSize"), record.absoluteSize() },
                { QStringLiteral("minimumSize"), record.minimumSize() },
                { QStringLiteral("locked"), record.locked() },
                { QStringLiteral("viewHeight"), jsonFloat(record.currentViewHeight()) },
                { QStringLiteral("viewShrunk"), record.partitionViewShrunk() },
                { QStringLiteral("selected"), record.selected() },
            };
            const auto *pane = k < static_cast<size_t>(panes.size())
                ? qobject_cast<const VKPartitionResizeView *>(panes[static_cast<qsizetype>(k)])
                : nullptr;
            entry.insert(QStringLiteral("paneHeight"), pane ? jsonPoints(pane->frame().height()) : QJsonValue());
            entry.insert(QStringLiteral("paneShrunk"), pane ? QJsonValue(pane->shrunk()) : QJsonValue());
            partitions.append(entry);
        }
    }

    const int selected = indexOfSelectedPartition();
    QJsonObject plan{
        { QStringLiteral("selected"), selected >= 0 ? QJsonValue(selected) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("partitions"), partitions },
    };
    if (splitVolumeView) {
        plan.insert(QStringLiteral("splitView"),
            QJsonObject{ { QStringLiteral("width"), jsonPoints(splitVolumeView->frame().width()) },
                { QStringLiteral("height"), jsonPoints(splitVolumeView->frame().height()) },
                { QStringLiteral("dividerThickness"), jsonFloat(splitVolumeView->dividerThickness()) } });
    }
    if (scrollVolumeView)
        plan.insert(QStringLiteral("scrollView"),
            QJsonObject{ { QStringLiteral("height"), jsonPoints(scrollVolumeView->frame().height()) } });
    return plan;
}
