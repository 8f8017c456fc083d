#include "app/ActionColumn.h"

#include "app/ActionFrame.h"
#include "platform/pipeworks/PWBundleAction.h"
#include "platform/pipeworksview/ViewLoader.h"

#include <QLabel>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

ActionColumn::ActionColumn(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    // It scrolls to the control that takes the focus; as a Tab stop of its own it would show no focus.
    setFocusPolicy(Qt::NoFocus);
    auto *actionsArea = new QWidget(this);
    m_layout = new QVBoxLayout(actionsArea);
    // Each frame draws its own edge: the height goes to the views.
    m_layout->setContentsMargins(9, 2, 9, 2);
    // After the frames, which are inserted at their indexes: what an empty workflow shows.
    m_emptyHint = new QLabel(tr("This workflow has no actions yet. Add one from the Actions list: select it and "
                                "press Add to Workflow, or double-click it."),
        actionsArea);
    m_emptyHint->setObjectName(QStringLiteral("emptyWorkflowHint"));
    m_emptyHint->setTextFormat(Qt::PlainText);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    // Shown when the column is, and only for an empty workflow: a wrapped text is laid out anew at
    // every width it gets while the workflow is read.
    m_emptyHint->hide();
    m_layout->addWidget(m_emptyHint);
    // Holds the empty window's space; once actions are there, they take the height.
    m_layout->addStretch(0);
    setWidget(actionsArea);
}

ActionColumn::~ActionColumn() = default;

bool ActionColumn::load(pipeworks::PWBundleAction &action, const QString &title, QString *errorMessage)
{
    auto *frame = new ActionFrame(title);
    QWidget *view = pipeworks::loadActionView(action, frame, errorMessage);
    if (!view) {
        delete frame;
        return false;
    }
    view->setMinimumHeight(defaultViewSize.height());
    frame->setView(view);
    connect(frame, &ActionFrame::removeClicked, this, [this, raw = &action] { emit removeClicked(raw); });
    connect(frame, &ActionFrame::foldToggled, this, [this, frame] {
        emit foldToggled();
        scrollTo(frame);
    });
    m_frames.insert(&action, frame);
    return true;
}

void ActionColumn::place(int index, pipeworks::PWBundleAction &action)
{
    ActionFrame *frame = m_frames.value(&action);
    // Actions share the window's height, so that a taller window shows more of their views.
    m_layout->insertWidget(index, frame, 1);
    m_shown.insert(index, frame);
}

void ActionColumn::show(pipeworks::PWBundleAction &action)
{
    m_frames.value(&action)->show();
}

void ActionColumn::withdraw(pipeworks::PWBundleAction &action)
{
    ActionFrame *frame = m_frames.value(&action);
    m_shown.removeOne(frame);
    m_layout->removeWidget(frame);
    frame->hide();
}

void ActionColumn::discard(std::unique_ptr<pipeworks::PWBundleAction> action)
{
    ActionFrame *frame = m_frames.take(action.get());
    m_shown.removeOne(frame);
    // The action goes before the frame that holds its view.
    action.reset();
    delete frame;
}

bool ActionColumn::reload(pipeworks::PWBundleAction &action, QString *errorMessage)
{
    ActionFrame *frame = m_frames.value(&action);
    QWidget *old = frame->view();
    QWidget *view = pipeworks::loadActionView(action, frame, errorMessage);
    if (!view) {
        action.setView(old);
        return false;
    }
    view->setMinimumHeight(defaultViewSize.height());
    frame->setView(view);
    // The event that led here may still be on its way through the old view.
    old->hide();
    old->deleteLater();
    return true;
}

void ActionColumn::showEvent(QShowEvent *event)
{
    m_emptyHint->setVisible(m_shown.empty());
    QScrollArea::showEvent(event);
}

void ActionColumn::actionsChanged()
{
    // The workflow that comes next is seen from its top, not where the last one was scrolled to.
    if (m_shown.empty())
        verticalScrollBar()->setValue(0);
    m_emptyHint->setVisible(m_shown.empty());
    emit framesChanged();
}

void ActionColumn::scrollTo(QWidget *frame)
{
    // The frame gets its place first, so that there is somewhere to scroll to.
    m_layout->activate();
    widget()->adjustSize();
    QScrollBar *bar = verticalScrollBar();
    const int top = frame->mapTo(widget(), QPoint(0, 0)).y();
    const int shown = viewport()->height();
    // The title bar first: a frame taller than the viewport shows from its top, not its middle.
    if (top < bar->value() || frame->height() > shown)
        bar->setValue(top);
    else if (top + frame->height() > bar->value() + shown)
        bar->setValue(top + frame->height() - shown);
}

void ActionColumn::reveal(ActionFrame *frame)
{
    scrollTo(frame);
    if (frame->isFolded()) {
        frame->foldButton()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Selected: the keyboard goes to the first control of its view.
    QWidget *view = frame->view();
    for (QWidget *widget = view->nextInFocusChain(); widget && widget != view; widget = widget->nextInFocusChain()) {
        if (view->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
            && widget->isVisibleTo(view)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    view->setFocus(Qt::OtherFocusReason);
}

int ActionColumn::spareHeight() const
{
    const int needed = widget()->minimumSizeHint().height() + 2 * frameWidth();
    return height() - needed;
}
