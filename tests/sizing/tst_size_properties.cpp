/*
 * Throws random plans and random requests at the size controller and checks rules that must hold
 * whatever the numbers are: the shares keep their sum, no pane falls below 20 points, and a
 * refused request changes nothing. The tests draw from a generator with a fixed seed and name that
 * seed in the data row, so a failing row can be run again. A Snapshot taken before each request is
 * what the result is compared with.
 */
#include "RandomShares.h"
#include "SizingTestPlans.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace SizingTestPlans;

namespace {

// With 12 requests for each of 300 plans, one seed makes 3600 requests.
constexpr int kPlansPerSeed = 300;
constexpr int kRequestsPerPlan = 12;

struct RandomPlan {
    // The controller works on this same plan, so results are read from here.
    PartitionListRef plan;
    std::shared_ptr<VKPartitionSizeController> controller;
};

// 1 to 16 partitions whose shares total about 100, some below 1 percent, with locks, gigabyte sizes
// and free space mixed in, in a view of a random height.
RandomPlan randomPlan(QRandomGenerator &random)
{
    const QList<float> percents = randomShares(random, 1, 16, [](QRandomGenerator &generator) {
        // About one weight in ten is tiny, which gives the shares below one percent. The added
        // 0.001 keeps the other weights above zero.
        return generator.bounded(10) == 0 ? generator.bounded(0.005) : generator.bounded(1.0) + 0.001;
    });
    QString kinds;
    while (kinds.size() < percents.size()) {
        // Of 20 equally likely rolls, 4 give a locked partition, 3 a gigabyte size, 3 free space
        // and 10 an ordinary one.
        const int roll = random.bounded(20);
        kinds.append(roll < 4 ? QLatin1Char('L')
                : roll < 7    ? QLatin1Char('G')
                : roll < 10   ? QLatin1Char('F')
                              : QLatin1Char('n'));
    }
    const PartitionListRef plan = makePlan(percents, kinds);
    // Heights run from 200 to 1199 and dividers from 1 to 10. Sixteen panes in a view of 200 with
    // dividers of 10 have only 50 points between them, far less than 16 * 20, and the minimum must
    // hold even then.
    const float viewHeight = float(200 + random.bounded(1000));
    const float dividerHeight = float(1 + random.bounded(10));
    return { plan, makeController(plan, viewHeight, dividerHeight) };
}

// Added up in double, so that the summing itself adds no noticeable error to the comparison.
double sumOfPercents(const PartitionList &plan)
{
    double sum = 0.0;
    for (const PartitionRecordRef &record : plan)
        sum += record->percentOfTotal();
    return sum;
}

// Every record is touched by at most two roundings of a share below 128.
double roundingSlack(const PartitionList &plan)
{
    // For 16 partitions this is about 0.0005 percent: wide enough for float rounding, far too
    // narrow to hide a share that got lost.
    return 2.0 * double(plan.size() + 1) * 128.0 * FLT_EPSILON;
}

bool heightsAreAtLeastTheMinimum(const PartitionList &plan)
{
    // Infinity would pass the comparison with 20, so it is ruled out separately.
    return std::all_of(plan.cbegin(), plan.cend(), [](const PartitionRecordRef &record) {
        return std::isfinite(record->currentViewHeight()) && record->currentViewHeight() >= 20.0f;
    });
}

// The test's own statement of which partitions may give up room. An absolute size of 0 means the
// partition is sized by its share, and free space counts as resizable too.
bool isResizable(const PartitionRecord &record)
{
    return !record.locked() && record.absoluteSize() == 0.0;
}

} // namespace

