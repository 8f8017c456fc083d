/*
 * Checks the sums that PlanTotal::of takes from a plan and what follows from them: whether the
 * shares come to 100, how far off they are, and three disk sizes. A partition with a size in
 * gigabytes counts by that size and not by its share. minimumsDisk is the largest disk that a
 * minimum asks for, maximumsDisk the smallest on which a maximum takes effect, and smallestDisk
 * the one that shares and gigabytes fill exactly. In the first two, 0 means that no such limit
 * plays a part.
 */
#include "model/PlanTotal.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The rows fill this by position, so the order of the fields matters: { 30, 0, 2, 20, 100 } is 30
// percent, no gigabytes, code 2, a minimum of 20 and a maximum of 100. A field added anywhere but
// at the end would shift the values of existing rows.
struct Share {
    float percent;
    double gigabytes = 0.0;
    int32_t fileSystem = FileSystemCode::NativeExtendedJournaled;
    double minimum = 0.0;
    double maximum = 0.0;
};

PartitionList planOf(const QList<Share> &shares)
{
    PartitionList plan;
    for (const Share &share : shares) {
        auto record = PartitionRecord::create(share.percent, QStringLiteral("P"), share.fileSystem);
        record->setAbsoluteSize(share.gigabytes);
        record->setMinimumSize(share.minimum);
        record->setMaximumSize(share.maximum);
        plan.push_back(record);
    }
    return plan;
}

} // namespace

// Lets Balance be the type of a test column; addColumn needs a type known to Qt's meta type
// system.
Q_DECLARE_METATYPE(PlanTotal::Balance)

// What a plan adds up to, as the total beside the split view says it.
class TestPlanTotal : public QObject {
    Q_OBJECT
private slots:
    void balance_data()
    {
        QTest::addColumn<QList<Share>>("shares");
        QTest::addColumn<PlanTotal::Balance>("balance");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("gigabytes");
        QTest::addColumn<double>("difference");

        using B = PlanTotal::Balance;
        const float third = 100.0f / 3.0f;
        QTest::newRow("whole shares of 100")
            << QList<Share>{ { 50 }, { 30 }, { 20 } } << B::Complete << 100.0 << 0.0 << 0.0;
        QTest::newRow("three float thirds: rounding, not under")
            << QList<Share>{ { third }, { third }, { third } } << B::Complete << 3.0 * double(third) << 0.0 << 0.0;
        QTest::newRow("free space counts like a partition")
            << QList<Share>{ { 70 }, { 30, 0.0, FileSystemCode::FreeSpace } } << B::Complete << 100.0 << 0.0 << 0.0;
        QTest::newRow("over") << QList<Share>{ { 54.5f }, { 30 }, { 20 } } << B::Over << 104.5 << 0.0 << 4.5;
        // 24.18 is not exact in float, so the expected sum is made from the same floats widened to
        // double. A literal 99.68 would not match.
        QTest::newRow("under") << QList<Share>{ { 55.5f }, { 24.18f }, { 20 } } << B::Under
                               << double(55.5f) + double(24.18f) + 20.0 << 0.0
                               << 100.0 - (double(55.5f) + double(24.18f) + 20.0);
        // Half a hundredth is 0.005: 99.994 is short by 0.006 and counts as under, while 100.004
        // is over by 0.004 and counts as complete, with a difference of 0.
        QTest::newRow("just past half a hundredth: under")
            << QList<Share>{ { 99.994f } } << B::Under << double(99.994f) << 0.0 << 100.0 - double(99.994f);
        QTest::newRow("just within half a hundredth: complete")
            << QList<Share>{ { 100.004f } } << B::Complete << double(100.004f) << 0.0 << 0.0;
        QTest::newRow("gigabytes beside shares that leave room")
            << QList<Share>{ { 60 }, { 30 }, { 0, 12 } } << B::WithGigabytes << 90.0 << 12.0 << 10.0;
        QTest::newRow("gigabytes only") << QList<Share>{ { 0, 12 }, { 0, 8 } } << B::WithGigabytes << 0.0 << 20.0
                                        << 100.0;
        QTest::newRow("a gigabyte request's share left beside its size is not counted")
            << QList<Share>{ { 80 }, { 20, 12 } } << B::WithGigabytes << 80.0 << 12.0 << 20.0;
        QTest::newRow("gigabytes beside shares of 100: no disk holds them")
            << QList<Share>{ { 100 }, { 0, 12 } } << B::TooLarge << 100.0 << 12.0 << 0.0;
        QTest::newRow("gigabytes beside shares over 100")
            << QList<Share>{ { 104.5f }, { 0, 12 } } << B::TooLarge << 104.5 << 12.0 << 4.5;
        // NaN and -5 add nothing as shares. A size of -3 is no size, so its partition counts by
        // its share of 100, and the infinite size is ignored as well.
        QTest::newRow("shares and sizes that are no numbers count as nothing")
            << QList<Share>{ { std::numeric_limits<float>::quiet_NaN() }, { -5 }, { 100, -3.0 },
                   { 0, std::numeric_limits<double>::infinity() } }
            << B::Complete << 100.0 << 0.0 << 0.0;
        QTest::newRow("no partitions") << QList<Share>{} << B::Under << 0.0 << 0.0 << 100.0;
    }

    void balance()
    {
        QFETCH(QList<Share>, shares);
        const PlanTotal total = PlanTotal::of(planOf(shares));
        QCOMPARE(total.count, int(shares.size()));
        QTEST(total.balance(), "balance");
        QTEST(total.percent, "percent");
        QTEST(total.gigabytes, "gigabytes");
        QFETCH(double, difference);
        // The difference can be a small remainder of two larger numbers, where the relative
        // comparison of QCOMPARE would be too strict, so an absolute tolerance is used.
        QVERIFY2(std::abs(total.difference() - difference) < 1e-9, qPrintable(QString::number(total.difference())));
        QCOMPARE(total.hasGigabytes, total.gigabytes > 0.0);
    }

