/*
 * Drives the partition layout editor through its real widgets and checks that the stored plan, the
 * panes and the inspector stay in step. planOf builds the parameters of a plan, openAction opens
 * an action on them, and a test then drags, clicks, types or resizes and reads back shares from
 * the partition records and heights from the panes. Shares are percentages of the disk, heights
 * are points on the screen, and much of what is checked is how one follows from the other. Values
 * from before an edit must be copied first, because the edit changes the live plan. Tests share no
 * state: a test opens its own action, and keyPressIsOneDragStep opens two to compare them.
 */
#include "ActionFixture.h"
#include "layout/VKPartitionResizeView.h"
#include "platform/deskbase/Format.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace {

// Builds the parameters of a plan with one partition per share, named P0, P1 and so on by
// position, so that later checks can tell from the names which partitions survived an edit. A
// locked list shorter than the shares leaves the rest unlocked. With freeSpaceAt at its default of
// -1 no index matches, and the plan has no free space.
QVariantMap planOf(const QList<float> &shares, const QList<bool> &locked = {}, int freeSpaceAt = -1)
{
    QVariantList entries;
    for (qsizetype k = 0; k < shares.size(); ++k) {
        const int code = k == freeSpaceAt ? FileSystemCode::FreeSpace : FileSystemCode::NativeExtendedJournaled;
        entries.append(partitionEntry(code, QStringLiteral("P%1").arg(k), shares[k], k < locked.size() && locked[k]));
    }
    return withPartitions(entries);
}

// Sixteen partitions get 6.25 percent apiece, which a float holds exactly; fifteen get a rounded
// 6.6666665. The count must be above zero, because it is the divisor.
QList<float> equalShares(int count)
{
    return QList<float>(count, 100.0f / float(count));
}

// Gives null both for an index without a pane, since value() then returns a null pointer, and for
// a subview of another class. Callers that can't be sure of the index check the result before they
// use it.
VKPartitionResizeView *paneAt(const DiskLayoutAction &action, int k)
{
    return qobject_cast<VKPartitionResizeView *>(action.layoutEditor().splitVolumeView()->subviews().value(k));
}

// Heights from top to bottom in points, copied out of the widgets, so a list taken before a drag
// still holds the old heights afterwards.
QList<float> paneHeights(const DiskLayoutAction &action)
{
    QList<float> heights;
    for (const deskframe::View *pane : action.layoutEditor().splitVolumeView()->subviews())
        heights.append(float(pane->bounds().height()));
    return heights;
}

// Names in plan order. After a split or a delete they show which records are left and in which
// places, which the shares alone can't show when two of them are equal.
QStringList namesOf(const DiskLayoutAction &action)
{
    QStringList names;
    for (const auto &record : *action.currentPartitionList())
        names.append(record->volumeName());
    return names;
}

// The height that the split view takes when its plan fits: the frame of the scroll view less 5
// points. Tests compare the split view's own height with this one to tell a plan that fills the
// view from one that has to scroll.
float visibleHeight(const DiskLayoutAction &action)
{
    return float(action.layoutEditor().scrollVolumeView()->frame().height()) - 5.0f;
}

// The click goes straight to the pane widget at its centre, so it also reaches a pane that is
// scrolled out of sight. The index must belong to an existing pane, as the result of paneAt is
// used unchecked.
void clickPane(const DiskLayoutAction &action, int k)
{
    VKPartitionResizeView *pane = paneAt(action, k);
    QTest::mouseClick(pane, Qt::LeftButton, {}, pane->rect().center());
}

// As the replay command does it: press on the divider, move one point at a time, release.
void dragDivider(deskframe::SplitView *splitView, int divider, int distance)
{
    // The start point is read once, before the press. The divider moves during the drag, so taking
    // its rectangle again for each step would add the distance already covered.
    const QPoint start = splitView->dividerRect(divider).center().toPoint();
    QTest::mousePress(splitView, Qt::LeftButton, {}, start);
    const int step = distance < 0 ? -1 : 1;
    // The loop ends one step past the distance, so the last move lands exactly on it: for -3 the
    // moves are -1, -2 and -3, and the loop stops at -4. A distance of 0 sends no move at all,
    // just the press and the release.
    for (int moved = step; moved != distance + step; moved += step)
        QTest::mouseMove(splitView, start + QPoint(0, moved));
    QTest::mouseRelease(splitView, Qt::LeftButton, {}, start + QPoint(0, distance));
}

// Panes and plan agree: one pane per record, in order, each with the controller's height and mark.
void verifyPanesShowThePlan(const DiskLayoutAction &action)
{
    const auto &plan = *action.currentPartitionList();
    // Comparing the sizes first keeps the loop below within both lists. A failed check ends this
    // helper but not the test that called it; Qt Test still records the test as failed.
    QCOMPARE(action.layoutEditor().splitVolumeView()->subviews().size(), qsizetype(plan.size()));
    for (size_t k = 0; k < plan.size(); ++k) {
        VKPartitionResizeView *pane = paneAt(action, int(k));
        QVERIFY(pane);
        // Compares the record references themselves, so a pane that holds an equal copy of the
        // record fails. The pane must share the record that the plan holds, or later edits would
        // not reach it.
        QCOMPARE(pane->partition(), plan[k]);
        // The cast brings both sides to the same pointer type, which QCOMPARE needs, and it yields
        // the address of the editor's VKPartitionViewParent part, which is what a pane stores.
        QCOMPARE(pane->parentAction(), static_cast<const VKPartitionViewParent *>(&action.layoutEditor()));
        QCOMPARE(pane->shrunk(), action.partitionSizeController()->partitionShrunk(int(k)));
    }
}

