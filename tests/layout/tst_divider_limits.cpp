#include "layout/DividerLimits.h"

#include <QTest>

// The limits of a divider drag as plain arithmetic over pane heights, locks, free space and the divider
// thickness, without a split view or an action.
class TestDividerLimits : public QObject {
    Q_OBJECT
private slots:
    void limits_data()
    {
        QTest::addColumn<QList<float>>("heights");
        QTest::addColumn<QList<bool>>("locked");
        QTest::addColumn<QList<bool>>("freeSpace");
        QTest::addColumn<float>("thickness");
        QTest::addColumn<int>("divider");
        QTest::addColumn<float>("proposedLowest");
        QTest::addColumn<float>("proposedHighest");
        QTest::addColumn<float>("lowest");
        QTest::addColumn<float>("highest");

        const QList<float> example{ 50, 100, 100 };
        const QList<bool> none{ false, false, false };
        // With d = 9, divider 1 stands at 159; pane 1 begins at 59 and pane 2 ends at 268.
        QTest::newRow("50/100/100: proposals beyond the limits")
            << example << none << none << 9.0f << 1 << -1000.0f << 1000.0f << 79.0f << 239.0f;
        QTest::newRow("50/100/100: the split view's own proposals")
            << example << none << none << 9.0f << 1 << 59.0f << 259.0f << 79.0f << 239.0f;
        QTest::newRow("proposals within the limits come back unchanged")
            << example << none << none << 9.0f << 1 << 79.0f << 239.0f << 79.0f << 239.0f;
        QTest::newRow("proposals well inside come back unchanged")
            << example << none << none << 9.0f << 1 << 100.0f << 200.0f << 100.0f << 200.0f;
        QTest::newRow("top divider: the top edge is 0")
            << example << none << none << 9.0f << 0 << 0.0f << 159.0f << 20.0f << 130.0f;
        QTest::newRow("thin divider") << example << none << none << 1.0f << 1 << 0.0f << 1000.0f << 71.0f << 231.0f;

        QTest::newRow("locked partition below: pinned at its present position")
            << example << QList<bool>{ false, false, true } << none << 9.0f << 1 << 0.0f << 1000.0f << 159.0f << 159.0f;
        QTest::newRow("locked partition above: pinned at its present position")
            << example << QList<bool>{ false, true, false } << none << 9.0f << 1 << 0.0f << 1000.0f << 159.0f << 159.0f;
        QTest::newRow("pinned whatever was proposed")
            << example << QList<bool>{ false, true, true } << none << 9.0f << 1 << 150.0f << 150.0f << 159.0f << 159.0f;
        QTest::newRow("a lock beside another divider does not pin this one")
            << example << QList<bool>{ true, false, false } << none << 9.0f << 1 << 0.0f << 1000.0f << 79.0f << 239.0f;
        QTest::newRow("pinned top divider")
            << example << QList<bool>{ true, false, false } << none << 9.0f << 0 << 0.0f << 1000.0f << 50.0f << 50.0f;

        QTest::newRow("two panes of 20 points: no room either way")
            << QList<float>{ 20, 20 } << QList<bool>{ false, false } << QList<bool>{ false, false } << 9.0f << 0 << 0.0f
            << 40.0f << 20.0f << 20.0f;
        QTest::newRow("free space above may shrink to nothing")
            << example << none << QList<bool>{ false, true, false } << 9.0f << 1 << 59.0f << 259.0f << 59.0f << 239.0f;
        QTest::newRow("free space below may shrink to nothing")
            << example << none << QList<bool>{ false, false, true } << 9.0f << 1 << 59.0f << 259.0f << 79.0f << 259.0f;
        QTest::newRow("free space not beside the divider changes nothing")
            << example << none << QList<bool>{ true, false, false } << 9.0f << 1 << 0.0f << 1000.0f << 79.0f << 239.0f;
        QTest::newRow("a locked free-space pane still pins")
            << example << QList<bool>{ false, true, false } << QList<bool>{ false, true, false } << 9.0f << 1 << 0.0f
            << 1000.0f << 159.0f << 159.0f;

        // Float sums in the layout's order: each pane's height with its divider, added pane by pane, for
        // the edges; the heights first and then i × d for the present position. Summing the heights
        // first and then the dividers would give 157.299988, 217.299988 and 187.300003.
        const QList<float> uneven{ 20.1f, 99.2f, 50.0f, 50.0f };
        const QList<bool> fourFree{ false, false, false, false };
        QTest::newRow("edges summed pane by pane with their dividers")
            << uneven << fourFree << fourFree << 9.0f << 2 << 0.0f << 1000.0f << 157.300003f << 217.300003f;
        QTest::newRow("present position: heights first, then the dividers")
            << uneven << QList<bool>{ false, false, true, false } << fourFree << 9.0f << 2 << 0.0f << 1000.0f
            << 187.299988f << 187.299988f;

        // A drag only asks for dividers the layout has; any other index gets its proposal back.
        QTest::newRow("divider below the last pane")
            << example << none << none << 9.0f << 2 << 3.0f << 4.0f << 3.0f << 4.0f;
        QTest::newRow("negative divider") << example << none << none << 9.0f << -1 << 3.0f << 4.0f << 3.0f << 4.0f;
    }

    void limits()
    {
        QFETCH(QList<float>, heights);
        QFETCH(QList<bool>, locked);
        QFETCH(QList<bool>, freeSpace);
        QFETCH(float, thickness);
        QFETCH(int, divider);
        QFETCH(float, proposedLowest);
        QFETCH(float, proposedHighest);
        QFETCH(float, lowest);
        QFETCH(float, highest);

        // The flags of the two partitions beside the divider; the function reads only those.
        deskframe::SplitPositions::Positions positions;
        positions.measure([&heights](int k) { return heights.at(k); }, static_cast<int>(heights.size()), thickness);
        const DividerLimits::Divider beside{ positions, thickness, locked.value(divider), locked.value(divider + 1),
            freeSpace.value(divider), freeSpace.value(divider + 1) };

        // Exactly: QCOMPARE's fuzzy float comparison would let a sum in another order pass.
        const float actualLowest = DividerLimits::lowestPosition(beside, divider, proposedLowest);
        const float actualHighest = DividerLimits::highestPosition(beside, divider, proposedHighest);
        QVERIFY2(actualLowest == lowest, qPrintable(QString::number(actualLowest, 'g', 9)));
        QVERIFY2(actualHighest == highest, qPrintable(QString::number(actualHighest, 'g', 9)));
    }
};

QTEST_APPLESS_MAIN(TestDividerLimits)
#include "tst_divider_limits.moc"