    void minimumsNeedTheDiskOfTheirLargestDemand_data()
    {
        QTest::addColumn<QList<Share>>("shares");
        QTest::addColumn<double>("disk");
        const auto inf = std::numeric_limits<double>::infinity();
        const auto free = FileSystemCode::FreeSpace;
        QTest::newRow("no minimums") << QList<Share>{ { 60 }, { 40 } } << 0.0;
        QTest::newRow("99,999 GB on 40 percent")
            << QList<Share>{ { 40, 0, 2, 99999 }, { 60 } } << 99999.0 * 100.0 / 40.0;
        // 5 GB on 1 percent needs a disk of 500 GB, 9 GB on 99 percent one of about 9.1 GB, and
        // the larger demand decides.
        QTest::newRow("the largest demand") << QList<Share>{ { 1, 0, 2, 5 }, { 99, 0, 2, 9 } } << 500.0;
        QTest::newRow("a size that meets its minimum") << QList<Share>{ { 0, 8, 2, 8 }, { 100 } } << 0.0;
        // A fixed size does not grow with the disk, and neither does a share of 0 in the next row.
        // A minimum above it cannot be met, so the result is infinite.
        QTest::newRow("a size below its minimum: no disk") << QList<Share>{ { 0, 8, 2, 9 }, { 100 } } << inf;
        QTest::newRow("a minimum on a share of 0: no disk") << QList<Share>{ { 0, 0, 2, 1 }, { 100 } } << inf;
        QTest::newRow("free space has no minimum") << QList<Share>{ { 1, 0, free, 5 }, { 99 } } << 0.0;
        QTest::newRow("a minimum that is no number counts as none")
            << QList<Share>{ { 40, 0, 2, std::numeric_limits<double>::quiet_NaN() }, { 60 } } << 0.0;
    }

    void minimumsNeedTheDiskOfTheirLargestDemand()
    {
        QFETCH(QList<Share>, shares);
        QTEST(PlanTotal::of(planOf(shares)).minimumsDisk, "disk");
    }

    void maximumsLeaveSpaceFromTheFirstDiskOneHolds_data()
    {
        QTest::addColumn<QList<Share>>("shares");
        QTest::addColumn<double>("disk");
        const auto free = FileSystemCode::FreeSpace;
        QTest::newRow("no maximums") << QList<Share>{ { 30 }, { 70 } } << 0.0;
        QTest::newRow("root: 30 percent, at most 100 GB")
            << QList<Share>{ { 30, 0, 2, 20, 100 }, { 70 } } << 100.0 * 100.0 / 30.0;
        // 100 GB on 30 percent is reached at about 333 GB, 20 GB on 10 percent at 200 GB, and here
        // the smaller disk decides, where for minimums it is the larger.
        QTest::newRow("the first of two to hold")
            << QList<Share>{ { 30, 0, 2, 0, 100 }, { 60 }, { 10, 0, 2, 0, 20 } } << 200.0;
        QTest::newRow("a size in gigabytes is not held by a maximum")
            << QList<Share>{ { 0, 8, 2, 0, 4 }, { 100 } } << 0.0;
        QTest::newRow("free space has no maximum") << QList<Share>{ { 10, 0, free, 0, 5 }, { 90 } } << 0.0;
        QTest::newRow("a maximum that is no number counts as none")
            << QList<Share>{ { 40, 0, 2, 0, std::numeric_limits<double>::quiet_NaN() }, { 60 } } << 0.0;
    }

    void maximumsLeaveSpaceFromTheFirstDiskOneHolds()
    {
        QFETCH(QList<Share>, shares);
        QTEST(PlanTotal::of(planOf(shares)).maximumsDisk, "disk");
    }

    void smallestDiskHoldsTheGigabytesInTheRoomTheSharesLeave_data()
    {
        QTest::addColumn<QList<Share>>("shares");
        QTest::addColumn<double>("disk");
        // The shares leave 100 - 90 = 10 percent, so the disk is 12 * 100 / 10 = 120 GB. Of these,
        // 108 go to the shares and 12 to the sized partition.
        QTest::newRow("12 GB in 10 percent") << QList<Share>{ { 60 }, { 30 }, { 0, 12 } } << 120.0;
        QTest::newRow("gigabytes only: their sum") << QList<Share>{ { 0, 12 }, { 0, 8 } } << 20.0;
        QTest::newRow("25 GB in 30 percent") << QList<Share>{ { 70 }, { 0, 25 } } << 25.0 * 100.0 / 30.0;
    }

    void smallestDiskHoldsTheGigabytesInTheRoomTheSharesLeave()
    {
        QFETCH(QList<Share>, shares);
        QFETCH(double, disk);
        const PlanTotal total = PlanTotal::of(planOf(shares));
        // The rows must leave room beside the shares, since shares of 100 leave nothing to place
        // the gigabytes in and no disk would be large enough.
        QCOMPARE(total.balance(), PlanTotal::Balance::WithGigabytes);
        QCOMPARE(total.smallestDisk(), disk);
        // On that disk the shares and the gigabytes fill it exactly.
        QVERIFY(std::abs(total.percent / 100.0 * disk + total.gigabytes - disk) < 1e-9);
    }
};

QTEST_GUILESS_MAIN(TestPlanTotal)
#include "tst_plan_total.moc"
