/*
 * Checks how the size controller turns shares into pane heights, converts between the two and
 * picks the next partition. Creating a controller lays out its plan at once and writes the heights
 * into the shared records, so many tests only build one and then read the plan. Unless a test
 * gives other values, the view is 300 high with dividers of 10, which leaves 280 for three panes.
 * The shares themselves must come through a layout unchanged.
 */
#include "SizingTestPlans.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace SizingTestPlans;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

class TestSizeControllerGeometry : public QObject {
    Q_OBJECT
private slots:
    void constructionKeepsThePlanAndIgnoresMinHeight()
    {
        // Declared before the controller, so it is destroyed after it.
        QObject parent;
        const PartitionListRef plan = makePlan({ 50, 30, 20 }, "nnn");
        // The last argument asks for a minimum height of 7, yet minViewHeight() below still
        // answers 20.
        const auto controller = VKPartitionSizeController::create(100.0, &parent, plan, 300.0f, 10.0f, 7.0f);
        // The same list, not a copy: what the controller writes is seen by whoever holds the plan.
        QCOMPARE(controller->currentPartitionList().get(), plan.get());
        QCOMPARE(controller->parent(), &parent);
        QCOMPARE(controller->totalDriveSize(), 100.0);
        QCOMPARE(controller->viewHeight(), 300.0f);
        QCOMPARE(controller->dividerHeight(), 10.0f);
        QCOMPARE(controller->minViewHeight(), 20.0f);
        QCOMPARE(controller->partitionCount(), 3);
    }

    // The height left for panes is the view less one divider between each two neighbours: 400 - 3
    // * 9 = 373 for four partitions. It may come down to exactly 0.
    void availableHeight_data()
    {
        QTest::addColumn<float>("viewHeight");
        QTest::addColumn<float>("dividerHeight");
        QTest::addColumn<int>("count");
        QTest::addColumn<float>("available");
        QTest::newRow("two dividers") << 300.0f << 10.0f << 3 << 280.0f;
        QTest::newRow("three dividers") << 400.0f << 9.0f << 4 << 373.0f;
        QTest::newRow("one partition has no divider") << 300.0f << 10.0f << 1 << 300.0f;
        QTest::newRow("dividers filling the view") << 100.0f << 50.0f << 3 << 0.0f;
    }
    void availableHeight()
    {
        QFETCH(float, viewHeight);
        QFETCH(float, dividerHeight);
        QFETCH(int, count);
        // The kinds are left empty, which makePlan() reads as ordinary partitions.
        const auto controller
            = makeController(makePlan(QList<float>(count, 100.0f / float(count)), {}), viewHeight, dividerHeight);
        QTEST(controller->availableHeight(), "available");
    }

