#include "ActionWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// From `opened` to the first painted frame: the view is loaded and its window shown beforehand, as
// the editor does it, and only the call and the paint it leads to are timed.
void openedToFirstPaint(benchmark::State &state)
{
    const int partitionCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ActionWindow>(partitionCount);
        if (!shown->isValid()) {
            state.SkipWithError(qPrintable(shown->errorMessage()));
            break;
        }
        state.ResumeTiming();
        shown->action().opened();
        paintPending();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openedToFirstPaint)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// The reference: a bare window of the same size, shown beforehand, given as many plain widgets,
// stacked top to bottom, that are shown and painted the same way.
void plainWidgetsToFirstPaint(benchmark::State &state)
{
    const int widgetCount = static_cast<int>(state.range(0));
    const QSize size = ActionWindow(widgetCount).window().size();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = shownWindow(size);
        if (!window) {
            state.SkipWithError("the window was never exposed");
            break;
        }
        state.ResumeTiming();
        const int height = size.height() / widgetCount;
        for (int k = 0; k < widgetCount; ++k) {
            auto *plain = new QWidget(window.get());
            plain->setAutoFillBackground(true);
            plain->setGeometry(0, k * height, size.width(), height);
            plain->show();
        }
        paintPending();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(plainWidgetsToFirstPaint)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
