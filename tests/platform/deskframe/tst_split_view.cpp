/*
 * Drives a SplitView through its public calls and synthetic mouse events, then checks pane
 * heights, divider positions and the calls its delegate receives. fill() stacks and lays out the
 * panes before a RecordingDelegate is attached, so the record holds what the test's own steps
 * provoke. A new size reaches the delegate as a resize call followed by a did call. A divider drag
 * asks for the lowest and highest position, moves the divider and then reports, with live resize
 * on from press to release. Hooks in the delegate let a test change the layout from inside those
 * calls.
 */
#include "ShownToolTip.h"
#include "platform/deskframe/LiveResizeScope.h"
#include "platform/deskframe/SplitView.h"
#include "platform/deskframe/SplitViewDelegate.h"

#include <QApplication>
#include <QHelpEvent>

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using deskframe::SplitView;
using deskframe::View;

namespace {

// Writes down every call with the nesting depth and the live-resize state it came with.
class RecordingDelegate : public deskframe::SplitViewDelegate {
public:
    QStringList calls;
    // An infinite limit answers with the proposal.
    QList<float> minProposals;
    QList<float> maxProposals;
    // Limits are positions of the divider's top edge within the split view, not pane heights. With
    // three panes of 100 and dividers of 9, a maximum of 229 for divider 1 lets the middle pane
    // grow to 229 - 109 = 120.
    float minimumLimit = -std::numeric_limits<float>::infinity();
    float maximumLimit = std::numeric_limits<float>::infinity();
    std::function<void(SplitView *)> onResize;
    int depth = 0;

    float splitViewConstrainMinCoordinateOfSubviewAt(
        SplitView *splitView, float proposedMinimum, int dividerIndex) override
    {
        record(splitView, QStringLiteral("min %1").arg(dividerIndex));
        // The proposal is kept even when a finite limit overrides it, so a test can check what was
        // offered.
        minProposals.append(proposedMinimum);
        return std::isfinite(minimumLimit) ? minimumLimit : proposedMinimum;
    }

    float splitViewConstrainMaxCoordinateOfSubviewAt(
        SplitView *splitView, float proposedMaximum, int dividerIndex) override
    {
        record(splitView, QStringLiteral("max %1").arg(dividerIndex));
        maxProposals.append(proposedMaximum);
        return std::isfinite(maximumLimit) ? maximumLimit : proposedMaximum;
    }

    void splitViewResizeSubviewsWithOldSize(SplitView *splitView, const QSizeF &oldSize) override
    {
        record(splitView, QStringLiteral("resize from %1x%2").arg(oldSize.width()).arg(oldSize.height()));
        // Raised after the call itself is recorded, so only calls provoked by the hook are
        // indented. It is back down before the matching did call arrives, which puts that one
        // level with its resize call.
        ++depth;
        if (onResize)
            onResize(splitView);
        --depth;
    }

    std::function<void(SplitView *)> onDidResize;

    void splitViewDidResizeSubviews(SplitView *splitView) override
    {
        record(splitView, QStringLiteral("did"));
        if (onDidResize)
            onDidResize(splitView);
    }

private:
    // Writes two spaces for each resize call still running, then the call, then " live" during a
    // live resize. A did call nested in one resize outside a drag reads "  did".
    void record(SplitView *splitView, const QString &call)
    {
        const QString live = splitView->inLiveResize() ? QStringLiteral(" live") : QString();
        calls.append(QStringLiteral("%1%2%3").arg(QString(depth * 2, QLatin1Char(' ')), call, live));
    }
};

// Frames hold doubles; narrowing them to float lets the heights be compared with the float lists
// the tests expect.
QList<float> paneHeights(const SplitView &splitView)
{
    QList<float> heights;
    for (const View *pane : splitView.subviews())
        heights.append(static_cast<float>(pane->frame().height()));
    return heights;
}

// A split view of the given width whose panes have the given heights, laid out top first.
void fill(SplitView &splitView, const QList<float> &heights, bool paneSplitter = true)
{
    // Must come before dividerThickness() is read below, which gives 9 for a pane splitter and 1
    // otherwise.
    splitView.setIsPaneSplitter(paneSplitter);
    splitView.setProtectedPaneHeight(20.0f);
    float total = 0.0f;
    for (const float height : heights) {
        auto *pane = new View;
        // Each pane starts at the top; its real place comes from adjustSubviews at the end.
        pane->setFrame(QRectF(0, 0, 200, height));
        splitView.addSubview(pane);
        total += height;
    }
    // One divider fewer than panes, so the frame fits them exactly and the layout need not scale
    // any: 50, 100 and 100 with dividers of 9 make 250 + 18 = 268. The list must hold at least one
    // height, or this product turns negative.
    const float dividers = static_cast<float>(heights.size() - 1) * splitView.dividerThickness();
    splitView.setFrame(QRectF(0, 0, 200, total + dividers));
    splitView.adjustSubviews();
}

QPoint dividerCentre(const SplitView &splitView, int dividerIndex)
{
    return splitView.dividerRect(dividerIndex).center().toPoint();
}

// A pane that takes itself out of its split view while handling a click.
class SelfRemovingPane : public View {
public:
    using View::View;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (auto *splitView = qobject_cast<SplitView *>(parentWidget()))
            splitView->removeSubview(this);
        // Touches the pane after its removal. This works only as long as removeSubview leaves the
        // object alive until the handler has returned.
        setWindowTitle(QStringLiteral("still here"));
    }
};

} // namespace