    void setupSizes_data()
    {
        QTest::addColumn<float>("viewHeight");
        QTest::addColumn<float>("dividerHeight");
        QTest::addColumn<QList<float>>("percents");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QList<float>>("heights");
        QTest::addColumn<QList<bool>>("shrunk");
        // 280 points are shared out: 50% is 140, 30% is 84, and the last pane gets 280 - 224 = 56.
        QTest::newRow("last pane takes the remainder")
            << 300.0f << 10.0f << QList<float>{ 50, 30, 20 } << "nnn" << QList<float>{ 140, 84, 56 }
            << QList<bool>{ false, false, false };
        // A quarter of 373 is 93.25, cut to 93. The last pane takes 373 - 279 = 94, so the cut
        // fractions leave no gap at the bottom.
        QTest::newRow("quarters are truncated")
            << 400.0f << 9.0f << QList<float>{ 25, 25, 25, 25 } << "nnnn" << QList<float>{ 93, 93, 93, 94 }
            << QList<bool>{ false, false, false, false };
        // The room the shrunk panes take comes from the others in proportion: the panes fill the view.
        QTest::newRow("small shares are shrunk and the others give them their room")
            << 300.0f << 10.0f << QList<float>{ 90, 3, 7 } << "nnn" << QList<float>{ 240, 20, 20 }
            << QList<bool>{ false, true, true };
        // The same shares as above, but the free space does not count as shrunk and takes nothing
        // from the others. The first pane keeps its full 90% of 280, which is 252, and the three
        // heights add up to 292, more than the 280 available.
        QTest::newRow("free space counts its own height")
            << 300.0f << 10.0f << QList<float>{ 90, 3, 7 } << "nFn" << QList<float>{ 252, 20, 20 }
            << QList<bool>{ false, false, false };
        // The empty share is raised to the minimum of 20, and the remaining 260 are halved into
        // 130 each.
        QTest::newRow("zero share before the last is shrunk; equal shares are drawn alike")
            << 300.0f << 10.0f << QList<float>{ 0, 50, 50 } << "nnn" << QList<float>{ 20, 130, 130 }
            << QList<bool>{ true, false, false };
        QTest::newRow("NaN share is laid out as no share")
            << 300.0f << 10.0f << QList<float>{ kNaN, 50, 50 } << "nnn" << QList<float>{ 20, 130, 130 }
            << QList<bool>{ true, false, false };
        QTest::newRow("infinite share is laid out as no share")
            << 300.0f << 10.0f << QList<float>{ kInfinity, 50, 50 } << "nnn" << QList<float>{ 20, 130, 130 }
            << QList<bool>{ true, false, false };
    }
    // No layout call is needed here, since makeController() has already done it. The loop at the
    // end checks that the controller's own getters agree with the records.
    void setupSizes()
    {
        QFETCH(float, viewHeight);
        QFETCH(float, dividerHeight);
        QFETCH(QList<float>, percents);
        QFETCH(QString, kinds);
        const PartitionListRef plan = makePlan(percents, kinds);
        const auto controller = makeController(plan, viewHeight, dividerHeight);
        QTEST(heightsOf(*plan), "heights");
        QTEST(shrunkOf(*plan), "shrunk");
        // Compared as bits because a NaN share is unequal to itself; the odd shares must stay in
        // the plan as they were given.
        QCOMPARE(bitsOf(percentsOf(*plan)), bitsOf(percents));
        for (int i = 0; i < int(plan->size()); ++i) {
            QCOMPARE(controller->heightOfPartitionView(i), plan->at(i)->currentViewHeight());
            QCOMPARE(controller->partitionShrunk(i), plan->at(i)->partitionViewShrunk());
        }
    }

    // A single partition gets all 300 points, not 40% of them. Its shrunk flag is set beforehand
    // to show that this case leaves the flag alone.
    void onePartitionTakesTheWholeViewAndKeepsItsFlag()
    {
        const PartitionListRef plan = makePlan({ 40 }, "n");
        plan->front()->setPartitionViewShrunk(true);
        // The controller is dropped at once; the heights live on in the records.
        makeController(plan, 300.0f, 10.0f);
        QCOMPARE(plan->front()->currentViewHeight(), 300.0f);
        QVERIFY(plan->front()->partitionViewShrunk());
    }

    void setViewHeightAloneChangesNoHeight()
    {
        const PartitionListRef plan = makePlan({ 50, 30, 20 }, "nnn");
        const auto controller = makeController(plan);
        // Only stores the new height. The panes follow when setupSizes() runs: 500 - 20 = 480, and
        // half of that is 240.
        controller->setViewHeight(500.0);
        QCOMPARE(controller->viewHeight(), 500.0f);
        QCOMPARE(heightsOf(*plan), (QList<float>{ 140, 84, 56 }));
        controller->setupSizes();
        QCOMPARE(heightsOf(*plan), (QList<float>{ 240, 144, 96 }));
    }

    void viewHeightFromPartitionPercent_data()
    {
        QTest::addColumn<float>("percent");
        QTest::addColumn<float>("height");
        QTest::newRow("fraction truncated") << 33.3f << 93.0f; // 93.24
        QTest::newRow("whole result") << 50.0f << 140.0f;
        QTest::newRow("nothing") << 0.0f << 0.0f;
        // 0.357% of 280 is 0.9996, which is cut to 0, not rounded to 1.
        QTest::newRow("just below one point") << 0.357f << 0.0f;
    }
    void viewHeightFromPartitionPercent()
    {
        QFETCH(float, percent);
        const auto controller = makeController(makePlan({ 50, 30, 20 }, "nnn"));
        QTEST(controller->viewHeightFromPartitionPercent(percent), "height");
    }

