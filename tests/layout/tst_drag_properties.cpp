// Divider drags on random plans, through the real split view with real mouse events, at any mouse
// speed: after every step the share has moved between the two partitions beside the divider only.
#include "ActionFixture.h"
#include "RandomShares.h"
#include "layout/VKPartitionResizeView.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>

namespace {

constexpr int kPlansPerSeed = 10;
constexpr int kDragsPerPlan = 12;
constexpr float kMinimumPaneHeight = 20.0f;
// What a step may change of a pair's total: the rounding of one float share, with room to spare.
constexpr double kStepRounding = 1e-6;
// What a whole plan's total may wander over all its drags.
constexpr double kPlanRounding = 1e-4;

// Shares of 2 to 8 partitions adding up to 100: some locked, some free space (at times none of the
// disk), some small enough to be shown shrunk, now and then one sized in gigabytes.
QVariantMap randomPlan(QRandomGenerator &random)
{
    const QList<float> shares = randomShares(random, 2, 8, [](QRandomGenerator &generator) {
        const int kind = generator.bounded(10);
        return kind == 0 ? generator.generateDouble() * 0.9 : (kind == 1 ? 0.0 : 1.0 + generator.generateDouble() * 60);
    });
    QVariantList entries;
    for (qsizetype k = 0; k < shares.size(); ++k) {
        const bool freeSpace = random.bounded(5) == 0;
        QVariantMap entry
            = partitionEntry(freeSpace ? FileSystemCode::FreeSpace : FileSystemCode::NativeExtendedJournaled,
                QStringLiteral("P%1").arg(k), shares[k], random.bounded(5) == 0);
        if (!freeSpace && random.bounded(12) == 0) {
            entry.insert(QStringLiteral("percentSize"), 0.0);
            entry.insert(QStringLiteral("absoluteSize"), 10.0);
        }
        entries.append(entry);
    }
    return withPartitions(entries);
}

// What a step is checked against.
struct State {
    QList<float> shares;
    QList<float> paneHeights;
    QList<bool> shrunk;
};

State stateOf(const DiskLayoutAction &action)
{
    State state;
    const auto &plan = *action.currentPartitionList();
    const QList<deskframe::View *> &panes = action.layoutEditor().splitVolumeView()->subviews();
    for (size_t k = 0; k < plan.size(); ++k) {
        state.shares.append(plan[k]->percentOfTotal());
        state.paneHeights.append(float(panes.at(qsizetype(k))->bounds().height()));
        state.shrunk.append(plan[k]->partitionViewShrunk());
    }
    return state;
}

bool sameBits(float a, float b)
{
    return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
}

// The first rule a step from `before` broke, described; empty when it kept them all.
QString brokenRule(const DiskLayoutAction &action, const State &before, int divider)
{
    const State after = stateOf(action);
    const auto &plan = *action.currentPartitionList();
    const auto upper = size_t(divider);
    const auto lower = upper + 1;
    for (size_t k = 0; k < plan.size(); ++k) {
        const QString where = QStringLiteral("partition %1: ").arg(k);
        if (plan[k]->currentViewHeight() != after.paneHeights[qsizetype(k)])
            return where
                + QStringLiteral("record %1 points, pane %2")
                      .arg(plan[k]->currentViewHeight())
                      .arg(after.paneHeights[qsizetype(k)]);
        if (after.paneHeights[qsizetype(k)] < kMinimumPaneHeight)
            return where + QStringLiteral("pane %1 points high").arg(after.paneHeights[qsizetype(k)]);
        if (k != upper && k != lower && !sameBits(after.shares[qsizetype(k)], before.shares[qsizetype(k)]))
            return where
                + QStringLiteral("share %1 became %2 away from the divider")
                      .arg(before.shares[qsizetype(k)])
                      .arg(after.shares[qsizetype(k)]);
        if (k != upper && k != lower && after.paneHeights[qsizetype(k)] != before.paneHeights[qsizetype(k)])
            return where
                + QStringLiteral("pane moved away from the divider: %1 to %2")
                      .arg(before.paneHeights[qsizetype(k)], 0, 'g', 9)
                      .arg(after.paneHeights[qsizetype(k)], 0, 'g', 9);
    }
    const float heightsBefore = before.paneHeights[qsizetype(upper)] + before.paneHeights[qsizetype(lower)];
    const float heightsAfter = after.paneHeights[qsizetype(upper)] + after.paneHeights[qsizetype(lower)];
    if (std::abs(heightsAfter - heightsBefore) > kStepRounding * heightsBefore)
        return QStringLiteral("the pair's panes went from %1 to %2 points").arg(heightsBefore).arg(heightsAfter);
    const bool moved = after.paneHeights[qsizetype(upper)] != before.paneHeights[qsizetype(upper)];
    if (plan[upper]->locked() || plan[lower]->locked()) {
        if (moved)
            return QStringLiteral("a divider beside a locked partition moved");
    }
    if (!moved) {
        if (!sameBits(after.shares[qsizetype(upper)], before.shares[qsizetype(upper)])
            || !sameBits(after.shares[qsizetype(lower)], before.shares[qsizetype(lower)]))
            return QStringLiteral("the shares moved while the panes did not");
        return QString();
    }
    const double totalBefore = double(before.shares[qsizetype(upper)]) + before.shares[qsizetype(lower)];
    const double totalAfter = double(after.shares[qsizetype(upper)]) + after.shares[qsizetype(lower)];
    if (std::abs(totalAfter - totalBefore) > kStepRounding * std::abs(totalBefore) + 1e-12)
        return QStringLiteral("the pair's share went from %1 to %2")
            .arg(totalBefore, 0, 'g', 9)
            .arg(totalAfter, 0, 'g', 9);
    const double proportional = totalAfter * after.paneHeights[qsizetype(upper)] / double(heightsAfter);
    if (std::abs(after.shares[qsizetype(upper)] - proportional) > kStepRounding * std::abs(totalAfter) + 1e-12)
        return QStringLiteral("shares %1 and %2 for panes of %3 and %4 points")
            .arg(after.shares[qsizetype(upper)])
            .arg(after.shares[qsizetype(lower)])
            .arg(after.paneHeights[qsizetype(upper)])
            .arg(after.paneHeights[qsizetype(lower)]);
    return QString();
}

// The window and the view in it made `height` points high; the split view lays its panes out again.
void resizeView(OpenedAction &opened, int height)
{
    QWidget *view = opened.action->view();
    opened.window->resize(view->width(), height);
    view->resize(view->width(), height);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool pinnedDivider(const DiskLayoutAction &action, int divider)
{
    const auto &plan = *action.currentPartitionList();
    return plan[size_t(divider)]->locked() || plan[size_t(divider) + 1]->locked();
}

double totalOf(const QList<float> &shares)
{
    double total = 0;
    for (const float share : shares)
        total += share;
    return total;
}

} // namespace

class TestDragProperties : public QObject {
    Q_OBJECT
private slots:
    void everyStepMovesShareBetweenTheTwoNeighboursOnly_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("viewHeight");
        // The view as it opens, and taller: there the panes' heights have fractions, and a pair's height
        // beyond 256 points is rounded more coarsely than either pane's.
        for (const int viewHeight : { 318, 460 }) {
            for (quint32 seed = 1; seed <= 6; ++seed)
                QTest::newRow(qPrintable(QStringLiteral("seed %1, view %2 high").arg(seed).arg(viewHeight)))
                    << seed << viewHeight;
        }
    }