class TestSplitView : public QObject {
    Q_OBJECT
private slots:
    void dividerThickness()
    {
        SplitView splitView;
        QCOMPARE(splitView.dividerThickness(), 1.0f);
        splitView.setIsPaneSplitter(true);
        QCOMPARE(splitView.dividerThickness(), 9.0f);
    }

    void dividerPositionsSumHeightsThenDividers()
    {
        SplitView splitView;
        fill(splitView, { 50, 100, 100 });
        QCOMPARE(splitView.dividerPosition(0), 50.0f);
        // The heights and dividers above it: 50 + 9 + 100 = 159. The pane below starts one divider
        // further down, at 168.
        QCOMPARE(splitView.dividerPosition(1), 159.0f);
        QCOMPARE(splitView.dividerRect(1), QRectF(0, 159, 200, 9));
        QCOMPARE(splitView.subviews().at(2)->frame(), QRectF(0, 168, 200, 100));
    }

    // Positions and places are worked out once and kept: every change they depend on must show in them.
    void positionsAndPlacesFollowEveryChange()
    {
        SplitView splitView;
        fill(splitView, { 50, 100, 100 });
        QCOMPARE(splitView.dividerPosition(1), 159.0f);
        View *middle = splitView.subviews().at(1);
        QCOMPARE(splitView.indexOfSubview(middle), 1);

        // Panes resized by someone else.
        middle->setFrameSize(QSizeF(200, 80));
        // No layout pass has run since the resize, so the position must follow from the new height
        // alone: 50 + 9 + 80 = 139.
        QCOMPARE(splitView.dividerPosition(1), 139.0f);
        splitView.subviews().at(0)->setFrame(QRectF(0, 0, 200, 40));
        QCOMPARE(splitView.dividerPosition(0), 40.0f);
        QCOMPARE(splitView.dividerPosition(1), 129.0f);
        // Holds one entry more than there are panes. The last is where a further pane would start:
        // 138 + 100 + 9 = 247, one divider past the bottom of the third.
        QCOMPARE(splitView.positions().paneTops, std::vector<float>({ 0, 49, 138, 247 }));

        splitView.setIsPaneSplitter(false);
        // Dividers of 1 now: 40 + 1 + 80 = 121.
        QCOMPARE(splitView.dividerPosition(1), 121.0f);

        auto *added = new View;
        added->setFrame(QRectF(0, 0, 200, 30));
        splitView.addSubview(added);
        QCOMPARE(splitView.positions().dividerPositions.size(), size_t(3));
        QCOMPARE(splitView.indexOfSubview(added), 3);

        splitView.removeSubview(splitView.subviews().first());
        QCOMPARE(splitView.indexOfSubview(middle), 0);
        QCOMPARE(splitView.indexOfSubview(added), 2);
        QCOMPARE(splitView.dividerPosition(0), 80.0f);
        // Deleted directly, without removeSubview. The list and the kept positions must still
        // notice: added moves up from 2 to 1, and the heights left are 100 and 30.
        delete middle;
        QCOMPARE(splitView.indexOfSubview(added), 1);
        QCOMPARE(splitView.indexOfSubview(middle), -1);
        QCOMPARE(splitView.positions().paneHeights, std::vector<float>({ 100, 30 }));
    }