    void partitionSizeFromViewHeightIsNotTruncated_data()
    {
        QTest::addColumn<float>("height");
        QTest::newRow("93 points") << 93.0f;
        QTest::newRow("160 points") << 160.0f;
        QTest::newRow("whole view") << 280.0f;
    }
    // The expected value repeats the controller's steps, because QCOMPARE on doubles is far
    // stricter than single precision: a quotient taken wholly in double would differ too much for
    // values such as 93 / 280.
    void partitionSizeFromViewHeightIsNotTruncated()
    {
        QFETCH(float, height);
        const auto controller = makeController(makePlan({ 50, 30, 20 }, "nnn"));
        // The quotient is taken in single precision and then scaled in double.
        QCOMPARE(controller->partitionSizeFromViewHeight(height), 100.0 * double(height / 280.0f));
    }

    // 33.3% gives 93.24, cut to 93, and 93 points are only about 33.21%. Code that converts a
    // share to points and back loses a little each time.
    void conversionsAreNoExactInverses()
    {
        const auto controller = makeController(makePlan({ 50, 30, 20 }, "nnn"));
        const float height = controller->viewHeightFromPartitionPercent(33.3f);
        QVERIFY(controller->partitionSizeFromViewHeight(height) < 33.3);
    }

    // The search starts behind the given position, wraps at the end and comes back to the position
    // itself last. That position is also the answer when nothing is resizable, as in "GLG" from 2,
    // so the result alone does not prove that the partition can be resized.
    void nextResizablePartitionAfter_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        QTest::newRow("passes over a locked middle") << "nLn" << 0 << 2;
        QTest::newRow("wraps from the last to the first") << "nLn" << 2 << 0;
        QTest::newRow("only itself left") << "nLL" << 0 << 0;
        QTest::newRow("passes over gigabyte sizes") << "nGGn" << 0 << 3;
        QTest::newRow("every one locked or sized") << "LGL" << 1 << 1;
        QTest::newRow("none resizable, not even itself") << "GLG" << 2 << 2;
        QTest::newRow("free space is resizable") << "LFn" << 0 << 1;
        QTest::newRow("itself locked, another found") << "LLn" << 0 << 2;
    }
    void nextResizablePartitionAfter()
    {
        QFETCH(QString, kinds);
        QFETCH(int, position);
        const auto controller = makeController(makePlan(QList<float>(kinds.size(), 10.0f), kinds));
        QTEST(controller->nextResizablePartitionAfter(position), "expected");
    }

    // The controller may keep no list of resizable partitions: as 1 is locked and 2 gets a fixed
    // size, the answer moves from 1 to 2 and then to 0.
    void searchReadsLocksAfresh()
    {
        const PartitionListRef plan = makePlan({ 50, 30, 20 }, "nnn");
        const auto controller = makeController(plan);
        QCOMPARE(controller->nextResizablePartitionAfter(0), 1);
        plan->at(1)->setLocked(true);
        QCOMPARE(controller->nextResizablePartitionAfter(0), 2);
        plan->at(2)->setAbsoluteSize(4.0);
        QCOMPARE(controller->nextResizablePartitionAfter(0), 0);
    }

    void nextPartitionAfter_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << 0 << 1;
        QTest::newRow("middle") << 1 << 2;
        QTest::newRow("last wraps to the first") << 2 << 0;
    }
    void nextPartitionAfter()
    {
        QFETCH(int, position);
        const auto controller = makeController(makePlan({ 50, 30, 20 }, "nnn"));
        QTEST(controller->nextPartitionAfter(position), "expected");
    }

    void positionsOutsideThePlanReadNothing()
    {
        const auto controller = makeController(makePlan({ 50, 50 }, "nn"));
        // One position before and one behind a plan of two; both read as height 0 instead of
        // reaching outside the list.
        QCOMPARE(controller->heightOfPartitionView(-1), 0.0f);
        QCOMPARE(controller->heightOfPartitionView(2), 0.0f);
        QVERIFY(!controller->partitionShrunk(2));
        const auto empty = makeController(std::make_shared<PartitionList>());
        // For an empty plan the answer is 0, which is then no valid position.
        QCOMPARE(empty->nextResizablePartitionAfter(0), 0);
        QCOMPARE(empty->nextPartitionAfter(0), 0);
    }
};

QTEST_GUILESS_MAIN(TestSizeControllerGeometry)
#include "tst_size_controller_geometry.moc"
