#include "ActionWindow.h"

#include "platform/deskframe/SplitView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPartitionCount = 16;
// Divider between the eighth and ninth pane: both neighbours can give and take.
constexpr int kDivider = 7;
// Points moved per step; the direction alternates, so the drag never runs into a limit.
constexpr int kStep = 4;
// Tall enough that sixteen equal panes are well above their 20-point minimum.
const QSize kWindowSize(660, 1000);

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// One drag on a widget: press at `start`, then each step() moves the pointer kStep points away from
// the press point or back to it, and paints; the release comes when the drag goes. The pointer moves
// on the screen, not with the target: a QSplitter handle moves under it.
class Drag {
public:
    Drag(QWidget *target, const QPoint &start)
        : m_target(target)
        , m_start(target->mapToGlobal(start))
    {
        sendMouse(m_target, QEvent::MouseButtonPress, m_start, Qt::LeftButton);
    }
    ~Drag() { sendMouse(m_target, QEvent::MouseButtonRelease, m_start + offset(), Qt::NoButton); }

    // Not inlined, so that a profiler can count one step: valgrind --toggle-collect='*Drag::step*'.
    [[gnu::noinline]] void step()
    {
        m_away = !m_away;
        sendMouse(m_target, QEvent::MouseMove, m_start + offset(), Qt::LeftButton);
        paintPending();
    }
    // Points the pane above the divider should have grown by with the last step.
    int expectedGrowth() const { return m_away ? kStep : -kStep; }

private:
    QPoint offset() const { return QPoint(0, m_away ? kStep : 0); }

    QWidget *m_target;
    QPoint m_start;
    bool m_away = false;
};

// Reports, outside the timing, what one step did: the paint events it caused. A step that does not
// move the divider by the step, away or back, is an error, not a fast figure.
template <typename Height> bool checkSteps(benchmark::State &state, Drag &drag, Height paneHeight, bool countPaints)
{
    for (int k = 0; k < 2; ++k) {
        const int before = paneHeight();
        PaintCounter paints;
        drag.step();
        if (countPaints && k == 0)
            state.counters["paintsPerStep"] = paints.count();
        if (paneHeight() - before != drag.expectedGrowth()) {
            state.SkipWithError("a drag step did not move the divider by the step");
            return false;
        }
    }
    return true;
}

// Runs the timed steps between two checks, so that the figure is known to come from steps that moved.
template <typename Height> void timeSteps(benchmark::State &state, Drag &drag, Height paneHeight)
{
    if (!checkSteps(state, drag, paneHeight, true))
        return;
    for (auto _ : state)
        drag.step();
    checkSteps(state, drag, paneHeight, false);
}

// The sixteen partitions opened and painted; none (the benchmark skipped) when the bundle is missing.
std::unique_ptr<ActionWindow> openedPlan(benchmark::State &state)
{
    auto shown = std::make_unique<ActionWindow>(kPartitionCount, kWindowSize);
    if (!shown->isValid()) {
        state.SkipWithError(qPrintable(shown->errorMessage()));
        return nullptr;
    }
    shown->action().opened();
    paintPending();
    return shown;
}

void dividerDragStep(benchmark::State &state)
{
    const auto shown = openedPlan(state);
    if (!shown)
        return;
    deskframe::SplitView *splitView = shown->action().splitVolumeView;
    Drag drag(splitView, splitView->dividerRect(kDivider).center().toPoint());
    timeSteps(state, drag, [&] { return splitView->subviews().at(kDivider)->height(); });
    state.counters["panes"] = static_cast<double>(splitView->subviews().size());
}
BENCHMARK(dividerDragStep);

// The reference: Qt's own splitter of the same size with as many plain widgets of the same heights,
// dragged at the same handle by the same amount and painted the same way.
void qsplitterDragStep(benchmark::State &state)
{
    const auto shown = openedPlan(state);
    if (!shown)
        return;
    const deskframe::SplitView *splitView = shown->action().splitVolumeView;
    const auto window = shownWindow(kWindowSize);
    if (!window) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    auto *splitter = new QSplitter(Qt::Vertical, window.get());
    splitter->setHandleWidth(static_cast<int>(splitView->dividerThickness()));
    QList<int> sizes;
    for (const deskframe::View *pane : splitView->subviews()) {
        auto *plain = new QWidget(splitter);
        plain->setAutoFillBackground(true);
        plain->setMinimumHeight(20);
        splitter->addWidget(plain);
        sizes.append(pane->height());
    }
    splitter->setGeometry(splitView->geometry());
    splitter->setSizes(sizes);
    splitter->show();
    paintPending();

    QWidget *handle = splitter->handle(kDivider + 1);
    Drag drag(handle, handle->rect().center());
    timeSteps(state, drag, [&] { return splitter->widget(kDivider)->height(); });
    state.counters["panes"] = static_cast<double>(splitter->count());
}
BENCHMARK(qsplitterDragStep);

} // namespace