    void sizeChangeCallsResizeThenDidInsideSetFrame_data()
    {
        QTest::addColumn<QSizeF>("newSize");
        QTest::newRow("taller") << QSizeF(200, 300);
        QTest::newRow("shorter") << QSizeF(200, 150.5);
        // Keeps the height of 100 + 9 + 100 = 209, so a change of width alone must be reported
        // too.
        QTest::newRow("narrower") << QSizeF(120, 209);
    }

    void sizeChangeCallsResizeThenDidInsideSetFrame()
    {
        QFETCH(QSizeF, newSize);
        SplitView splitView;
        fill(splitView, { 100, 100 });
        RecordingDelegate delegate;
        splitView.setDelegate(&delegate);
        bool insideSetFrame = false;
        QStringList seenInside;
        delegate.onResize = [&](SplitView *view) {
            // The new size is already in place when the delegate is called; the old one is known
            // only from the argument. A failed comparison returns from the lambda, not from the
            // test, but still marks the test as failed.
            QCOMPARE(view->frame().size(), newSize);
            seenInside.append(insideSetFrame ? QStringLiteral("inside") : QStringLiteral("outside"));
        };

        insideSetFrame = true;
        splitView.setFrame(QRectF(QPointF(0, 0), newSize));
        // Copied as soon as setFrame returns, with no event processed in between, so calls
        // delivered later through the event loop would be missing here.
        const QStringList callsBeforeReturn = delegate.calls;
        insideSetFrame = false;

        QCOMPARE(callsBeforeReturn, QStringList({ QStringLiteral("resize from 200x209"), QStringLiteral("did") }));
        QCOMPARE(delegate.calls, callsBeforeReturn);
        QCOMPARE(seenInside, QStringList{ QStringLiteral("inside") });
    }

    void unchangedSizeAndLayoutPassesCallNothing()
    {
        SplitView splitView;
        fill(splitView, { 100, 100 });
        RecordingDelegate delegate;
        splitView.setDelegate(&delegate);

        splitView.setFrame(splitView.frame());
        // Moves the view up by 40 and keeps its size, which is no reason to call the delegate.
        splitView.setFrame(QRectF(QPointF(0, -40), splitView.frame().size()));
        // Leaves the panes too tall, 150 + 9 + 100 = 259 in a height of 209, so the layout pass
        // below has real work to do and must still stay silent.
        splitView.subviews().at(0)->setFrameSize(QSizeF(200, 150));
        splitView.adjustSubviews();

        QVERIFY2(delegate.calls.isEmpty(), qPrintable(delegate.calls.join(QLatin1Char('|'))));
    }

    void delegateSettingTheFrameAgainNestsAndEnds()
    {
        SplitView splitView;
        fill(splitView, { 100, 100 });
        RecordingDelegate delegate;
        splitView.setDelegate(&delegate);
        // What the layout does: bring the split view back to its own height from within the call.
        delegate.onResize = [](SplitView *view) { view->setFrameSize(QSizeF(view->frame().width(), 295)); };

        // The first call finds a height of 400 and sets 295, which nests a second call. That one
        // sets 295 again, no change, and so the nesting ends. The inner did call comes before the
        // outer one.
        splitView.setFrame(QRectF(0, 0, 200, 400));

        QCOMPARE(delegate.calls,
            QStringList({ QStringLiteral("resize from 200x209"), QStringLiteral("  resize from 200x400"),
                QStringLiteral("  did"), QStringLiteral("did") }));
        QCOMPARE(splitView.frame().height(), 295.0);
    }

    void withoutDelegateSizeChangeAdjustsSubviews()
    {
        SplitView splitView;
        fill(splitView, { 100, 100 });
        // Leaves 409 - 9 = 400 for two equal panes, 200 each, and the second starts at 209. The
        // width of 150 is passed on to the panes as well.
        splitView.setFrame(QRectF(0, 0, 150, 409));
        QCOMPARE(paneHeights(splitView), QList<float>({ 200, 200 }));
        QCOMPARE(splitView.subviews().at(1)->frame(), QRectF(0, 209, 150, 200));
    }

