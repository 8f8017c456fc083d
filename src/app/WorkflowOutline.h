#pragma once

#include <QDockWidget>
#include <QList>

class ActionFrame;
class QListWidget;

// The Workflow list: the workflow's actions in order, each named after its frame's title and saying
// whether it is folded. A click or Return on one asks to go there; moving through the list with the
// arrows does not. It only shows the frames it is given.
class WorkflowOutline : public QDockWidget {
    Q_OBJECT
public:
    explicit WorkflowOutline(QWidget *parent);

    // Lists the frames again; the current row stays where it still is one.
    void fill(const QList<ActionFrame *> &frames);

signals:
    void chosen(int index);

private:
    QListWidget *m_list = nullptr;
};