// The partitions beside the divider keep the share they held before the drag between them, the upper
// one having taken what its pane's movement stands for at the pair's rate when the drag began.
void verifyPairMovedWithItsPane(
    const DiskLayoutAction &action, int divider, const QList<float> &sharesBefore, const QList<float> &heightsBefore)
{
    const QList<float> shares = sharesOf(action);
    const QList<float> heights = paneHeights(action);
    // Summed as doubles, so that the rounding of float additions does not use up the tolerance of
    // 1e-4 below.
    const double pairShare = double(sharesBefore[divider]) + sharesBefore[divider + 1];
    const double pairHeight = double(heightsBefore[divider]) + heightsBefore[divider + 1];
    const double upper = shares[divider];
    const double lower = shares[divider + 1];
    QVERIFY2(std::abs(upper + lower - pairShare) < 1e-4, qPrintable(QString::number(upper + lower)));
    // Worked example: panes 80 and 60 points high hold 40 and 30 percent, so the pair has 70
    // percent on 140 points, half a percent a point. If the upper pane grows to 110 points, its
    // share must be 40 + 30 * 70 / 140 = 55, and the lower one keeps 15. The rate comes from the
    // heights before the drag, so both lists must be taken before it starts.
    const double expected
        = sharesBefore[divider] + (double(heights[divider]) - heightsBefore[divider]) * pairShare / pairHeight;
    QVERIFY2(std::abs(upper - expected) < 1e-4, qPrintable(QStringLiteral("%1 against %2").arg(upper).arg(expected)));
}