    void adjustSubviewsFillsTheHeight_data()
    {
        QTest::addColumn<QList<float>>("heights");
        QTest::addColumn<bool>("paneSplitter");
        QTest::addColumn<float>("height");
        QTest::addColumn<QList<float>>("expected");

        QTest::newRow("already filling") << QList<float>{ 100, 100 } << true << 209.0f << QList<float>{ 100, 100 };
        // Two dividers of 1 leave 300, and the heights exceed that by a rounding error only.
        // Rescaling for so little would make heights drift from one pass to the next.
        QTest::newRow("filling up to float rounding is kept")
            << QList<float>{ 100.00002f, 100, 100 } << false << 302.0f << QList<float>{ 100.00002f, 100, 100 };
        // 309 - 9 leaves 300 for heights that add up to 150, so both double.
        QTest::newRow("too short grows in proportion")
            << QList<float>{ 50, 100 } << true << 309.0f << QList<float>{ 100, 200 };
        // 229 - 18 leaves 211 for 220. The pane at 20 has nothing to give, so the other two lose
        // 4.5 each.
        QTest::newRow("too tall spares the pane at 20")
            << QList<float>{ 20, 100, 100 } << true << 229.0f << QList<float>{ 20, 95.5f, 95.5f };
        // 81 - 1 leaves 80 for 90. The panes stand 10 and 40 above the protected 20, so the 10 to
        // take are split as 2 and 8.
        QTest::newRow("too tall takes from what lies above 20")
            << QList<float>{ 30, 60 } << false << 81.0f << QList<float>{ 28, 52 };
        // 34 - 9 leaves 25, less than two protected heights of 20. The protection gives way and
        // both panes are halved.
        QTest::newRow("far too tall shrinks every pane")
            << QList<float>{ 20, 30 } << true << 34.0f << QList<float>{ 10, 15 };
        // With no heights to take a proportion from, the 300 left are divided evenly.
        QTest::newRow("all zero share equally")
            << QList<float>{ 0, 0, 0 } << false << 302.0f << QList<float>{ 100, 100, 100 };
        // The divider alone needs 9. Pane heights stop at 0 and do not turn negative.
        QTest::newRow("shorter than the dividers") << QList<float>{ 10, 10 } << true << 5.0f << QList<float>{ 0, 0 };
    }

    void adjustSubviewsFillsTheHeight()
    {
        QFETCH(QList<float>, heights);
        QFETCH(bool, paneSplitter);
        QFETCH(float, height);
        QFETCH(QList<float>, expected);

        SplitView splitView;
        splitView.setIsPaneSplitter(paneSplitter);
        splitView.setProtectedPaneHeight(20.0f);
        for (const float paneHeight : heights) {
            auto *pane = new View;
            // The width of 10 is deliberately wrong: the layout must widen each pane to the view's
            // 240.
            pane->setFrame(QRectF(0, 0, 10, paneHeight));
            splitView.addSubview(pane);
        }
        // Set before the delegate, which must then hear nothing of the layout pass.
        splitView.setFrame(QRectF(0, 0, 240, height));
        RecordingDelegate delegate;
        splitView.setDelegate(&delegate);
        // Without a delegate, setFrame has already laid the panes out, so this second pass also
        // shows that a finished layout is left as it is.
        splitView.adjustSubviews();

        QCOMPARE(paneHeights(splitView), expected);
        const float d = splitView.dividerThickness();
        float top = 0.0f;
        for (const View *pane : splitView.subviews()) {
            QCOMPARE(pane->frame().y(), static_cast<double>(top));
            QCOMPARE(pane->frame().width(), 240.0);
            // Summed in float, with height and divider added first, because another order could
            // round differently and miss an exact comparison.
            top = top + (static_cast<float>(pane->frame().height()) + d);
        }
        // Skipped when the dividers do not fit: with a height of 5 the empty panes and the divider
        // still reach down to 9.
        if (height >= (heights.size() - 1) * d)
            QCOMPARE(top - d, height);
        QVERIFY(delegate.calls.isEmpty());
    }