    void everyStepMovesShareBetweenTheTwoNeighboursOnly()
    {
        QFETCH(quint32, seed);
        QFETCH(int, viewHeight);
        QRandomGenerator random(seed);
        int freeSpaceSetBack = 0;
        int shrunkInPair = 0;
        int pinned = 0;
        int jumps = 0;
        for (int planIndex = 0; planIndex < kPlansPerSeed; ++planIndex) {
            auto opened = openAction(randomPlan(random));
            QVERIFY(opened);
            DiskLayoutAction &action = *opened->action;
            deskframe::SplitView *splitView = action.layoutEditor().splitVolumeView();
            resizeView(*opened, viewHeight);
            const double planTotal = totalOf(sharesOf(action));
            const int dividers = int(splitView->subviews().size()) - 1;
            for (int drag = 0; drag < kDragsPerPlan; ++drag) {
                const int divider = random.bounded(dividers);
                // One-point steps, a few large steps, or one jump.
                const int kind = random.bounded(3);
                const int distance = kind == 0 ? random.bounded(-60, 61) : random.bounded(-300, 301);
                const int moves = kind == 0 ? std::abs(distance) : (kind == 1 ? random.bounded(2, 6) : 1);
                jumps += kind == 2 ? 1 : 0;
                const auto &plan = *action.currentPartitionList();
                pinned += pinnedDivider(action, divider) ? 1 : 0;

                const QPoint start = splitView->dividerRect(divider).center().toPoint();
                QTest::mousePress(splitView, Qt::LeftButton, {}, start);
                QPoint point = start;
                for (int move = 1; move <= moves; ++move) {
                    const State before = stateOf(action);
                    shrunkInPair += before.shrunk[divider] || before.shrunk[divider + 1] ? 1 : 0;
                    const QPoint previous = point;
                    point = start + QPoint(0, int(std::lround(double(distance) * move / moves)));
                    const int dy = point.y() - previous.y();
                    // Where free space beside the divider is asked to go below the minimum.
                    const bool upperBelow = plan[size_t(divider)]->isFreeSpace() && !pinnedDivider(action, divider)
                        && before.paneHeights[divider] + float(dy) < kMinimumPaneHeight;
                    const bool lowerBelow = plan[size_t(divider) + 1]->isFreeSpace() && !pinnedDivider(action, divider)
                        && before.paneHeights[divider + 1] - float(dy) < kMinimumPaneHeight;
                    QTest::mouseMove(splitView, point);
                    const QString broken = brokenRule(action, before, divider);
                    QVERIFY2(broken.isEmpty(),
                        qPrintable(QStringLiteral("plan %1, drag %2 of divider %3 by %4 in %5 moves, move %6: %7")
                                       .arg(planIndex)
                                       .arg(drag)
                                       .arg(divider)
                                       .arg(distance)
                                       .arg(moves)
                                       .arg(move)
                                       .arg(broken)));
                    // Such a pane ends at the minimum, no lower and no higher.
                    const State after = stateOf(action);
                    if (upperBelow || lowerBelow) {
                        QCOMPARE(after.paneHeights[upperBelow ? divider : divider + 1], kMinimumPaneHeight);
                        ++freeSpaceSetBack;
                    }
                }
                QTest::mouseRelease(splitView, Qt::LeftButton, {}, start + QPoint(0, distance));
            }
            const double total = totalOf(sharesOf(action));
            QVERIFY2(std::abs(total - planTotal) <= kPlanRounding,
                qPrintable(QStringLiteral("plan %1: shares add up to %2, were %3")
                               .arg(planIndex)
                               .arg(total, 0, 'g', 9)
                               .arg(planTotal, 0, 'g', 9)));
        }
        // The random plans must reach the cases the rules are about, or the checks prove nothing.
        QVERIFY(freeSpaceSetBack > 0);
        QVERIFY(shrunkInPair > 0);
        QVERIFY(pinned > 0);
        QVERIFY(jumps > 0);
    }
};

QTEST_MAIN(TestDragProperties)
#include "tst_drag_properties.moc"
