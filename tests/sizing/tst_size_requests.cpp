/*
 * Exercises a partition size controller through its public requests and checks what they leave in
 * the plan: percentage shares, sizes in gigabytes, pane heights and shrunk marks. Each test builds
 * a fresh plan from a list of shares and a string of kinds, makes a controller on it, sends a
 * request and reads the records back. The table-driven tests take their rows from the slot of the
 * same name ending in _data, which Qt Test runs first. The controller has to exist before a
 * baseline is read, since the expected heights are those found after it is made. Requests by
 * number, layout from shares, recording of pane heights and divider drags are covered in that
 * order.
 */
#include "SizingTestPlans.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace SizingTestPlans;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One inspector request: partition 'A', 'B', ... to a percentage or to a size in gigabytes.
struct Request {
    // Turned into an index by its distance from 'A', so 'C' is record 2. It must name a partition
    // the plan has.
    char partition = 'A';
    bool gigabytes = false;
    // Held as a double for both units. A percentage starts as a float, and send() narrows it back,
    // which loses nothing.
    double value = 0.0;
};

Request percentOf(char partition, float percent)
{
    return { partition, false, percent };
}
Request gigabytesOf(char partition, double size)
{
    return { partition, true, size };
}

// Passes on the controller's answer unchanged. The unit chooses the method: gigabytes go in as a
// double, a percentage as a float.
bool send(VKPartitionSizeController &controller, const PartitionList &plan, const Request &request)
{
    const PartitionRecordRef &record = plan.at(size_t(request.partition - 'A'));
    return request.gigabytes ? controller.requestPartitionSizeChangeTo(record, request.value)
                             : controller.requestPartitionPercentChangeTo(record, float(request.value));
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a Request in a table. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Request)

class TestSizeRequests : public QObject {
    Q_OBJECT
private slots:
    // Each row gives its values in the order of the addColumn calls, and the types must match
    // exactly: Qt Test stops on a value of another type. The expected columns describe the state
    // after the last request of the row.
    void requestSequences_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QList<Request>>("requests");
        QTest::addColumn<bool>("lastResult");
        QTest::addColumn<QList<float>>("percents");
        QTest::addColumn<QList<float>>("heights");
        QTest::addColumn<QList<bool>>("shrunk");
        QTest::addColumn<QList<double>>("absoluteSizes");

