// Shares and sizes that nothing bounds (NaN, infinite, negative, huge, tiny, more entries than the
// menu offers) reach the view from a stored plan: the records keep them as they are, and the panes
// still get finite heights of at least the minimum, whatever the user then does.
#include "PlanInvariants.h"
#include "RandomUser.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

class tst_UnboundedValues : public QObject {
    Q_OBJECT

private slots:
    void storedValuesAreKeptAndTheViewStaysSound_data();
    void storedValuesAreKeptAndTheViewStaysSound();
};

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kLargest = std::numeric_limits<float>::max();
constexpr int kActions = 150;

// The share is a float and the sizes are doubles, the types that the PartitionRecord getters
// return, so the rows hold the values without extra rounding.
struct Share {
    float percent;
    double absoluteSize;
    double minimumSize;
};

bool sameBits(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template, and before the
// addColumn call that uses the type.
Q_DECLARE_METATYPE(QList<Share>)

void tst_UnboundedValues::storedValuesAreKeptAndTheViewStaysSound_data()
{
    QTest::addColumn<QList<Share>>("shares");
    QTest::newRow("NaN shares") << QList<Share>{ { kNaN, 0, 0 }, { 50, 0, 0 }, { kNaN, 0, 0 } };
    // Infinity plus minus infinity is NaN, so even the total of this row is no number.
    QTest::newRow("infinite shares") << QList<Share>{ { kInfinity, 0, 0 }, { -kInfinity, 0, 0 }, { 30, 0, 0 } };
    // The three add up to 100 although two of them lie outside 0 to 100; the negative zero checks
    // that its sign survives.
    QTest::newRow("negative shares") << QList<Share>{ { -50, 0, 0 }, { 150, 0, 0 }, { -0.0f, 0, 0 } };
    // Two of the largest floats overflow to infinity when they are added in single precision.
    QTest::newRow("huge shares") << QList<Share>{ { kLargest, 0, 0 }, { 1e38f, 0, 0 }, { kLargest, 0, 0 } };
    // Both small values lie below the smallest normal float, about 1.18e-38, so flushing
    // subnormals to zero would lose them.
    QTest::newRow("tiny shares") << QList<Share>{ { 1e-45f, 0, 0 }, { 1e-38f, 0, 0 }, { 100, 0, 0 } };
    QTest::newRow("unbounded absolute sizes")
        << QList<Share>{ { 20, 1e308, 0 }, { 20, -1e308, 0 }, { 20, std::nan(""), 0 }, { 40, HUGE_VAL, 0 } };
    QTest::newRow("unbounded minimum sizes")
        << QList<Share>{ { 50, 0, -HUGE_VAL }, { 50, 0, std::nan("") }, { 0, 0, 1e308 } };
    QList<Share> many;
    for (int i = 0; i < 24; ++i)
        many.append({ 100.0f / 24.0f, 0, 0 });
    QTest::newRow("more entries than the menu has items") << many;
}

void tst_UnboundedValues::storedValuesAreKeptAndTheViewStaysSound()
{
    QFETCH(QList<Share>, shares);
    QVariantList entries;
    for (qsizetype k = 0; k < shares.size(); ++k) {
        QVariantMap entry
            = partitionEntry(2, QStringLiteral("P%1").arg(k), shares[k].percent, false, shares[k].minimumSize);
        entry.insert(QStringLiteral("absoluteSize"), shares[k].absoluteSize);
        entries.append(entry);
    }
    auto opened = openAction(withPartitions(entries));
    QVERIFY(opened);
    const QString broken = planinvariants::violation(opened->action->replayPlanValues(), false);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));

    // The records and the parameters written from them hold the values as stored.
    opened->action->updateParameters();
    const QVariantList written = opened->action->parameters().value(QStringLiteral("partitions")).toList();
    // Compared before the loop, which uses positions in shares to index the written entries too.
    QCOMPARE(written.size(), shares.size());
    for (qsizetype k = 0; k < shares.size(); ++k) {
        const PartitionRecord &record = *opened->action->currentPartitionList()->at(static_cast<size_t>(k));
        QVERIFY(sameBits(record.percentOfTotal(), shares[k].percent));
        QVERIFY(sameBits(record.absoluteSize(), shares[k].absoluteSize));
        QVERIFY(sameBits(record.minimumSize(), shares[k].minimumSize));
        const QVariantMap entry = written.at(k).toMap();
        // Read as a float, the type of the share, so that a detour through double cannot show up
        // as a difference.
        QVERIFY(sameBits(entry.value(QStringLiteral("percentSize")).toFloat(), shares[k].percent));
        QVERIFY(sameBits(entry.value(QStringLiteral("absoluteSize")).toDouble(), shares[k].absoluteSize));
    }

    // The seed is the number of entries (3, 4 or 24), so a row starts from the same seed on every
    // run.
    RandomUser user(*opened, static_cast<quint32>(shares.size()));
    const QString failure = user.actAndCheck(kActions, false);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(tst_UnboundedValues)
#include "tst_unbounded_values.moc"
