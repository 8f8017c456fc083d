#include "ActionWindow.h"

#include "layout/PaneColors.h"
#include "layout/VKPartitionResizeView.h"
#include "platform/deskframe/SplitView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <qdrawutil.h>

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

// Drags divider kDivider of the opened plan with the partition above it selected or not (the first is).
void dragTheLayout(benchmark::State &state, bool selectAboveTheDivider)
{
    const auto shown = openedPlan(state);
    if (!shown)
        return;
    DiskLayoutAction &action = shown->action();
    deskframe::SplitView *splitView = action.layoutEditor().splitVolumeView();
    if (selectAboveTheDivider) {
        action.partitionSelected(action.currentPartitionList()->at(kDivider));
        paintPending();
    }
    Drag drag(splitView, splitView->dividerRect(kDivider).center().toPoint());
    timeSteps(state, drag, [&] { return splitView->subviews().at(kDivider)->height(); });
    state.counters["panes"] = static_cast<double>(splitView->subviews().size());
}

// The selection elsewhere: the inspector's size field keeps its text.
void dividerDragStep(benchmark::State &state)
{
    dragTheLayout(state, false);
}
BENCHMARK(dividerDragStep);

// The partition above the divider selected: every step shows its new size in the inspector.
void dividerDragStepSelected(benchmark::State &state)
{
    dragTheLayout(state, true);
}
BENCHMARK(dividerDragStepSelected);

// A pane of the fair reference: what a partition pane draws (bezel, file-system band, padlock, name,
// and under it the share its height stands for, new on every step), drawn as a plain Qt widget would
// draw it, with what does not change from one paint to the next (palette, padlock, fonts, the
// shortened name) made once.
class FairPane : public QWidget {
public:
    FairPane(const QString &name, bool selected, QWidget *parent)
        : QWidget(parent)
        , m_name(name)
        , m_interior(selected ? QColor(Qt::gray) : QColor(Qt::white))
        , m_bezel(m_interior)
        , m_band(PaneColors::bandColor(FileSystemCode::NativeExtendedJournaled).value_or(Qt::blue))
        , m_padlock(VKPartitionResizeView::getImageByName(QStringLiteral("unlock")))
        , m_sizeFont(VKPartitionResizeView::sizeFont())
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumHeight(20);
        setFont(VKPartitionResizeView::textFont());
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_shown = fontMetrics().elidedText(m_name, Qt::ElideMiddle, width() - 36);
        m_size = QString::number(100.0 * height() / 1000.0, 'f', 2) + QStringLiteral(" %");
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_interior);
        qDrawShadePanel(&painter, rect(), m_bezel, true, 1);
        painter.fillRect(QRect(1, 1, 3, height() - 2), m_band);
        painter.drawImage(QPointF(2, height() - 2 - m_padlock.deviceIndependentSize().height()), m_padlock);
        painter.setPen(Qt::black);
        const QRect text = rect().adjusted(18, 0, -18, 0);
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_shown);
        painter.setFont(m_sizeFont);
        painter.drawText(text.adjusted(0, fontMetrics().height() + 2, 0, 0),
            Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_size);
    }

private:
    QString m_name;
    QString m_shown;
    QString m_size;
    QColor m_interior;
    QPalette m_bezel;
    QColor m_band;
    QImage m_padlock;
    QFont m_sizeFont;
};

// Qt's own splitter of the split view's size, with as many panes of the same heights (pane k made by
// `makePane`), dragged at the same handle by the same amount and painted the same way. With
// `withField`, one text field, placed where the inspector's size field is, shows the share of the
// pane above the handle after every step.
template <typename MakePane> void dragSplitter(benchmark::State &state, MakePane makePane, bool withField)
{
    const auto shown = openedPlan(state);
    if (!shown)
        return;
    const DiskLayoutAction &action = shown->action();
    const deskframe::SplitView *splitView = action.layoutEditor().splitVolumeView();
    const auto window = shownWindow(kWindowSize);
    if (!window) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    auto *splitter = new QSplitter(Qt::Vertical, window.get());
    splitter->setHandleWidth(static_cast<int>(splitView->dividerThickness()));
    QList<int> sizes;
    for (int k = 0; k < splitView->subviews().size(); ++k) {
        splitter->addWidget(makePane(*qobject_cast<const VKPartitionResizeView *>(splitView->subviews().at(k)), k));
        sizes.append(splitView->subviews().at(k)->height());
    }
    splitter->setGeometry(splitView->geometry());
    splitter->setSizes(sizes);
    splitter->show();
    if (withField) {
        auto *field = new QLineEdit(window.get());
        const QWidget *sizeField = action.inspector().controls().sizeTextField;
        field->setGeometry(QRect(sizeField->mapTo(&shown->window(), QPoint()), sizeField->size()));
        field->show();
        QObject::connect(splitter, &QSplitter::splitterMoved, field, [splitter, field] {
            field->setText(QString::number(100.0 * splitter->sizes().at(kDivider) / 1000.0, 'f', 2));
        });
    }
    paintPending();

    QWidget *handle = splitter->handle(kDivider + 1);
    Drag drag(handle, handle->rect().center());
    timeSteps(state, drag, [&] { return splitter->widget(kDivider)->height(); });
    state.counters["panes"] = static_cast<double>(splitter->count());
}

// Plain widgets as the panes.
void qsplitterDragStep(benchmark::State &state)
{
    dragSplitter(
        state,
        [](const VKPartitionResizeView &, int) {
            auto *plain = new QWidget;
            plain->setAutoFillBackground(true);
            plain->setMinimumHeight(20);
            return plain;
        },
        false);
}
BENCHMARK(qsplitterDragStep);

// The fair references: panes that draw what the partition panes draw, the one above the handle
// selected when the text field follows it.
void dragFairSplitter(benchmark::State &state, bool withField)
{
    dragSplitter(
        state,
        [withField](const VKPartitionResizeView &pane, int k) {
            return new FairPane(pane.displayedName(), withField && k == kDivider, nullptr);
        },
        withField);
}

void fairSplitterDragStep(benchmark::State &state)
{
    dragFairSplitter(state, false);
}
BENCHMARK(fairSplitterDragStep);

void fairSplitterDragStepSelected(benchmark::State &state)
{
    dragFairSplitter(state, true);
}
BENCHMARK(fairSplitterDragStepSelected);

} // namespace
