/*
 * Rebuilds the numbered rows from the frames on each fill, and turns a click or activation of a
 * row into a signal carrying its index.
 */
#include "app/WorkflowOutline.h"

#include "app/ActionFrame.h"

#include <QListWidget>

WorkflowOutline::WorkflowOutline(QWidget *parent)
    : QDockWidget(tr("Workflow"), parent)
{
    // QMainWindow's saved state finds a dock by this name; under another name its remembered place
    // is lost.
    setObjectName(QStringLiteral("outlineDock"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("outline"));
    m_list->setAccessibleName(tr("Actions of the workflow"));
    const auto choose = [this](QListWidgetItem *item) { emit chosen(m_list->row(item)); };
    connect(m_list, &QListWidget::itemActivated, this, choose);
    connect(m_list, &QListWidget::itemClicked, this, choose);
    setWidget(m_list);
}

void WorkflowOutline::fill(const QList<ActionFrame *> &frames)
{
    // Read before clear(), which leaves no current row.
    const int current = m_list->currentRow();
    m_list->clear();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const ActionFrame *shown = frames.at(i);
        const QString title = tr("%1. %2").arg(i + 1).arg(shown->title());
        auto *item = new QListWidgetItem(shown->isFolded() ? tr("%1 (folded)").arg(title) : title, m_list);
        item->setToolTip(shown->isFolded() ? tr("Unfolds and shows this action") : tr("Shows this action"));
    }
    // With row 4 current and 3 frames now, no row is set. Setting one emits neither itemClicked
    // nor itemActivated, so chosen is not emitted.
    if (current >= 0 && current < frames.size())
        m_list->setCurrentRow(current);
}