    void dividerDragSteps_data()
    {
        QTest::addColumn<float>("minimumLimit");
        QTest::addColumn<float>("maximumLimit");
        QTest::addColumn<int>("distance");
        QTest::addColumn<QList<float>>("expected");
        QTest::addColumn<int>("steps");

        const float open = std::numeric_limits<float>::infinity();
        // Divider 1 starts at 100 + 9 + 100 = 209. Moving it down by 30 gives the middle pane 30
        // points and takes them from the last one; the first is never touched.
        QTest::newRow("down within the limits") << -open << open << 30 << QList<float>{ 100, 130, 70 } << 30;
        QTest::newRow("up within the limits") << -open << open << -25 << QList<float>{ 100, 75, 125 } << 25;
        // Every step of the pointer is reported, also one the divider cannot follow: the delegate
        // measures the drag by the pointer.
        QTest::newRow("stops at the highest position") << -open << 229.0f << 30 << QList<float>{ 100, 120, 80 } << 30;
        QTest::newRow("stops at the lowest position") << 189.0f << open << -30 << QList<float>{ 100, 80, 120 } << 30;
        QTest::newRow("pinned divider does not move") << 209.0f << 209.0f << 30 << QList<float>{ 100, 100, 100 } << 30;
        // The lowest position lies below the highest one on screen, so no position satisfies both
        // and the divider stays at 209.
        QTest::newRow("crossed limits keep it in place")
            << 250.0f << 220.0f << 20 << QList<float>{ 100, 100, 100 } << 20;
        // The delegate's answers are held to what the panes allow, 109 to 309. The divider
        // therefore stops after 100 points, with the last pane at 0, while the pointer goes on to
        // 150.
        QTest::newRow("delegate beyond the panes") << -1000.0f << 1000.0f << 150 << QList<float>{ 100, 200, 0 } << 150;
    }

