#pragma once

#include "app/WorkflowViews.h"

#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QSize>

class ActionFrame;
class QLabel;
class QVBoxLayout;

// The window's column of actions: each action's view in an ActionFrame, in the workflow's order, in
// a scroll area, and what an empty workflow shows instead. It is the WorkflowViews of the window's
// session: it makes, shows and deletes the frames and views, and never opens or closes an action.
class ActionColumn : public QScrollArea, public WorkflowViews {
    Q_OBJECT
public:
    // The size an action's view is laid out at in the window (and by `pipeworks render`).
    static constexpr QSize defaultViewSize{ 660, 440 };

    explicit ActionColumn(QWidget *parent);
    ~ActionColumn() override;

    // The frames shown, in the workflow's order.
    QList<ActionFrame *> frames() const { return m_shown; }
    // Scrolls the frame into view and gives its view the keyboard (its disclosure button when folded).
    void reveal(ActionFrame *frame);
    // The height the column has beyond what its frames need (less than none when they need more).
    int spareHeight() const;

    bool load(pipeworks::PWBundleAction &action, const QString &title, QString *errorMessage) override;
    void place(int index, pipeworks::PWBundleAction &action) override;
    void show(pipeworks::PWBundleAction &action) override;
    void withdraw(pipeworks::PWBundleAction &action) override;
    void discard(std::unique_ptr<pipeworks::PWBundleAction> action) override;
    bool reload(pipeworks::PWBundleAction &action, QString *errorMessage) override;
    void actionsChanged() override;

signals:
    // The user pressed the Remove of the action's frame, or folded or unfolded one.
    void removeClicked(pipeworks::PWBundleAction *action);
    void foldToggled();
    // An action came or went.
    void framesChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Scrolls as much of the frame into view as fits, its title bar first.
    void scrollTo(QWidget *frame);

    QVBoxLayout *m_layout = nullptr;
    QLabel *m_emptyHint = nullptr;
    // Every frame made, shown or withdrawn, by its action.
    QHash<const pipeworks::PWBundleAction *, ActionFrame *> m_frames;
    QList<ActionFrame *> m_shown;
};