// The window as the screen shows it, and as a full repaint of every widget draws it now.
QImage onScreen(QWidget *window)
{
    // Reads the pixels that the window really has on the screen, including any part that an edit
    // failed to repaint. Both images are converted to the same format, because images of different
    // formats don't compare equal.
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage redrawn(QWidget *window)
{
    // grab() makes the widgets draw themselves anew into a pixmap, so the result shows the present
    // state whatever was last painted on the screen.
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window's Tab chain, starting from the window.
QList<QWidget *> focusChain(QWidget *window)
{
    // Qt keeps the chain as a ring, so the walk ends when it is back at the window. The list holds
    // all widgets of the ring, also those that take no focus, which makes it show any change of
    // order.
    QList<QWidget *> chain{ window };
    for (QWidget *next = window->nextInFocusChain(); next && next != window; next = next->nextInFocusChain())
        chain.append(next);
    return chain;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row and reads its
// values with QFETCH. The column names and types must match the QFETCH lines, or the test stops
// with an error.
class TestLayoutEditor : public QObject {
    Q_OBJECT
private slots:
    // Split view assembly.

    void planThatFitsFillsTheVisibleHeight()
    {
        auto opened = openAction(planOf({ 50, 30, 20 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const float d = action.layoutEditor().splitVolumeView()->dividerThickness();
        // Makes sure that this is the case that fits: three panes at the minimum of 20 points and
        // two dividers have room in the visible height. Without it, the check of the height below
        // could fail for a window that is just too small.
        QVERIFY(60 + 2 * d <= visibleHeight(action));
        QCOMPARE(float(action.layoutEditor().splitVolumeView()->frame().height()), visibleHeight(action));
        verifyPanesShowThePlan(action);
        float total = 0;
        for (size_t k = 0; k < 3; ++k) {
            // The pane on the screen and the height stored in the record are set apart from each
            // other, so they are compared one by one. The sum then shows that panes and dividers
            // fill the view with no gap.
            QCOMPARE(paneHeights(action)[qsizetype(k)], (*action.currentPartitionList())[k]->currentViewHeight());
            total += paneHeights(action)[qsizetype(k)];
        }
        QCOMPARE(total + 2 * d, visibleHeight(action));
        QCOMPARE(selectedIndex(action), 0);
    }

    void sixteenPartitionsAreTallerThanTheScrollViewAndScroll()
    {
        // Sixteen panes at 30 points make 480 points and there are 15 dividers between them, which
        // gives the expected height below. The shares are equal, so no pane gets less than
        // another.
        auto opened = openAction(planOf(equalShares(16)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const float d = action.layoutEditor().splitVolumeView()->dividerThickness();
        // Not the 20 points a pane of the minimum layout, where no divider could move: 30, so that each
        // divider moves by 20 points.
        QCOMPARE(float(action.layoutEditor().splitVolumeView()->frame().height()), float(480.0 + double(15 * d)));
        for (qsizetype k = 0; k + 1 < paneHeights(action).size(); ++k)
            QVERIFY(action.layoutEditor().splitVolumeView()->canMoveDivider(int(k)));
        QVERIFY(action.layoutEditor().splitVolumeView()->frame().height()
            > action.layoutEditor().scrollVolumeView()->frame().height());
        // The scroll bar takes its range from a later layout pass, so the check is repeated while
        // events are handled instead of being made once.
        QTRY_VERIFY(action.layoutEditor().scrollVolumeView()->verticalScrollBar()->maximum() > 0);
        verifyPanesShowThePlan(action);
        for (const float height : paneHeights(action))
            QVERIFY(height >= 20.0f);
        // Panes scrolled out of sight are never painted; their accessible texts come from the string table all the
        // same.
        for (int k = 0; k < 16; ++k)
            QVERIFY2(paneAt(action, k)->accessibleTexts().name.contains(
                         QStringLiteral(", 6.25\u00a0%, 6.25\u00a0GB of 100\u00a0GB, Extended (Journaled)")),
                qPrintable(paneAt(action, k)->accessibleTexts().name));
    }

    void emptyPlanBuildsNoPaneAndSelectsNothing()
    {
        auto opened = openAction(planOf({ 60, 40 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Puts an empty list, not a null one, in place of the plan of two partitions that the
        // action was opened with. Panes and a selection therefore exist beforehand, and
        // displaySchemeForPartitions has to clear them away.
        action.setCurrentPartitionList(std::make_shared<PartitionList>());
        action.layoutEditor().displaySchemeForPartitions();
        QVERIFY(action.layoutEditor().splitVolumeView()->subviews().isEmpty());
        // With no pane to set a height, the split view still fills the visible part of the scroll
        // view.
        QCOMPARE(float(action.layoutEditor().splitVolumeView()->frame().height()), visibleHeight(action));
        QVERIFY(!action.selectedPartition());
    }

    void updateModeGivesEachPaneItsRecordByPosition()
    {
        auto opened = openAction(planOf({ 50, 30, 20 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        for (deskframe::View *view : action.layoutEditor().splitVolumeView()->subviews()) {
            auto *pane = qobject_cast<VKPartitionResizeView *>(view);
            // Both links are cut in all panes, so the checks at the end can pass only if
            // updateSplitView(false) sets them again. Links left from the opening would hide an
            // update that does nothing.
            pane->setPartition(nullptr);
            pane->setParent(nullptr);
        }
        const QList<deskframe::View *> before = action.layoutEditor().splitVolumeView()->subviews();
        action.layoutEditor().updateSplitView(false);
        // The same pane objects in the same order: this mode fills the existing panes with their
        // records again and does not build new ones.
        QCOMPARE(action.layoutEditor().splitVolumeView()->subviews(), before);
        verifyPanesShowThePlan(action);
    }

    void unboundedSharesNeverReachTheGeometry_data()
    {
        QTest::addColumn<float>("share");
        QTest::newRow("NaN") << std::nanf("");
        QTest::newRow("infinite") << HUGE_VALF;
        // Finite as a float, but far beyond QWIDGETSIZE_MAX, so a check for finite values alone
        // would not stop it. HUGE_VALF above is the float infinity.
        QTest::newRow("huge") << 1e30f;
        QTest::newRow("negative") << -5.0f;
    }

    void unboundedSharesNeverReachTheGeometry()
    {
        QFETCH(float, share);
        auto opened = openAction(planOf({ share, 30, 20 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const float stored = (*action.currentPartitionList())[0]->percentOfTotal();
        // The record keeps the share as it was given, so the limits tested below are put on when
        // the layout is worked out, not when the plan is read. NaN compares unequal to itself and
        // needs the second condition.
        QVERIFY(stored == share || (std::isnan(stored) && std::isnan(share)));
        const QRectF frame = action.layoutEditor().splitVolumeView()->frame();
        // The height must be finite, not negative and at most QWIDGETSIZE_MAX, the largest size
        // that Qt gives a widget. The same limits are then checked for the panes, whose positions
        // must be finite as well.
        QVERIFY(std::isfinite(frame.height()) && frame.height() >= 0 && frame.height() <= QWIDGETSIZE_MAX);
        for (const deskframe::View *pane : action.layoutEditor().splitVolumeView()->subviews()) {
            const QRectF paneFrame = pane->frame();
            QVERIFY(std::isfinite(paneFrame.height()) && paneFrame.height() >= 0);
            QVERIFY(paneFrame.height() <= QWIDGETSIZE_MAX);
            QVERIFY(std::isfinite(paneFrame.y()));
        }
        // Drawing and a drag over such a plan stay safe too.
        action.view()->grab();
        // A drag works out new shares and heights from the ones it finds, so one bad number could
        // spread to the neighbouring pane. All panes are checked again afterwards for that reason.
        dragDivider(action.layoutEditor().splitVolumeView(), 0, 10);
        for (const deskframe::View *pane : action.layoutEditor().splitVolumeView()->subviews())
            QVERIFY(std::isfinite(pane->frame().height()));
    }

    // Divider drags and resizes through the real widgets.

    void dragMovesShareBetweenTheTwoNeighbours()
    {
        auto opened = openAction(planOf({ 40, 30, 30 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> before = paneHeights(action);
        const QList<float> sharesBefore = sharesOf(action);
        const float third = sharesOf(action)[2];

        dragDivider(action.layoutEditor().splitVolumeView(), 0, 30);

        const QList<float> after = paneHeights(action);
        // The upper pane gains exactly the 30 points that the lower one loses, and the third pane
        // does not move. A drag is a matter of the two partitions beside the divider.
        QCOMPARE(after[0], before[0] + 30);
        QCOMPARE(after[1], before[1] - 30);
        QCOMPARE(after[2], before[2]);
        const auto &plan = *action.currentPartitionList();
        for (int k = 0; k < 3; ++k)
            QCOMPARE(plan[size_t(k)]->currentViewHeight(), after[k]);
        // The two keep their 70 percent; 30 points moved the share 30 points stand for.
        verifyPairMovedWithItsPane(action, 0, sharesBefore, before);
        QCOMPARE(sharesOf(action)[2], third);
        QVERIFY(sharesOf(action)[0] > 40.0f);
        // The inspector shows the selected (first) partition's new size.
        QVERIFY(std::abs(action.inspector().controls().sizeTextField->numberValue().value_or(0) - sharesOf(action)[0])
            < 0.006);
        // Assistive technology is told the new shares once the divider is let go, before any repaint.
        for (int k = 0; k < 3; ++k) {
            // A no-break space stands between number and sign, as in the pane's own text; with a
            // plain space the search would find nothing.
            const QString share = deskbase::shortNumberText(double(sharesOf(action)[k])) + QStringLiteral("\u00a0%");
            QVERIFY2(paneAt(action, k)->accessibleTexts().name.contains(share),
                qPrintable(paneAt(action, k)->accessibleTexts().name));
        }
    }

    void dragStopsAtALockedNeighbour_data()
    {
        QTest::addColumn<int>("divider");
        QTest::addColumn<int>("distance");
        // Both rows would take height from the middle partition, which is the locked one: the
        // first moves its upper edge down, the second its lower edge up. The divider has to
        // refuse, although the partition on its other side is free to change.
        QTest::newRow("divider above the locked partition") << 0 << 30;
        QTest::newRow("divider below the locked partition") << 1 << -30;
    }

    void dragStopsAtALockedNeighbour()
    {
        QFETCH(int, divider);
        QFETCH(int, distance);
        auto opened = openAction(planOf({ 40, 30, 30 }, { false, true, false }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> heights = paneHeights(action);
        const QList<float> shares = sharesOf(action);

        dragDivider(action.layoutEditor().splitVolumeView(), divider, distance);

        QCOMPARE(paneHeights(action), heights);
        QCOMPARE(sharesOf(action), shares);
    }

    void dragStopsAtTheMinimumPaneHeight()
    {
        auto opened = openAction(planOf({ 40, 30, 30 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> before = paneHeights(action);
        const QList<float> sharesBefore = sharesOf(action);

        // The pointer ends 50 points beyond the height of the first pane. With a pane of 100
        // points it travels 150 up, while the pane stops at 20 and so moves by 80.
        dragDivider(action.layoutEditor().splitVolumeView(), 0, -int(before[0]) - 50);

        const QList<float> after = paneHeights(action);
        QCOMPARE(after[0], 20.0f);
        // The neighbour receives the height that the first pane really gave, not the distance of
        // the pointer; the sum of the two stays as it was.
        QCOMPARE(after[1], before[1] + before[0] - 20.0f);
        QCOMPARE(after[2], before[2]);
        // The pane at 20 points gave the share of the points it moved, no more: the pointer beyond.
        verifyPairMovedWithItsPane(action, 0, sharesBefore, before);
        QCOMPARE(sharesOf(action)[2], 30.0f);
    }

    void freeSpaceDraggedBelowTheMinimumIsSetBackAndItsNeighbourPays_data()
    {
        QTest::addColumn<int>("leftHigh");
        // The two heights lie below the minimum of 20 points, so the pane has to be set back in
        // both rows. At 0 the pane has vanished altogether, and its height gives no rate to reckon
        // the share from.
        QTest::newRow("a step that leaves it 8 points high") << 8;
        QTest::newRow("a step that leaves it nothing") << 0;
    }

    void freeSpaceDraggedBelowTheMinimumIsSetBackAndItsNeighbourPays()
    {
        QFETCH(int, leftHigh);
        auto opened = openAction(planOf({ 20, 40, 40 }, {}, 0));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> before = paneHeights(action);
        const QList<float> sharesBefore = sharesOf(action);
        deskframe::SplitView *splitView = action.layoutEditor().splitVolumeView();

        // One step straight to the target height; the divider may go as far as the top edge.
        const QPoint start = splitView->dividerRect(0).center().toPoint();
        // With a pane 60 points high and a target of 8, the pointer goes up by 52. It is a single
        // move, so the divider jumps below the minimum at once instead of passing 20 on the way.
        const QPoint end = start - QPoint(0, int(before[0]) - leftHigh);
        QTest::mousePress(splitView, Qt::LeftButton, {}, start);
        QTest::mouseMove(splitView, end);
        QTest::mouseRelease(splitView, Qt::LeftButton, {}, end);

        QCOMPARE((*action.currentPartitionList())[0]->currentViewHeight(), 20.0f);
        // The pane was set back to 20 points before the layout was redone; its neighbour gave them.
        const QList<float> after = paneHeights(action);
        QCOMPARE(after[0], 20.0f);
        // The 20 points come out of the pair's own height: panes of 60 and 120 end at 20 and 160.
        // The third pane and its share are left alone.
        QCOMPARE(after[1], before[0] + before[1] - 20.0f);
        QCOMPARE(after[2], before[2]);
        QCOMPARE((*action.currentPartitionList())[1]->currentViewHeight(), after[1]);
        // The share moved as far as the pane did.
        verifyPairMovedWithItsPane(action, 0, sharesBefore, before);
        QCOMPARE(sharesOf(action)[2], 40.0f);
    }

    void windowShorterThanTheMinimumLayoutKeepsItAndScrolls()
    {
        auto opened = openAction(planOf(equalShares(8)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const float d = action.layoutEditor().splitVolumeView()->dividerThickness();
        // The minimum layout of 20 points a pane, made taller so that each divider can move by 20 points.
        const float minimumLayout = float(240.0 + double(7 * d));
        const QList<float> shares = sharesOf(action);
        // Not refreshed during a window resize: a text of our own stays in the size field.
        action.inspector().controls().sizeTextField->setText(QStringLiteral("untouched"));

        QWidget *view = action.view();
        // Far too low for the plan: eight panes at 20 points would fill 160 points even without
        // their dividers. The next check confirms it, since the test would prove nothing in a view
        // that still had room.
        view->resize(view->width(), 160);
        QVERIFY(visibleHeight(action) < minimumLayout);

        QCOMPARE(float(action.layoutEditor().splitVolumeView()->frame().height()), minimumLayout);
        QTRY_VERIFY(action.layoutEditor().scrollVolumeView()->verticalScrollBar()->maximum() > 0);
        // A window resize changes heights, not the plan. The shares must come out the same as
        // before, or partitions would change size just because the window did.
        QCOMPARE(sharesOf(action), shares);
        QCOMPARE(action.inspector().controls().sizeTextField->text(), QStringLiteral("untouched"));
        verifyPanesShowThePlan(action);
    }

    void windowMadeTallerGrowsTheSplitViewToTheVisibleHeight()
    {
        auto opened = openAction(planOf({ 50, 30, 20 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> shares = sharesOf(action);
        const float heightBefore = float(action.layoutEditor().splitVolumeView()->frame().height());

        QWidget *view = action.view();
        // The plan fitted before and still does, so the split view must take up the added height
        // and not stay at its old one with a gap below. The shares stay the same while the heights
        // grow.
        view->resize(view->width(), view->height() + 200);

        QVERIFY(float(action.layoutEditor().splitVolumeView()->frame().height()) > heightBefore);
        QCOMPARE(float(action.layoutEditor().splitVolumeView()->frame().height()), visibleHeight(action));
        QCOMPARE(sharesOf(action), shares);
        float total = 0;
        for (const float height : paneHeights(action))
            total += height;
        QCOMPARE(total + 2 * action.layoutEditor().splitVolumeView()->dividerThickness(), visibleHeight(action));
    }

    void resizeWithAnyOldSizeGivesTheSameLayout()
    {
        auto opened = openAction(planOf({ 50, 30, 20 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> heights = paneHeights(action);
        // The delegate is called directly with sizes that have nothing to do with the real one;
        // QSizeF() is even invalid, at -1 by -1. Equal heights each time show that the layout
        // comes from the plan and the present frame, not from scaling the old size.
        for (const QSizeF oldSize : { QSizeF(1, 1), QSizeF(300, 900), QSizeF() }) {
            action.layoutEditor().splitDelegate().splitViewResizeSubviewsWithOldSize(
                action.layoutEditor().splitVolumeView(), oldSize);
            QCOMPARE(paneHeights(action), heights);
        }
    }

    // Split and delete.

    void splitReplacesThePartitionByTwoHalves_data()
    {
        // The expected shares and names are for the whole plan after the split. The halves stand
        // where the partition stood and take its name with _1 and _2 added; the others keep name
        // and share.
        QTest::addColumn<QList<float>>("shares");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<float>>("expected");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("one partition of 100 percent")
            << QList<float>{ 100 } << 0 << QList<float>{ 50, 50 } << QStringList{ "P0_1", "P0_2" };
        // Halving a float is exact at this size, so the expected halves can be written as plain
        // numbers and together give back the share that was split.
        QTest::newRow("a third: halves of 16.666666")
            << QList<float>{ 33.333332f, 66.666668f } << 0 << QList<float>{ 16.666666f, 16.666666f, 66.666668f }
            << QStringList{ "P0_1", "P0_2", "P1" };
        QTest::newRow("the middle of three stays in its place") << QList<float>{ 20, 30,
            50 } << 1 << QList<float>{ 20, 15, 15, 50 } << QStringList{ "P0", "P1_1", "P1_2", "P2" };
    }

    void splitReplacesThePartitionByTwoHalves()
    {
        QFETCH(QList<float>, shares);
        QFETCH(int, selected);
        QFETCH(QList<float>, expected);
        QFETCH(QStringList, names);

        auto opened = openAction(planOf(shares));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickPane(action, selected);
        const QRectF frame = action.layoutEditor().splitVolumeView()->frame();
        const QVariant stored = action.parameters().value(QStringLiteral("partitions"));
        // Keeps a reference to the record that is split, because the plan no longer holds it
        // afterwards and its file system is needed to check the halves.
        const PartitionRecordRef original = action.selectedPartition();

        QVERIFY(action.inspector().controls().splitButton->isEnabled());
        QTest::mouseClick(action.inspector().controls().splitButton, Qt::LeftButton);

        QCOMPARE(sharesOf(action), expected);
        QCOMPARE(namesOf(action), names);
        // The halves are at the selected index and the one after it. They take over the file
        // system, but start unlocked and with no absolute or minimum size of their own.
        for (const auto &half : { (*action.currentPartitionList())[size_t(selected)],
                 (*action.currentPartitionList())[size_t(selected) + 1] }) {
            QCOMPARE(half->fileSystem(), original->fileSystem());
            QVERIFY(!half->locked());
            QCOMPARE(half->absoluteSize(), 0.0);
            QCOMPARE(half->minimumSize(), 0.0);
        }
        QCOMPARE(selectedIndex(action), selected);
        // The menu starts at one partition, so a plan of three shows the item at index 2.
        QCOMPARE(action.inspector().controls().volumeSchemeMenu->indexOfSelectedItem(), int(expected.size()) - 1);
        QCOMPARE(action.layoutEditor().splitVolumeView()->frame(), frame);
        verifyPanesShowThePlan(action);
        // The parameters follow only at the next updateParameters.
        QCOMPARE(action.parameters().value(QStringLiteral("partitions")), stored);
        // An edit changes the working plan alone. The stored parameters are compared before and
        // after this call to show that it is the step which writes the plan back.
        action.updateParameters();
        QCOMPARE(action.parameters().value(QStringLiteral("partitions")).toList().size(), expected.size());
    }

    void splitLeavesALockedNeighbourAsItWas()
    {
        QVariantList entries{ partitionEntry(FileSystemCode::NativeExtendedJournaled, "Data", 60.0f),
            partitionEntry(FileSystemCode::MSDOS, "Shared", 40.0f, true, 12.5) };
        auto opened = openAction(withPartitions(entries));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const PartitionRecordRef neighbour = (*action.currentPartitionList())[1];

        QTest::mouseClick(action.inspector().controls().splitButton, Qt::LeftButton);

        // The neighbour has moved from index 1 to 2 and must be the very same record, not a copy
        // with the same values.
        QCOMPARE((*action.currentPartitionList())[2], neighbour);
        QVERIFY(neighbour->locked());
        QCOMPARE(neighbour->minimumSize(), 12.5);
        QCOMPARE(neighbour->percentOfTotal(), 40.0f);
        QCOMPARE(neighbour->volumeName(), QStringLiteral("Shared"));
    }

    void fifteenPartitionsSplitIntoSixteen()
    {
        auto opened = openAction(planOf(equalShares(15)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QTest::mouseClick(action.inspector().controls().splitButton, Qt::LeftButton);
        // Sixteen is the largest plan that a split may produce; with sixteen already there it does
        // nothing, as the next test shows.
        QCOMPARE(action.currentPartitionList()->size(), size_t(16));
        QCOMPARE(action.inspector().controls().volumeSchemeMenu->indexOfSelectedItem(), 15);
        verifyPanesShowThePlan(action);
    }

    void splitThatMayNotActDoesNothing_data()
    {
        QTest::addColumn<QVariantMap>("parameters");
        // The first partition is the selected one after opening, so the locked partition and the
        // free space of the next two rows stand at index 0 and need no click.
        QTest::newRow("sixteen partitions") << planOf(equalShares(16));
        QTest::newRow("locked partition selected") << planOf({ 60, 40 }, { true, false });
        QTest::newRow("free space selected") << planOf({ 60, 40 }, {}, 0);
    }

    void splitThatMayNotActDoesNothing()
    {
        QFETCH(QVariantMap, parameters);
        auto opened = openAction(parameters);
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // The list is held by reference, so comparing it shows that it was not replaced but not
        // that its contents are untouched. The shares, the panes and the selection are compared
        // for that.
        const PartitionListRef plan = action.currentPartitionList();
        const QList<float> shares = sharesOf(action);
        const QList<deskframe::View *> panes = action.layoutEditor().splitVolumeView()->subviews();
        const PartitionRecordRef selected = action.selectedPartition();

        // The handler's own checks, whatever the button's state.
        action.splitPartition(action.inspector().controls().splitButton);

        QCOMPARE(action.currentPartitionList(), plan);
        QCOMPARE(sharesOf(action), shares);
        QCOMPARE(action.layoutEditor().splitVolumeView()->subviews(), panes);
        QCOMPARE(action.selectedPartition(), selected);
    }

    // The menu has no item beyond sixteen: a longer stored plan shows the last one, also once a
    // delete has made it shorter but not yet short enough.
    void countMenuOfAPlanLongerThanItShowsTheLastItem()
    {
        auto opened = openAction(planOf(equalShares(19)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        deskframe::PopUpButton *menu = action.inspector().controls().volumeSchemeMenu;
        QCOMPARE(menu->indexOfSelectedItem(), 15);
        // Counts the partitions left after each delete. At 18, 17 and 16 the menu stays at index
        // 15, its last item, and at 15 it goes to 14. The loop ends at 14, well before the
        // unsigned count could wrap.
        for (size_t count = 18; count >= 15; --count) {
            // Selects the first partition afresh for each round. Nothing is locked in this plan,
            // so its share can go to the second one and the delete is allowed.
            clickPane(action, 0);
            QTest::mouseClick(action.inspector().controls().deleteButton, Qt::LeftButton);
            QCOMPARE(action.currentPartitionList()->size(), count);
            QCOMPARE(menu->indexOfSelectedItem(), std::min(int(count), 16) - 1);
        }
    }

    void deleteGivesTheShareToANeighbour_data()
    {
        QTest::addColumn<QList<bool>>("locked");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QList<float>>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");

        // The shares are 20, 30 and 50 in all rows. Deleting the first gives 20 + 30 = 50 to the
        // second, deleting the last gives 30 + 50 = 80 to the second, and deleting the middle
        // gives 30 + 50 = 80 to the last.
        const QList<bool> none{ false, false, false };
        QTest::newRow("first: the second receives")
            << none << 0 << QList<float>{ 50, 50 } << QStringList{ "P1", "P2" } << 0;
        QTest::newRow("last: the second receives, the new last is selected")
            << none << 2 << QList<float>{ 20, 80 } << QStringList{ "P0", "P1" } << 1;
        QTest::newRow("middle: the last receives and is selected")
            << none << 1 << QList<float>{ 20, 80 } << QStringList{ "P0", "P2" } << 1;
        // The last partition may not grow while it is locked, so the first gets the share instead:
        // 20 + 30 = 50. The selection still goes to index 1, which is now the locked partition.
        QTest::newRow("middle with the last locked: the first receives")
            << QList<bool>{ false, false, true } << 1 << QList<float>{ 50, 50 } << QStringList{ "P0", "P2" } << 1;
    }

    void deleteGivesTheShareToANeighbour()
    {
        QFETCH(QList<bool>, locked);
        QFETCH(int, deleted);
        QFETCH(QList<float>, expected);
        QFETCH(QStringList, names);
        QFETCH(int, selected);

        auto opened = openAction(planOf({ 20, 30, 50 }, locked));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickPane(action, deleted);
        const PartitionListRef plan = action.currentPartitionList();
        const QRectF frame = action.layoutEditor().splitVolumeView()->frame();
        const QVariant stored = action.parameters().value(QStringLiteral("partitions"));

        QVERIFY(action.inspector().controls().deleteButton->isEnabled());
        QTest::mouseClick(action.inspector().controls().deleteButton, Qt::LeftButton);

        // A delete takes the record out of the existing list, so the list reference stays the
        // same. References to the list taken before the delete therefore see the shorter plan.
        QCOMPARE(action.currentPartitionList(), plan);
        QCOMPARE(sharesOf(action), expected);
        QCOMPARE(namesOf(action), names);
        QCOMPARE(selectedIndex(action), selected);
        QCOMPARE(action.inspector().controls().volumeSchemeMenu->indexOfSelectedItem(), 1);
        // The two partitions left share the same total height, so the split view keeps its frame
        // and just its panes are laid out again.
        QCOMPARE(action.layoutEditor().splitVolumeView()->frame(), frame);
        verifyPanesShowThePlan(action);
        QCOMPARE(action.parameters().value(QStringLiteral("partitions")), stored);
    }

    void deleteThatMayNotActDoesNothing_data()
    {
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<int>("selected");
        QTest::newRow("one partition") << planOf({ 100 }) << 0;
        QTest::newRow("locked partition selected") << planOf({ 60, 40 }, { true, false }) << 0;
        // The selected partition is unlocked and there are two of them, so the delete fails on the
        // receiver alone: the one neighbour is locked and can't take the 60 percent.
        QTest::newRow("first partition before a locked one: no receiver") << planOf({ 60, 40 }, { false, true }) << 0;
    }

    void deleteThatMayNotActDoesNothing()
    {
        QFETCH(QVariantMap, parameters);
        QFETCH(int, selected);
        auto opened = openAction(parameters);
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickPane(action, selected);
        const QList<float> shares = sharesOf(action);
        const QList<deskframe::View *> panes = action.layoutEditor().splitVolumeView()->subviews();
        const PartitionRecordRef selectedRecord = action.selectedPartition();

        // Calls the handler directly, because a click on a disabled button would never reach it
        // and the test would pass without trying the handler's own checks.
        action.deletePartition(action.inspector().controls().deleteButton);

        QCOMPARE(sharesOf(action), shares);
        QCOMPARE(action.layoutEditor().splitVolumeView()->subviews(), panes);
        QCOMPARE(action.selectedPartition(), selectedRecord);
    }

    void deletingFreeSpaceOrNextToItMovesTheShare_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QList<float>>("expected");
        // Free space gives and takes like a partition. With 20, 30 and 50 and free space in the
        // middle, deleting it leaves 20 and 80; deleting the first partition makes the free space
        // grow to 50.
        QTest::newRow("free space deleted: its neighbour grows") << 1 << QList<float>{ 20, 80 };
        QTest::newRow("before free space: the free space grows") << 0 << QList<float>{ 50, 50 };
    }

    void deletingFreeSpaceOrNextToItMovesTheShare()
    {
        QFETCH(int, deleted);
        QFETCH(QList<float>, expected);
        auto opened = openAction(planOf({ 20, 30, 50 }, {}, 1));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickPane(action, deleted);
        QTest::mouseClick(action.inspector().controls().deleteButton, Qt::LeftButton);
        QCOMPARE(sharesOf(action), expected);
        verifyPanesShowThePlan(action);
    }

    // Panes in the real view.

    void clickOnAPaneSelectsItAndItsPadlockLocksIt()
    {
        auto opened = openAction(planOf({ 50, 30, 20 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        VKPartitionResizeView *pane = paneAt(action, 1);
        // One click on the padlock does two things: it selects the pane, which was not selected
        // before, and locks its partition. The inspector's lock button then has to show the newly
        // selected partition as locked.
        QTest::mouseClick(pane, Qt::LeftButton, {}, pane->padlockRect().center().toPoint());
        QCOMPARE(selectedIndex(action), 1);
        QVERIFY((*action.currentPartitionList())[1]->locked());
        QCOMPARE(action.inspector().controls().lockedForEditingButton->state(), 1);
        QCOMPARE(QApplication::focusWidget(), pane);
    }

    // Only what an edit changes is redrawn; the rest must still show the present plan.
    void screenShowsWhatAFullRepaintDraws_data()
    {
        // A divider of -1 stands for no drag and an empty name for no renaming, so the last row
        // does both, one after the other.
        QTest::addColumn<int>("divider");
        QTest::addColumn<int>("distance");
        QTest::addColumn<QString>("name");
        QTest::newRow("divider dragged down") << 0 << 12 << QString();
        QTest::newRow("divider dragged up") << 1 << -15 << QString();
        QTest::newRow("selected partition renamed") << -1 << 0 << QStringLiteral("Renamed");
        QTest::newRow("drag, then rename") << 1 << 9 << QStringLiteral("Longer name than before");
    }

    void screenShowsWhatAFullRepaintDraws()
    {
        QFETCH(int, divider);
        QFETCH(int, distance);
        QFETCH(QString, name);
        auto opened = openAction(planOf({ 40, 35, 25 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QWidget *window = opened->window.get();
        // Waits until the first painting has reached the screen. A difference found after the edit
        // is then due to the edit and not to a window still being drawn.
        QTRY_COMPARE(onScreen(window), redrawn(window));
        const QList<float> before = paneHeights(action);
        if (divider >= 0)
            dragDivider(action.layoutEditor().splitVolumeView(), divider, distance);
        if (!name.isEmpty())
            typeInto(action.inspector().controls().nameTextField, name);
        // Guards against a row that changes nothing: if the drag had no effect, screen and repaint
        // would agree anyway and the last check would prove nothing.
        QVERIFY(paneHeights(action) != before || !name.isEmpty());
        QTRY_COMPARE(onScreen(window), redrawn(window));
    }

    void tabInAPaneMovesTheSelectionAndTheKeyboard_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("selected");
        QTest::newRow("tab") << 0 << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("tab after the last wraps") << 2 << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << 0;
        // Qt delivers Shift+Tab as the key Backtab with the Shift modifier, so the test sends it
        // in that form.
        QTest::newRow("shift-tab before the first wraps")
            << 0 << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2;
    }

    void tabInAPaneMovesTheSelectionAndTheKeyboard()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, selected);
        auto opened = openAction(planOf({ 50, 30, 20 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // QApplication::focusWidget() is null as long as no window of the program is active, so
        // the checks of the focus need this wait.
        QVERIFY(QTest::qWaitForWindowActive(opened->window.get()));
        clickPane(action, start);
        const QList<QWidget *> chain = focusChain(opened->window.get());
        QTest::keyClick(paneAt(action, start), Qt::Key(key), modifiers);
        QCOMPARE(selectedIndex(action), selected);
        // The keyboard follows the selection, so that the next key acts on the partition shown.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(paneAt(action, selected)));
        // The keyboard moved from pane to pane without a change to the order of the window's Tab
        // chain, so controls before and after the panes are still reached in the same order.
        QCOMPARE(focusChain(opened->window.get()), chain);
        // Goes to the widget that has the focus, not to a pane picked by index. It would act on
        // the wrong partition if the focus had stayed behind when the selection moved on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QVERIFY(selectedIndex(action) != selected);
    }

    // Keyboard.

    void keyPressIsOneDragStep_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("divider");
        QTest::addColumn<int>("distance");
        const Qt::KeyboardModifiers alt(Qt::AltModifier);
        const Qt::KeyboardModifiers shiftAlt(Qt::ShiftModifier | Qt::AltModifier);
        // A pane moves the divider below it, which has the pane's own index. The last pane has
        // none below and uses the one above, so pane 2 moves divider 1. Alt alone means one point,
        // Shift with Alt ten.
        QTest::newRow("Alt+Down: the divider below, one point") << 0 << int(Qt::Key_Down) << alt << 0 << 1;
        QTest::newRow("Alt+Up") << 1 << int(Qt::Key_Up) << alt << 1 << -1;
        QTest::newRow("Shift+Alt+Down: ten points") << 1 << int(Qt::Key_Down) << shiftAlt << 1 << 10;
        QTest::newRow("last pane: the divider above") << 2 << int(Qt::Key_Down) << alt << 1 << 1;
        QTest::newRow("last pane, Shift+Alt+Up") << 2 << int(Qt::Key_Up) << shiftAlt << 1 << -10;
    }

    void keyPressIsOneDragStep()
    {
        QFETCH(int, pane);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, divider);
        QFETCH(int, distance);
        const QVariantMap plan = planOf({ 45, 35, 20 });
        auto byKey = openAction(plan);
        auto byMouse = openAction(plan);
        QVERIFY(byKey && byMouse);
        // The same layout in both, so that the same step gives the same shares.
        byMouse->window->resize(byKey->window->size());
        QTRY_COMPARE(paneHeights(*byMouse->action), paneHeights(*byKey->action));
        clickPane(*byKey->action, pane);
        clickPane(*byMouse->action, pane);
        const QList<float> before = sharesOf(*byKey->action);

        QTest::keyClick(paneAt(*byKey->action, pane), Qt::Key(key), modifiers);
        // One fast mouse motion of the same distance: press, one move, release.
        deskframe::SplitView *split = byMouse->action->layoutEditor().splitVolumeView();
        const QPoint start = split->dividerRect(divider).center().toPoint();
        QTest::mousePress(split, Qt::LeftButton, {}, start);
        // A single move over the whole distance, where dragDivider would make ten moves of one
        // point. A key press is one step as well, so rounding happens equally often on both sides
        // and the shares can be compared directly.
        QTest::mouseMove(split, start + QPoint(0, distance));
        QTest::mouseRelease(split, Qt::LeftButton, {}, start + QPoint(0, distance));

        QVERIFY(sharesOf(*byKey->action) != before);
        QCOMPARE(sharesOf(*byKey->action), sharesOf(*byMouse->action));
        QCOMPARE(paneHeights(*byKey->action), paneHeights(*byMouse->action));
        QCOMPARE(byKey->action->inspector().controls().sizeTextField->text(),
            byMouse->action->inspector().controls().sizeTextField->text());
        // Asks the window for its focus widget instead of the application. Two windows are open
        // and at most one of them is active, which need not be this one.
        QCOMPARE(byKey->window->focusWidget(), static_cast<QWidget *>(paneAt(*byKey->action, pane)));
        // The key press has to end the resize that it began, as the release of the button does
        // after a drag.
        QVERIFY(!byKey->action->layoutEditor().splitVolumeView()->inLiveResize());
    }

    void keysDoNotMoveADividerThatCannotMove()
    {
        auto opened = openAction(planOf({ 50, 30, 20 }, { false, true, false }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        const QList<float> shares = sharesOf(action);
        // Pane 0 works on divider 0, and pane 2, being the last, on divider 1. Both dividers touch
        // the locked partition in the middle, so neither key may change a share in either
        // direction.
        for (const int pane : { 0, 2 }) {
            clickPane(action, pane);
            QTest::keyClick(paneAt(action, pane), Qt::Key_Down, Qt::AltModifier);
            QTest::keyClick(paneAt(action, pane), Qt::Key_Up, Qt::ShiftModifier | Qt::AltModifier);
        }
        QCOMPARE(sharesOf(action), shares);
        QVERIFY(!action.layoutEditor().splitVolumeView()->canMoveDivider(0));
        QVERIFY(!action.layoutEditor().splitVolumeView()->canMoveDivider(1));
    }

    void arrowsHomeAndEndSelectAndTheKeyboardFollows_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        QTest::newRow("down") << 1 << int(Qt::Key_Down) << 2;
        QTest::newRow("up") << 1 << int(Qt::Key_Up) << 0;
        // Unlike Tab, the arrow keys don't wrap: at the last of the four panes Down stays at index
        // 3, and Up at the first stays at 0.
        QTest::newRow("down at the last stays") << 3 << int(Qt::Key_Down) << 3;
        QTest::newRow("up at the first stays") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("home") << 2 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 1 << int(Qt::Key_End) << 3;
    }

    void arrowsHomeAndEndSelectAndTheKeyboardFollows()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, selected);
        auto opened = openAction(planOf(equalShares(4)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickPane(action, start);
        QTest::keyClick(paneAt(action, start), Qt::Key(key));
        QCOMPARE(selectedIndex(action), selected);
        // The focus has to move along with the selection, also in the rows where the selection
        // stays; there the pane that was clicked must keep it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(paneAt(action, selected)));
    }

    void aPaneChosenByKeyComesIntoSight_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        QTest::newRow("end") << 0 << int(Qt::Key_End) << 15;
        QTest::newRow("home") << 15 << int(Qt::Key_Home) << 0;
        QTest::newRow("tab after the last wraps") << 15 << int(Qt::Key_Tab) << 0;
        // The neighbouring pane is chosen here, not one at the far end: pane 7 is brought into
        // sight first, and pane 8 still lies outside the part shown.
        QTest::newRow("down below the part in sight") << 7 << int(Qt::Key_Down) << 8;
    }

    void aPaneChosenByKeyComesIntoSight()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, selected);
        auto opened = openAction(planOf(equalShares(16)));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QVERIFY(QTest::qWaitForWindowActive(opened->window.get()));
        // Sixteen panes need at least 320 points even at the minimum height of 20, so at this
        // height most of them are out of sight and there is something to scroll.
        action.view()->resize(action.view()->width(), 160);
        deskframe::ScrollView *scroll = action.layoutEditor().scrollVolumeView();
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Maps the pane's rectangle to the viewport and asks for all of it to be inside, so a pane
        // cut off at an edge counts as out of sight.
        const auto inSight = [&](int k) {
            const QWidget *pane = paneAt(action, k);
            const QRect shown(pane->mapTo(scroll->viewport(), QPoint(0, 0)), pane->size());
            return scroll->viewport()->rect().contains(shown);
        };
        // With margins of 0 the view scrolls no further than it must to show the pane. The two
        // checks after the click make sure that the start is in sight and the target is not, or
        // the key would have nothing to bring into view.
        scroll->ensureWidgetVisible(paneAt(action, start), 0, 0);
        clickPane(action, start);
        QVERIFY(inSight(start));
        QVERIFY(!inSight(selected));

        QTest::keyClick(paneAt(action, start), Qt::Key(key));
        QCOMPARE(selectedIndex(action), selected);
        QVERIFY(inSight(selected));
    }

    void panesAreOneStopOfTheTabChain()
    {
        auto opened = openAction(planOf({ 50, 30, 20 }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        QVERIFY(QTest::qWaitForWindowActive(opened->window.get()));
        clickPane(action, 1);
        // Ctrl+Tab and Ctrl+Shift+Tab leave the panes to the controls around them in the chain.
        QTest::keyClick(paneAt(action, 1), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(action.inspector().controls().nameTextField));
        // Coming back with Shift+Tab enters at the selected pane.
        QTest::keyClick(action.inspector().controls().nameTextField, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(paneAt(action, 1)));
        QTest::keyClick(paneAt(action, 1), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(action.inspector().controls().volumeSchemeMenu));
        // Entering forwards from the menu also lands on the selected pane 1 and not on the first
        // pane, so passing through the panes does not change the selection.
        QTest::keyClick(action.inspector().controls().volumeSchemeMenu, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(paneAt(action, 1)));
        QCOMPARE(selectedIndex(action), 1);
    }

    void spaceTogglesTheLockOfAPartitionNotOfFreeSpace()
    {
        auto opened = openAction(planOf({ 50, 30, 20 }, {}, 2));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickPane(action, 0);
        QTest::keyClick(paneAt(action, 0), Qt::Key_Space);
        QVERIFY((*action.currentPartitionList())[0]->locked());
        QCOMPARE(action.inspector().controls().lockedForEditingButton->state(), 1);
        // The second press undoes the first, which shows that Space toggles the lock and does not
        // merely set it.
        QTest::keyClick(paneAt(action, 0), Qt::Key_Space);
        QVERIFY(!(*action.currentPartitionList())[0]->locked());
        clickPane(action, 2);
        // The pane is selected and receives the key like the others, but its record is free space
        // and has to stay unlocked.
        QTest::keyClick(paneAt(action, 2), Qt::Key_Space);
        QVERIFY(!(*action.currentPartitionList())[2]->locked());
    }

    void resizeCursorOnlyOverADividerThatMoves()
    {
        // With the last partition locked, divider 0 lies between two partitions that can change,
        // and divider 1 touches the locked one.
        auto opened = openAction(planOf({ 50, 30, 20 }, { false, false, true }));
        QVERIFY(opened);
        deskframe::SplitView *split = opened->action->layoutEditor().splitVolumeView();
        // The pointer moved over each divider without a button down.
        const auto hover = [split](int divider) {
            const QPointF at = split->dividerRect(divider).center();
            // The event is made by hand with no button down, which sets it apart from a drag and
            // makes the test independent of where the real pointer is. sendEvent returns after the
            // event has been handled, so the cursor can be read at once.
            QMouseEvent move(QEvent::MouseMove, at, split->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(split, &move);
            return split->cursor().shape();
        };
        QCOMPARE(hover(0), Qt::SizeVerCursor);
        // Beside the locked partition: no promise of a move.
        QCOMPARE(hover(1), Qt::ArrowCursor);
    }
};

// Supplies main() with a QApplication and runs the tests of the class. The class with Q_OBJECT is
// defined in a .cpp file, so the moc output has to be included after it, or the program would not
// link.
QTEST_MAIN(TestLayoutEditor)
#include "tst_layout_editor.moc"