    void dividerDragSteps()
    {
        QFETCH(float, minimumLimit);
        QFETCH(float, maximumLimit);
        QFETCH(int, distance);
        QFETCH(QList<float>, expected);
        QFETCH(int, steps);

        SplitView splitView;
        fill(splitView, { 100, 100, 100 });
        RecordingDelegate delegate;
        delegate.minimumLimit = minimumLimit;
        delegate.maximumLimit = maximumLimit;
        QList<float> distances;
        delegate.onDidResize = [&distances](SplitView *view) { distances.append(view->dragDistance()); };
        splitView.setDelegate(&delegate);
        splitView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitView));
        // Compared as a difference later, so the test does not depend on where the counting
        // starts.
        const int dragsBefore = splitView.dragNumber();

        // Pressed off the divider's top edge: the grab offset must be kept, not snapped to.
        const QPoint grab = dividerCentre(splitView, 1) + QPoint(0, 2);
        // The grab lies at 216, 7 below the divider's top of 209. After 30 points down the top
        // must be at 239, not at the pointer's 246.
        QVERIFY(!splitView.inLiveResize());
        QTest::mousePress(&splitView, Qt::LeftButton, {}, grab);
        QVERIFY(splitView.inLiveResize());
        QVERIFY(deskframe::inLiveResize(&splitView));
        const int direction = distance < 0 ? -1 : 1;
        // One point at a time, so that each move makes one step. The release comes at the last of
        // these points and adds none.
        for (int moved = 1; moved <= std::abs(distance); ++moved)
            QTest::mouseMove(&splitView, grab + QPoint(0, direction * moved));
        QTest::mouseRelease(&splitView, Qt::LeftButton, {}, grab + QPoint(0, distance));
        QVERIFY(!splitView.inLiveResize());

        QCOMPARE(paneHeights(splitView), expected);
        QCOMPARE(splitView.dividerPosition(0), 100.0f);
        QCOMPARE(delegate.calls.count(QStringLiteral("did live")), steps);
        // The pointer's distance from the press, wherever the divider stopped.
        QCOMPARE(distances.size(), steps);
        QCOMPARE(distances.last(), float(distance));
        QCOMPARE(splitView.dragNumber(), dragsBefore + 1);
        // The distance is meaningful only during a drag, which is why the hook collected it at
        // each step.
        QCOMPARE(splitView.dragDistance(), 0.0f);
        QCOMPARE(delegate.calls.count(QStringLiteral("min 1 live")), std::abs(distance));
        QCOMPARE(delegate.calls.count(QStringLiteral("max 1 live")), std::abs(distance));
        // Shows that neither showing the window nor releasing the button led to a call outside the
        // live resize.
        for (const QString &call : std::as_const(delegate.calls))
            QVERIFY2(call.endsWith(QStringLiteral(" live")), qPrintable(call));
        // Either pane may shrink to nothing: the widest proposals, whatever the step.
        QCOMPARE(delegate.minProposals.first(), 109.0f);
        // The view is 300 + 18 = 318 high; less the divider's own 9, that leaves 309 as its lowest
        // place.
        QCOMPARE(delegate.maxProposals.first(), 309.0f);
    }

    void withoutAProtectedHeightEveryPaneGives()
    {
        SplitView splitView;
        QCOMPARE(splitView.protectedPaneHeight(), 0.0f);
        fill(splitView, { 20, 100, 100 });
        // Undoes the 20 set by fill(), which would have spared the first pane.
        splitView.setProtectedPaneHeight(0.0f);
        // 9 points too tall: taken from each pane in proportion to its height.
        splitView.setFrameSize(QSizeF(200, 229));
        splitView.adjustSubviews();
        const QList<float> heights = paneHeights(splitView);
        // Scaled by 211 / 220, the 20 becomes about 19.2 and each 100 about 95.9.
        QVERIFY2(heights[0] < 20.0f, qPrintable(QString::number(heights[0])));
        QCOMPARE(heights[1], heights[2]);
        QCOMPARE(heights[0] + heights[1] + heights[2], 211.0f);
    }

    void dragRelayoutTakesFromThePanesBesideTheDivider()
    {
        SplitView splitView;
        fill(splitView, { 100, 100, 100 });
        RecordingDelegate delegate;
        // As the layout does after each step: a pane dragged below 20 points gets 20 back, then the
        // split view lays the panes out again.
        delegate.onDidResize = [](SplitView *view) {
            for (View *pane : view->subviews()) {
                if (pane->frame().height() < 20.0)
                    pane->setFrameSize(QSizeF(pane->frame().width(), 20.0));
            }
            // With the pointer 85 up, the divider stands at 124 and the panes at 100, 15 and 185.
            // Raising the middle one to 20 makes them 5 too tall, and during the drag this pass
            // takes all 5 from the 185. The usual rule would have charged the top pane a share, as
            // it too stands above 20.
            view->adjustSubviews();
        };
        splitView.setDelegate(&delegate);
        splitView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitView));

        const QPoint grab = dividerCentre(splitView, 1);
        QTest::mousePress(&splitView, Qt::LeftButton, {}, grab);
        for (int moved = 1; moved <= 150; ++moved)
            QTest::mouseMove(&splitView, grab - QPoint(0, moved));
        QTest::mouseRelease(&splitView, Qt::LeftButton, {}, grab - QPoint(0, 150));

        // The 20 points come back from the pane below the divider; the top pane is not part of the drag.
        QCOMPARE(paneHeights(splitView), (QList<float>{ 100, 20, 180 }));
    }

    void eachStepAsksBeforeItMovesAndReportsAfter()
    {
        SplitView splitView;
        fill(splitView, { 100, 100 });
        RecordingDelegate delegate;
        splitView.setDelegate(&delegate);
        const QPoint grab = dividerCentre(splitView, 0);
        QTest::mousePress(&splitView, Qt::LeftButton, {}, grab);
        QTest::mouseMove(&splitView, grab + QPoint(0, 1));
        // The pointer has not moved since the last event, so nothing is asked or reported: three
        // moves make two steps.
        QTest::mouseMove(&splitView, grab + QPoint(0, 1));
        QTest::mouseMove(&splitView, grab + QPoint(0, 2));
        QTest::mouseRelease(&splitView, Qt::LeftButton, {}, grab + QPoint(0, 2));

        const QStringList step
            = { QStringLiteral("min 0 live"), QStringLiteral("max 0 live"), QStringLiteral("did live") };
        QCOMPARE(delegate.calls, step + step);
        QCOMPARE(paneHeights(splitView), QList<float>({ 102, 98 }));
    }

    void pressOutsideDividersStartsNoDrag()
    {
        SplitView splitView;
        fill(splitView, { 100, 100 });
        RecordingDelegate delegate;
        splitView.setDelegate(&delegate);
        // Inside the first pane, as the divider spans 100 to 109. The later move crosses 30
        // points, which would show in the heights if a drag had begun.
        QTest::mousePress(&splitView, Qt::LeftButton, {}, QPoint(100, 50));
        QVERIFY(!splitView.inLiveResize());
        QTest::mouseMove(&splitView, QPoint(100, 80));
        QTest::mouseRelease(&splitView, Qt::LeftButton, {}, QPoint(100, 80));
        QVERIFY(delegate.calls.isEmpty());
        QCOMPARE(paneHeights(splitView), QList<float>({ 100, 100 }));
    }

    void paneRemovingItselfDuringItsOwnCall()
    {
        SplitView splitView;
        fill(splitView, { 100, 100 });
        auto *pane = new SelfRemovingPane;
        pane->setFrame(QRectF(0, 0, 200, 50));
        splitView.addSubview(pane);
        QSignalSpy destroyed(pane, &QObject::destroyed);

        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(10, 10));

        QCOMPARE(splitView.subviews().size(), 2);
        QVERIFY(!splitView.subviews().contains(pane));
        // The pane leaves the list at once, but its object survives until the event loop runs; the
        // retrying check below lets it run.
        QVERIFY(destroyed.isEmpty());
        QTRY_COMPARE(destroyed.size(), 1);
    }

    void removingAPaneEndsADrag()
    {
        SplitView splitView;
        fill(splitView, { 100, 100, 100 });
        const QPoint grab = dividerCentre(splitView, 1);
        QTest::mousePress(&splitView, Qt::LeftButton, {}, grab);
        QVERIFY(splitView.inLiveResize());
        // Divider 1 lay above this pane and goes with it, so a drag that carried on would be
        // moving a divider that no longer exists.
        splitView.removeSubview(splitView.subviews().last());
        QVERIFY(!splitView.inLiveResize());
        QTest::mouseMove(&splitView, grab + QPoint(0, 5));
        // Both panes keep their 100 although the view is still 318 high: removing one does not lay
        // out the rest.
        QCOMPARE(paneHeights(splitView), QList<float>({ 100, 100 }));
    }

    void deletedPaneLeavesTheList()
    {
        SplitView splitView;
        fill(splitView, { 100, 100 });
        delete splitView.subviews().first();
        QCOMPARE(splitView.subviews().size(), 1);
    }

    // A divider that cannot move says why when the pointer rests on it, in the words it is given.
    void pinnedDividerExplainsItselfAsWritten()
    {
        struct Refusing : RecordingDelegate {
            QString splitViewRefusalForDivider(SplitView *, int) override
            {
                return QStringLiteral("<u>Home</u> is locked");
            }
        } delegate;
        SplitView splitView;
        fill(splitView, { 100, 100 });
        splitView.setDelegate(&delegate);
        // Both limits equal the divider's present place, 100, which leaves it nowhere to go and
        // makes it count as pinned.
        delegate.minimumLimit = delegate.maximumLimit = splitView.dividerPosition(0);
        splitView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitView));
        const QPoint at = dividerCentre(splitView, 0);
        // Sent directly, so the test need not wait for the delay before a real tooltip.
        QHelpEvent hover(QEvent::ToolTip, at, splitView.mapToGlobal(at));
        QApplication::sendEvent(&splitView, &hover);
        QCOMPARE(shownToolTip(), QStringLiteral("<u>Home</u> is locked"));
        // The tooltip is shared by the whole application and would otherwise outlast this test.
        QToolTip::hideText();
    }

    void resizeCursorOnlyOverDividers()
    {
        SplitView splitView;
        fill(splitView, { 100, 100 });
        splitView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitView));
        // Through the window, as the pointer would: the widget under it gets the move.
        QTest::mouseMove(splitView.windowHandle(), QPoint(100, 50));
        QCOMPARE(splitView.cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(splitView.windowHandle(), dividerCentre(splitView, 0));
        QCOMPARE(splitView.cursor().shape(), Qt::SizeVerCursor);
        // A widget without a cursor of its own takes its parent's, so the pane must have set the
        // arrow itself or it would show the resize cursor now.
        QCOMPARE(splitView.subviews().first()->cursor().shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestSplitView)
#include "tst_split_view.moc"