        // 50, 30 and 20 percent in 280 points; "nLn" has B locked.
        const QList<bool> none{ false, false, false };
        // Zero stands for no size in gigabytes: the partition is then measured by its percentage
        // alone.
        const QList<double> byShare{ 0, 0, 0 };
        // A needs 10 more. B is locked, so C falls from 20 to 10, and at 2.8 points per percent
        // the panes become 168, 84 and 28.
        QTest::newRow("growth taken from the only donor")
            << "nLn" << QList<Request>{ percentOf('A', 60) } << true << QList<float>{ 60, 30, 10 }
            << QList<float>{ 168, 84, 28 } << none << byShare;
        // C is drained to 1 percent; its 2.8 points are raised to 20, and A and B give the room in
        // proportion to their shares, 69 to 30.
        const float grownA = float(260.0 * 69.0 / 99.0);
        // A asks for 25 more, but C can give just 19 before it reaches 1 percent, so A stops at
        // 69. The answer is false although shares have moved: a false result does not by itself
        // mean an unchanged plan.
        QTest::newRow("growth met in part keeps what it moved")
            << "nLn" << QList<Request>{ percentOf('A', 75) } << false << QList<float>{ 69, 30, 1 }
            << QList<float>{ grownA, 280.0f - (grownA + 20.0f), 20 } << none << byShare;
        // The 10 percent that A gives up pass over the locked B and raise C from 20 to 30.
        QTest::newRow("released share feeds the next resizable partition")
            << "nLn" << QList<Request>{ percentOf('A', 40) } << true << QList<float>{ 40, 30, 30 }
            << QList<float>{ 112, 84, 84 } << none << byShare;
        // 12 GB are drawn as the 12 % they take of the nominal disk: the panes share 280 points 70 : 30 : 12.
        const QList<float> besideTwelve{ float(70.0 / 112.0) * 280.0f, float(30.0 / 112.0) * 280.0f,
            float(12.0 / 112.0) * 280.0f };
        // Once C has a size in gigabytes its percentage becomes 0, and its former 20 go to A,
        // since B is locked. The three percentages still add up to 100 without C.
        QTest::newRow("gigabyte size hands the whole share on")
            << "nLn" << QList<Request>{ gigabytesOf('C', 12) } << true << QList<float>{ 70, 30, 0 } << besideTwelve
            << none << QList<double>{ 0, 0, 12 };
        // After the first request B is locked and C is sized, so the 10 percent A would release
        // have nowhere to go. The plan stays as the first request left it.
        QTest::newRow("shrink with no partition to take the share is refused")
            << "nLn" << QList<Request>{ gigabytesOf('C', 12), percentOf('A', 60) } << false << QList<float>{ 70, 30, 0 }
            << besideTwelve << none << QList<double>{ 0, 0, 12 };
        QTest::newRow("growth with no donor lays out the same panes")
            << "nLn" << QList<Request>{ gigabytesOf('C', 12), percentOf('A', 80) } << false << QList<float>{ 70, 30, 0 }
            << besideTwelve << none << QList<double>{ 0, 0, 12 };
        // C comes back with 10 percent, taken from A, which falls from 70 to 60. Its size in
        // gigabytes returns to 0, so the two measures are not held side by side.
        QTest::newRow("percentage request returns a sized partition to shares")
            << "nLn" << QList<Request>{ gigabytesOf('C', 12), percentOf('C', 10) } << true << QList<float>{ 60, 30, 10 }
            << QList<float>{ 168, 84, 28 } << none << byShare;
        // 7.5 GB come out at 19.5 points, raised to 20 (not shrunk) with its room from A and C alike.
        QTest::newRow("without locks the gigabyte share goes to the next partition")
            << "nnn" << QList<Request>{ gigabytesOf('B', 7.5) } << true << QList<float>{ 50, 0, 50 }
            << QList<float>{ 130, 20, 130 } << none << QList<double>{ 0, 7.5, 0 };
        // B already stands at 0 percent after the first request, so no share moves, yet its size
        // is cleared. With neither size nor share it is now marked as shrunk, while the pane keeps
        // its 20 points.
        QTest::newRow("current percentage moves nothing and clears the size")
            << "nnn" << QList<Request>{ gigabytesOf('B', 7.5), percentOf('B', 0) } << true << QList<float>{ 50, 0, 50 }
            << QList<float>{ 130, 20, 130 } << QList<bool>{ false, true, false } << byShare;
        // B's share was handed on by the first request, so the second must not hand on anything
        // again: A and C stay at 50. The panes divide 280 points as 50 : 9 : 50, which draws B at
        // about 23 points.
        QTest::newRow("a sized partition only takes the new size")
            << "nnn" << QList<Request>{ gigabytesOf('B', 7.5), gigabytesOf('B', 9) } << true
            << QList<float>{ 50, 0, 50 }
            << QList<float>{ float(50.0 / 109.0) * 280.0f, float(9.0 / 109.0) * 280.0f, float(50.0 / 109.0) * 280.0f }
            << none << QList<double>{ 0, 9, 0 };
        // A needs 45. B gives 29 and stops at 1 percent, then C gives the other 16 and keeps 4. B
        // and C would be drawn at 2.8 and 11.2 points, so both are raised to 20 and A gets the
        // remaining 240.
        QTest::newRow("growth drains donors in turn")
            << "nnn" << QList<Request>{ percentOf('A', 95) } << true << QList<float>{ 95, 1, 4 }
            << QList<float>{ 240, 20, 20 } << none << byShare;
    }
    void requestSequences()
    {
        QFETCH(QString, kinds);
        QFETCH(QList<Request>, requests);
        const PartitionListRef plan = makePlan({ 50, 30, 20 }, kinds);
        const auto controller = makeController(plan);
        // Confirms the starting layout, 50, 30 and 20 percent of 280 points, so that a wrong
        // height later can be put down to the requests.
        QCOMPARE(heightsOf(*plan), (QList<float>{ 140, 84, 56 }));
        bool result = false;
        // The requests build on each other's results, and just the last answer is kept. An earlier
        // request that fails shows up through the final state instead.
        for (const Request &request : requests)
            result = send(*controller, *plan, request);
        QTEST(result, "lastResult");
        QTEST(percentsOf(*plan), "percents");
        QTEST(heightsOf(*plan), "heights");
        QTEST(shrunkOf(*plan), "shrunk");
        QTEST(absoluteSizesOf(*plan), "absoluteSizes");
    }

    void gigabyteRequestClearsTheMinimumAndMaximumSize()
    {
        const PartitionListRef plan = makePlan({ 50, 30, 20 }, "nnn");
        // Both limits are set to something other than 0 first, otherwise the checks for 0 would
        // prove nothing. The requested 7.5 lies between them, so the limits give no ground for
        // refusing it.
        plan->at(1)->setMinimumSize(5.0);
        plan->at(1)->setMaximumSize(40.0);
        QVERIFY(makeController(plan)->requestPartitionSizeChangeTo(plan->at(1), 7.5));
        QCOMPARE(plan->at(1)->minimumSize(), 0.0);
        QCOMPARE(plan->at(1)->maximumSize(), 0.0);
    }

    void refusedRequestsChangeNothing_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<Request>("request");
        // A would release 40 percent, and both possible takers are locked.
        QTest::newRow("shrink with every other partition locked") << "nLL" << percentOf('A', 10);
        // B would have to hand on its 30 percent, but A and C are measured in gigabytes and take
        // no share.
        QTest::newRow("gigabytes with every other partition sized") << "GnG" << gigabytesOf('B', 3);
        // Typed as "nan" or "inf", these would spread through every share they touch.
        QTest::newRow("NaN percentage") << "nnn" << percentOf('A', kNaN);
        // Infinity needs rows of its own beside NaN: NaN compares false with every number and so
        // slips past a plain range check, while infinity compares normally and does its damage in
        // the arithmetic.
        QTest::newRow("infinite percentage") << "nnn" << percentOf('A', kInfinity);
        QTest::newRow("negative infinite percentage") << "nnn" << percentOf('A', -kInfinity);
        QTest::newRow("NaN gigabytes") << "nnn" << gigabytesOf('A', std::nan(""));
        QTest::newRow("infinite gigabytes") << "nnn" << gigabytesOf('C', double(kInfinity));
    }
    void refusedRequestsChangeNothing()
    {
        QFETCH(QString, kinds);
        QFETCH(Request, request);
        const PartitionListRef plan = makePlan({ 50, 30, 20 }, kinds);
        const auto controller = makeController(plan);
        // Taken after the controller is made, so that whatever its making sets belongs to the
        // baseline and is not mistaken for an effect of the request.
        const Snapshot before(*plan);
        QVERIFY(!send(*controller, *plan, request));
        QCOMPARE(Snapshot(*plan), before);
    }

    void shareThatWouldOverflowIsRefused()
    {
        // Given up by the first, the second's share would pass float's range and be stored as infinity.
        const float largest = std::numeric_limits<float>::max();
        // The largest float is about 3.4e38. Reducing A to 150 would release nearly all of it, and
        // added to B's 1e38 that makes about 4.4e38, more than a float can hold.
        const PartitionListRef plan = makePlan({ largest, 1e38f, 20 }, "nnn");
        const auto controller = makeController(plan);
        const Snapshot before(*plan);
        QVERIFY(!controller->requestPartitionPercentChangeTo(plan->at(0), 150.0f));
        QCOMPARE(Snapshot(*plan), before);
    }

    void recordOutsideThePlanIsRefused()
    {
        const PartitionListRef plan = makePlan({ 50, 30, 20 }, "nnn");
        const auto controller = makeController(plan);
        const Snapshot before(*plan);
        // Made with the same 50 as the plan's first record, so a lookup that went by share would
        // wrongly find it. The requests below use ordinary values, which leaves the foreign record
        // as the reason for refusal.
        const PartitionRecordRef stranger = PartitionRecord::create(50.0f, std::nullopt, 2);
        QVERIFY(!controller->requestPartitionPercentChangeTo(stranger, 10.0f));
        QVERIFY(!controller->requestPartitionSizeChangeTo(stranger, 10.0));
        QVERIFY(!controller->requestPartitionPercentChangeTo(nullptr, 10.0f));
        QCOMPARE(Snapshot(*plan), before);
    }

    void donorWithoutAFiniteShareGivesNothing()
    {
        const PartitionListRef plan = makePlan({ 50, kNaN, 20 }, "nnn");
        const auto controller = makeController(plan);
        // The 10 percent come from C alone. B is passed over, because subtracting from NaN gives
        // NaN and would carry it into A's share.
        QVERIFY(controller->requestPartitionPercentChangeTo(plan->at(0), 60.0f));
        QCOMPARE(plan->at(0)->percentOfTotal(), 60.0f);
        // Needs isnan, since NaN does not compare equal even to itself.
        QVERIFY(std::isnan(plan->at(1)->percentOfTotal()));
        QCOMPARE(plan->at(2)->percentOfTotal(), 10.0f);
    }

    void reflectSizeChangesInViews_data()
    {
        QTest::addColumn<QList<float>>("percents");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QList<float>>("heights");
        QTest::addColumn<QList<bool>>("shrunk");
        // A pane raised to the minimum takes its room from the others in proportion to their shares.
        QTest::newRow("free space at 0 is raised, equal shares give it its room alike")
            << QList<float>{ 50, 0, 50 } << "nFn" << QList<float>{ 130, 20, 130 } << QList<bool>{ false, false, false };
        // 1.2 percent of 280 points is 3.36, raised to 20. The other two divide the remaining 260
        // equally. The raised pane is not marked as shrunk, as its share is above 1 percent.
        QTest::newRow("equal shares beside a raised pane are drawn alike") << QList<float>{ 1.2f, 49.4f,
            49.4f } << "nnn" << QList<float>{ 20, 130, 130 } << QList<bool>{ false, false, false };
        // With one pane held at 20, 260 points are left for shares of 60 and 39, so the first gets
        // about 157.6 and the second about 102.4. The second is written as a remainder so that the
        // three fill 280.
        const float sixty = float(260.0 * 60.0 / 99.0);
        QTest::newRow("the larger share gives more room")
            << QList<float>{ 60, 39, 1 } << "nnn" << QList<float>{ sixty, 280.0f - (sixty + 20.0f), 20 }
            << QList<bool>{ false, false, false };
        // The plan's 10 GB count as 10 beside the percentages, so the divisor is 40 + 10 + 60 =
        // 110, not 100.
        QTest::newRow("a size in gigabytes is drawn as its share of the drive")
            << QList<float>{ 40, 0, 60 } << "nGn"
            << QList<float>{ float(40.0 / 110.0) * 280.0f, float(10.0 / 110.0) * 280.0f, float(60.0 / 110.0) * 280.0f }
            << QList<bool>{ false, false, false };
        // With no share at all there is no proportion to lay out by. Each pane gets its 20 points
        // and the rest of the view stays unfilled, with no division by a zero total.
        QTest::newRow("only free space at 0 left unshrunk gets minimum panes")
            << QList<float>{ 0, 0 } << "FF" << QList<float>{ 20, 20 } << QList<bool>{ false, false };
        // The lone share of 0.5 percent is below the shrunk limit, so it stays at 20 points and
        // does not grow into the free room. Free space at 0 is not marked.
        QTest::newRow("shrunk share beside free space at 0")
            << QList<float>{ 0.5f, 0, 0 } << "nFF" << QList<float>{ 20, 20, 20 } << QList<bool>{ true, false, false };
        // NaN is left out of the total, which would otherwise turn every height into NaN. The
        // other two divide 260 points as if the pane were simply a small one.
        QTest::newRow("NaN share shown at the minimum, others laid out") << QList<float>{ kNaN, 50,
            50 } << "nnn" << QList<float>{ 20, 130, 130 } << QList<bool>{ true, false, false };
        QTest::newRow("infinite share shown at the minimum") << QList<float>{ 50, kInfinity,
            50 } << "nnn" << QList<float>{ 130, 20, 130 } << QList<bool>{ false, true, false };
        // Free space escapes the mark at exactly 0, but not with a share that is no number.
        QTest::newRow("free space with a NaN share")
            << QList<float>{ 50, kNaN, 50 } << "nFn" << QList<float>{ 130, 20, 130 }
            << QList<bool>{ false, true, false };
        QTest::newRow("negative free space is shrunk")
            << QList<float>{ 50, -0.5f, 50 } << "nFn" << QList<float>{ 130, 20, 130 }
            << QList<bool>{ false, true, false };
    }
    void reflectSizeChangesInViews()
    {
        QFETCH(QList<float>, percents);
        QFETCH(QString, kinds);
        const PartitionListRef plan = makePlan(percents, kinds);
        makeController(plan)->reflectSizeChangesInViews();
        QTEST(heightsOf(*plan), "heights");
        QTEST(shrunkOf(*plan), "shrunk");
        // Layout may read the shares but not write them. The comparison is made on bits because
        // some rows hold NaN, which would fail an ordinary comparison with itself.
        QCOMPARE(bitsOf(percentsOf(*plan)), bitsOf(percents));
    }

    void shrunkThreshold_data()
    {
        QTest::addColumn<float>("percent");
        QTest::addColumn<bool>("freeSpace");
        QTest::addColumn<bool>("shrunk");
        // The limit lies between 0.9995 and 0.9996, a little under 1, so a share that rounding
        // leaves just short of 1 percent is not marked. Free space has its own limit at 0, as the
        // last two rows show.
        QTest::newRow("0.9995 percent is shrunk") << 0.9995f << false << true;
        QTest::newRow("0.9996 percent is not") << 0.9996f << false << false;
        QTest::newRow("exactly 1 percent is not") << 1.0f << false << false;
        QTest::newRow("free space at 0 is not") << 0.0f << true << false;
        QTest::newRow("free space below 0 is") << -0.001f << true << true;
    }
    void shrunkThreshold()
    {
        QFETCH(float, percent);
        QFETCH(bool, freeSpace);
        const PartitionListRef plan = makePlan({ percent, 50, 50 }, freeSpace ? "Fnn" : "nnn");
        makeController(plan)->reflectSizeChangesInViews();
        QTEST(plan->front()->partitionViewShrunk(), "shrunk");
    }

    void resetHeights_data()
    {
        QTest::addColumn<QList<float>>("panes");
        QTest::addColumn<QList<float>>("heights");
        QTest::newRow("panes recorded as they are") << QList<float>{ 200, 50, 30 } << QList<float>{ 200, 50, 30 };
        // Raising the middle pane does not take room from the others: the recorded heights then
        // add up to 300, more than the panes given.
        QTest::newRow("pane below 20 recorded as 20") << QList<float>{ 260, 5, 20 } << QList<float>{ 260, 20, 20 };
        QTest::newRow("heights that are no numbers recorded as 20")
            << QList<float>{ kNaN, kInfinity, 30 } << QList<float>{ 20, 20, 30 };
        // A record with no pane to match gets the minimum of 20, so the list may be shorter than
        // the plan.
        QTest::newRow("fewer panes than records") << QList<float>{ 100 } << QList<float>{ 100, 20, 20 };
    }
    void resetHeights()
    {
        QFETCH(QList<float>, panes);
        // 90, 3 and 7 percent: B and C start shrunk.
        const PartitionListRef plan = makePlan({ 90, 3, 7 }, "nnn");
        const auto controller = makeController(plan);
        controller->resetHeights(panes);
        QTEST(heightsOf(*plan), "heights");
        QCOMPARE(percentsOf(*plan), (QList<float>{ 90, 3, 7 }));
        // Recording heights leaves shares and marks alone. In the first row B keeps its mark even
        // though its pane is now 50 points tall.
        QCOMPARE(shrunkOf(*plan), (QList<bool>{ false, true, true }));
    }

    void dividerDrag_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QList<float>>("plan");
        // Divider 0 lies between A and B, divider 1 between B and C, and -1 means that none was
        // dragged. A positive distance moves the divider down, which enlarges the pane above it.
        QTest::addColumn<int>("divider");
        QTest::addColumn<float>("distance");
        QTest::addColumn<QList<float>>("panes");
        QTest::addColumn<QList<float>>("percents");
        QTest::addColumn<QList<double>>("absoluteSizes");
        QTest::addColumn<QList<float>>("heights");
        QTest::addColumn<QList<bool>>("shrunk");
        const QList<float> example{ 50, 30, 20 };
        const QList<bool> none{ false, false, false };
        const QList<double> byShare{ 0, 0, 0 };
        // The order of rounding matters: the division is done in float, the product in double, and
        // the result is rounded to float once more. For 160 points this gives about 57.14 percent.
        // Rearranging it may change the last digit.
        const auto shareOf = [](float height) { return float(100.0 * double(height / 280.0f)); };
        // Panes 140, 84, 56: the shares are those of the heights, so each dragged pane's share is
        // 100 x height / 280, the quotient in single precision.
        QTest::newRow("divider between A and B dragged")
            << "nnn" << example << 0 << 20.0f << QList<float>{ 160, 64, 56 }
            << QList<float>{ shareOf(160), shareOf(64), 20 } << byShare << QList<float>{ 160, 64, 56 } << none;
        // 64 points is all that B can give, from 84 down to 20. B ends at about 7.14 percent and A
        // at about 72.86, together still the 80 they held before.
        QTest::newRow("pane dragged down to 20 takes the share of 20 points")
            << "nnn" << example << 0 << 64.0f << QList<float>{ 204, 20, 56 }
            << QList<float>{ shareOf(204), shareOf(20), 20 } << byShare << QList<float>{ 204, 20, 56 } << none;
        // The distance is 36 points more than B can give, and the outcome equals that of the row
        // above.
        QTest::newRow("a pointer beyond the minimum moves no further")
            << "nnn" << example << 0 << 100.0f << QList<float>{ 204, 20, 56 }
            << QList<float>{ shareOf(204), shareOf(20), 20 } << byShare << QList<float>{ 204, 20, 56 } << none;
        // The split view already reports 160 and 64, but with A locked no share may move, so the
        // records go back to 140 and 84.
        QTest::newRow("a locked partition keeps the pair as it was")
            << "Lnn" << example << 0 << 20.0f << QList<float>{ 160, 64, 56 } << example << byShare
            << QList<float>{ 140, 84, 56 } << none;
        // B's 10 GB are drawn as 10 % (28 points): A and B hold 60 % in 168 points, so 4 points move
        // 4 x 60 / 168, taken from B's gigabytes, not given as a share.
        const double sizedUpper = 50.0 + 4.0 * (60.0 / 168.0);
        // Before the step the panes stood at 140 and 28. A rises by about 1.43 to 51.43, and B
        // keeps 60 - 51.43 = 8.57 percent of a nominal 100 GB, which is 8.57 GB. Its percentage
        // stays 0.
        QTest::newRow("a size in gigabytes takes its part as gigabytes")
            << "nGn" << QList<float>{ 50, 0, 50 } << 0 << 4.0f << QList<float>{ 144, 24, 112 }
            << QList<float>{ float(sizedUpper), 0, 50 } << QList<double>{ 0, (60.0 - sizedUpper) * 100.0 / 100.0, 0 }
            << QList<float>{ 144, 24, 112 } << none;
        // The split view lets free space go below the minimum, here to 8 points. The record holds
        // it at 20, and the missing 12 come out of B's reported 216, leaving 204.
        QTest::newRow("free space dragged toward nothing stops at the minimum")
            << "Fnn" << example << 0 << -132.0f << QList<float>{ 8, 216, 56 }
            << QList<float>{ shareOf(20), shareOf(204), 20 } << byShare << QList<float>{ 20, 204, 56 } << none;
        QTest::newRow("free space below it likewise")
            << "nnF" << example << 1 << 56.0f << QList<float>{ 140, 140, 0 }
            << QList<float>{ 50, shareOf(120), shareOf(20) } << byShare << QList<float>{ 140, 120, 20 } << none;
        // Free space at 0 percent is held at 20 points (its record) while B and C fill 280 - 20 - 20:
        // dragged below 20, nothing has moved.
        QTest::newRow("free space at 20 dragged below it changes nothing")
            << "Fnn" << QList<float>{ 0, 60, 40 } << 0 << -12.0f << QList<float>{ 8, 180, 112 }
            << QList<float>{ 0, 60, 40 } << byShare << QList<float>{ 20, 168, 112 } << none;
        // 90, 3 and 7 percent: panes 240, 20 (shrunk) and 20 (shrunk). A and B hold 93 percent in 260
        // points; B stands for the 3 x 260 / 93 points of its share, held at 20. 20 points up move
        // 20 x 93 / 260 from A to B, whose pane then grows to the height its share stands for.
        const double rate = 93.0 / 260.0;
        // 20 points up are worth about 7.15 percent, so A falls to about 82.85 and B rises to
        // about 10.15. At the same rate B stands for about 28.4 points, not the 40 its pane
        // reports, since part of the move just makes up for the height it was lent.
        const double upper = 90.0 + -20.0 * rate;
        const float upperHeight = float(260.0 - (3.0 / rate + 20.0));
        QTest::newRow("a shrunk pane's share moves by what the pointer moved")
            << "nnn" << QList<float>{ 90, 3, 7 } << 0 << -20.0f << QList<float>{ 220, 40, 20 }
            << QList<float>{ float(upper), float(93.0 - upper), 7 } << byShare
            << QList<float>{ upperHeight, 260.0f - upperHeight, 20 } << QList<bool>{ false, false, true };
        // B and C, both shrunk, hold 10 percent in 40 points: 10 points up move 2.5 from B to C. B stays
        // at 20, shrunk; C would be drawn taller than 20 and is no longer shrunk.
        QTest::newRow("a pane held at the minimum keeps its mark")
            << "nnn" << QList<float>{ 90, 3, 7 } << 1 << -10.0f << QList<float>{ 240, 10, 30 }
            << QList<float>{ 90, 0.5f, 9.5f } << byShare << QList<float>{ 240, 20, 20 }
            << QList<bool>{ false, true, false };
        // The NaN belongs to C, which the drag does not touch: its record gets 20 points, its
        // share stays at 20 percent, and A and B move as usual.
        QTest::newRow("panes beside the drag with heights that are no numbers are kept at the minimum")
            << "nnn" << example << 0 << 20.0f << QList<float>{ 160, 64, kNaN }
            << QList<float>{ shareOf(160), shareOf(64), 20 } << byShare << QList<float>{ 160, 64, 20 } << none;
        QTest::newRow("a distance that is no number moves nothing")
            << "nnn" << example << 0 << kNaN << QList<float>{ 140, 84, 56 } << example << byShare
            << QList<float>{ 140, 84, 56 } << none;
        // The shares do not follow the panes here: 150 of 280 points would be about 53.6 percent,
        // yet A stays at 50.
        QTest::newRow("no divider dragged: the records take the panes' heights, the shares stay")
            << "nnn" << example << -1 << 0.0f << QList<float>{ 150, 70, 60 } << example << byShare
            << QList<float>{ 150, 70, 60 } << none;
    }
    // One step of a pointer drag: the split view moved the divider `distance` points from where the
    // drag began and reports every pane's height.
    void dividerDrag()
    {
        QFETCH(QString, kinds);
        QFETCH(QList<float>, plan);
        QFETCH(int, divider);
        QFETCH(float, distance);
        QFETCH(QList<float>, panes);
        const PartitionListRef records = makePlan(plan, kinds);
        const auto controller = makeController(records);
        // Expected to be true for every row, even where a lock or a NaN distance keeps the shares
        // as they were. True therefore does not mean that something moved.
        QVERIFY(controller->requestDividerDrag(divider, panes, 1, distance, false));
        QTEST(percentsOf(*records), "percents");
        QTEST(absoluteSizesOf(*records), "absoluteSizes");
        QTEST(heightsOf(*records), "heights");
        QTEST(shrunkOf(*records), "shrunk");
    }

    void freeSpaceSetBackToWhereItStoodMovesNothing_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QList<float>>("plan");
        QTest::addColumn<QList<float>>("heights");
        QTest::addColumn<int>("divider");
        QTest::addColumn<float>("distance");
        // Free space at 20 points that holds less than the share of 20 points, beside a pane whose height
        // has a fraction: the pair's height, above 256 points, is rounded more coarsely than that pane's.
        const QList<float> atZero{ 0, 72.09192f, 27.90808f };
        // These heights add up to 380, the 400 points of the view less two dividers of 10. A float
        // between 256 and 512 has steps twice as wide as one between 128 and 256, so adding 20 to
        // 251.17 and taking it away again can change the last bit.
        const QList<float> belowIt{ 20, 251.1714325f, 108.8285675f };
        QTest::newRow("at 0 percent above the divider, one point up") << "Fnn" << atZero << belowIt << 0 << -1.0f;
        QTest::newRow("at 0 percent above the divider, one jump to the top")
            << "Fnn" << atZero << belowIt << 0 << -48.0f;
        QTest::newRow("at a small share below the divider, one point down")
            << "nnF" << QList<float>{ 61.06125f, 35.60541f, 3.333339f } << QList<float>{ 123.55f, 236.45f, 20 } << 1
            << 1.0f;
    }
    void freeSpaceSetBackToWhereItStoodMovesNothing()
    {
        QFETCH(QString, kinds);
        QFETCH(QList<float>, plan);
        QFETCH(QList<float>, heights);
        QFETCH(int, divider);
        QFETCH(float, distance);
        const PartitionListRef records = makePlan(plan, kinds);
        const auto controller = makeController(records, 400.0f, 10.0f);
        // Puts the row's exact fractional heights into the records before the drag. The marks are
        // read after this, so they are compared with the state the drag starts from.
        controller->resetHeights(heights);
        const QList<bool> shrunk = shrunkOf(*records);
        // The split view's step: the divider moves, free space down to nothing, the lower pane takes the
        // rest of the pair's height.
        const float above = heights.at(divider);
        const float below = heights.at(divider + 1);
        // Keeps the divider within the pair. A distance of -48 with 20 points above it is cut to
        // -20, which leaves the upper pane at 0 and not below.
        const float newAbove = above + std::min(std::max(distance, -above), below);
        QList<float> panes = heights;
        panes[divider] = newAbove;
        // The sum is formed first and then reduced, so it carries the coarser rounding of the
        // pair's height. Writing below - distance instead could hide the very difference this test
        // is about.
        panes[divider + 1] = (above + below) - newAbove;
        QVERIFY(controller->requestDividerDrag(divider, panes, 1, distance, false));
        // Compared bit for bit, so that even a change in the last place of a share or height
        // counts as movement.
        QCOMPARE(bitsOf(percentsOf(*records)), bitsOf(plan));
        QCOMPARE(bitsOf(heightsOf(*records)), bitsOf(heights));
        QCOMPARE(shrunkOf(*records), shrunk);
    }

    void dragWithoutHeightToShareKeepsThePairsTotal()
    {
        // Two dividers of 50 fill a view of 100: a pane's height stands for no share; the pair still
        // keeps its total and every share stays a number.
        const PartitionListRef plan = makePlan({ 50, 30, 20 }, "nnn");
        const auto controller = makeController(plan, 100.0f, 50.0f);
        // The two dividers use up all 100 points, so dividing a pane's height by what is left
        // would be a division by zero. Finite shares are checked first, then that A and B still
        // hold their 80 percent and C its 20.
        QVERIFY(controller->requestDividerDrag(0, QList<float>{ 40, 30, 30 }, 1, 10.0f, false));
        QVERIFY(std::isfinite(plan->at(0)->percentOfTotal()) && std::isfinite(plan->at(1)->percentOfTotal()));
        QCOMPARE(plan->at(0)->percentOfTotal() + plan->at(1)->percentOfTotal(), 80.0f);
        QCOMPARE(plan->at(2)->percentOfTotal(), 20.0f);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSizeRequests)
#include "tst_size_requests.moc"