class TestSizeProperties : public QObject {
    Q_OBJECT
private slots:
    void requests_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 20261222") << 20261222u;
        QTest::newRow("seed 4242") << 4242u;
    }
    // A request ends in one of three ways: granted, refused with nothing changed, or, for a growth
    // in percent, met in part. Each has its own checks, and the counters show that all three came
    // up.
    void requests()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        int refused = 0;
        int metInPart = 0;
        int granted = 0;
        for (int planIndex = 0; planIndex < kPlansPerSeed; ++planIndex) {
            const auto [plan, controller] = randomPlan(random);
            QVERIFY(heightsAreAtLeastTheMinimum(*plan));
            for (int requestIndex = 0; requestIndex < kRequestsPerPlan; ++requestIndex) {
                const int position = random.bounded(int(plan->size()));
                const PartitionRecordRef record = plan->at(size_t(position));
                const Snapshot before(*plan);
                const double sumBefore = sumOfPercents(*plan);
                const float oldPercent = record->percentOfTotal();
                const double oldSize = record->absoluteSize();

                const bool gigabytes = random.bounded(3) == 0;
                bool result = false;
                bool shrinking = false;
                float target = 0.0f;
                if (gigabytes) {
                    // Sizes go up to twice the drive of 100, so some requests cannot be met.
                    result = controller->requestPartitionSizeChangeTo(record, random.bounded(200.0));
                } else {
                    const int kind = random.bounded(4);
                    // One request in four asks for the share the partition already has; the others
                    // ask for a whole or a fractional percentage up to 100.
                    target = kind == 0 ? oldPercent
                        : kind == 1    ? float(random.bounded(101))
                                       : float(random.bounded(100.0));
                    // Shrinking needs no donors, so a failed one must leave the plan untouched,
                    // unlike a failed growth.
                    shrinking = target < oldPercent;
                    result = controller->requestPartitionPercentChangeTo(record, target);
                }

                // Checked before the outcomes are told apart, since it holds for all of them.
                QVERIFY2(std::abs(sumOfPercents(*plan) - sumBefore) <= roundingSlack(*plan), "sum not kept");
                QVERIFY(heightsAreAtLeastTheMinimum(*plan));

                if (!result && (gigabytes || shrinking)) {
                    ++refused;
                    QCOMPARE(Snapshot(*plan), before);
                    continue;
                }
                if (result) {
                    ++granted;
                    if (!gigabytes) {
                        QCOMPARE(record->percentOfTotal(), target);
                        // Setting a percentage ends a gigabyte size: a partition of 10 GB is sized
                        // by its share from then on.
                        QCOMPARE(record->absoluteSize(), 0.0);
                    }
                    continue;
                }

                // A growth met only in part: what was moved stays moved, from resizable partitions only,
                // and the absolute size stays.
                ++metInPart;
                const float reached = record->percentOfTotal();
                QVERIFY(reached >= oldPercent);
                QVERIFY(double(reached) <= double(target) + roundingSlack(*plan));
                QCOMPARE(record->absoluteSize(), oldSize);
                double given = 0.0;
                bool donorLeftWithMore = false;
                for (size_t i = 0; i < plan->size(); ++i) {
                    const PartitionRecord &other = *plan->at(i);
                    if (int(i) == position)
                        continue;
                    // The snapshot holds bit patterns, so the old share is turned back into a
                    // float here.
                    const float was = std::bit_cast<float>(before.percents.at(qsizetype(i)));
                    if (!isResizable(other))
                        QCOMPARE(std::bit_cast<quint32>(other.percentOfTotal()), before.percents.at(qsizetype(i)));
                    // What the others lost must equal what this partition gained. If it grew from
                    // 30 to 45, the rest must have given 15 in all.
                    given += double(was) - double(other.percentOfTotal());
                    // Donors keep up to 1 percent. One still above that means the growth stopped
                    // too early, if the target was missed by more than rounding.
                    donorLeftWithMore = donorLeftWithMore || (isResizable(other) && other.percentOfTotal() > 1.0f);
                }
                QVERIFY(std::abs(given - (double(reached) - double(oldPercent))) <= roundingSlack(*plan));
                // Short by more than rounding: every donor was drained to its last percent.
                if (double(target) - double(reached) > roundingSlack(*plan))
                    QVERIFY(!donorLeftWithMore);
            }
        }
        // The random plans must reach every outcome, or the checks above prove nothing.
        QVERIFY(refused > 0);
        QVERIFY(metInPart > 0);
        QVERIFY(granted > 0);
    }

    void paneHeightsStayAtLeastTheMinimum_data() { requests_data(); }
    void paneHeightsStayAtLeastTheMinimum()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        for (int planIndex = 0; planIndex < kPlansPerSeed; ++planIndex) {
            const auto [plan, controller] = randomPlan(random);
            QList<float> panes;
            for (size_t i = 0; i < plan->size(); ++i)
                panes.append(float(random.bounded(-40, 400)));
            const Snapshot before(*plan);
            controller->resetHeights(panes);
            QVERIFY(heightsAreAtLeastTheMinimum(*plan));
            const Snapshot afterReset(*plan);
            // Resetting heights moves panes only: shares and shrunk flags must stay bit for bit
            // the same.
            QCOMPARE(afterReset.percents, before.percents);
            QCOMPARE(afterReset.shrunk, before.shrunk);

            // Runs from -1 up to the number of partitions, so it also names dividers that do not
            // exist; the request must still return true.
            const int divider = random.bounded(-1, int(plan->size()) + 1);
            const float distance = float(random.bounded(-400, 400));
            // The list of heights is cut to a random length and may be shorter than the plan.
            QVERIFY(controller->requestDividerDrag(divider, panes.mid(0, random.bounded(1, int(panes.size()) + 1)),
                planIndex, distance, random.bounded(2) == 1));
            QVERIFY(heightsAreAtLeastTheMinimum(*plan));
            // A view of 100 with fifteen dividers of 10 has less than no room left, and the layout
            // must still give each pane its 20 points. The new height takes effect only with the
            // setupSizes() call after it.
            controller->setViewHeight(double(random.bounded(100, 2000)));
            controller->setupSizes();
            QVERIFY(heightsAreAtLeastTheMinimum(*plan));
        }
    }
};

// No widget is used, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSizeProperties)
#include "tst_size_properties.moc"
