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
// disk), some small enough to be shown shrunk, some sized in gigabytes.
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
        if (!freeSpace && random.bounded(5) == 0) {
            entry.insert(QStringLiteral("percentSize"), 0.0);
            entry.insert(QStringLiteral("absoluteSize"), 1.0 + random.bounded(30));
        }
        entries.append(entry);
    }
    return withPartitions(entries);
}

// What a step is checked against: the plan as the drag found it.
struct State {
    QList<float> shares;
    QList<double> gigabytes;
    QList<float> paneHeights;
    QList<bool> shrunk;
    bool operator==(const State &) const = default;
};

State stateOf(const DiskLayoutAction &action)
{
    State state;
    const auto &plan = *action.currentPartitionList();
    const QList<deskframe::View *> &panes = action.layoutEditor().splitVolumeView()->subviews();
    for (size_t k = 0; k < plan.size(); ++k) {
        state.shares.append(plan[k]->percentOfTotal());
        state.gigabytes.append(plan[k]->absoluteSize());
        state.paneHeights.append(float(panes.at(qsizetype(k))->bounds().height()));
        state.shrunk.append(plan[k]->partitionViewShrunk());
    }
    return state;
}

bool sameBits(float a, float b)
{
    return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
}

// The share a partition takes of the editor's nominal disk of 100 GB: gigabytes count as their share.
double nominal(const State &state, qsizetype k)
{
    return state.gigabytes[k] > 0.0 ? state.gigabytes[k] : double(state.shares[k]);
}

// The first rule a step broke, described; empty when it kept them all. `start` is the plan when the drag
// began, `distance` how far the pointer is from where it began.
QString brokenRule(const DiskLayoutAction &action, const State &start, int divider, float distance)
{
    const State after = stateOf(action);
    const auto &plan = *action.currentPartitionList();
    const auto upper = qsizetype(divider);
    const auto lower = upper + 1;
    for (qsizetype k = 0; k < qsizetype(plan.size()); ++k) {
        const QString where = QStringLiteral("partition %1: ").arg(k);
        if (plan[size_t(k)]->currentViewHeight() != after.paneHeights[k])
            return where
                + QStringLiteral("record %1 points, pane %2")
                      .arg(plan[size_t(k)]->currentViewHeight())
                      .arg(after.paneHeights[k]);
        if (after.paneHeights[k] < kMinimumPaneHeight)
            return where + QStringLiteral("pane %1 points high").arg(after.paneHeights[k]);
        // A size in gigabytes is given no share, a share no size.
        if (!sameBits(after.shares[k], start.shares[k]) && start.gigabytes[k] > 0.0)
            return where + QStringLiteral("sized in gigabytes, given a share of %1").arg(after.shares[k]);
        if ((after.gigabytes[k] > 0.0) != (start.gigabytes[k] > 0.0))
            return where + QStringLiteral("size %1 GB became %2").arg(start.gigabytes[k]).arg(after.gigabytes[k]);
        if (k == upper || k == lower)
            continue;
        if (!sameBits(after.shares[k], start.shares[k]) || after.gigabytes[k] != start.gigabytes[k])
            return where
                + QStringLiteral("share %1 became %2 away from the divider").arg(start.shares[k]).arg(after.shares[k]);
        if (after.paneHeights[k] != start.paneHeights[k])
            return where
                + QStringLiteral("pane moved away from the divider: %1 to %2")
                      .arg(start.paneHeights[k], 0, 'g', 9)
                      .arg(after.paneHeights[k], 0, 'g', 9);
    }
    const float heightsBefore = start.paneHeights[upper] + start.paneHeights[lower];
    const float heightsAfter = after.paneHeights[upper] + after.paneHeights[lower];
    if (std::abs(heightsAfter - heightsBefore) > kStepRounding * heightsBefore)
        return QStringLiteral("the pair's panes went from %1 to %2 points").arg(heightsBefore).arg(heightsAfter);
    if (plan[size_t(upper)]->locked() || plan[size_t(lower)]->locked()) {
        if (!(after == start))
            return QStringLiteral("a divider beside a locked partition moved");
        return QString();
    }
    // Back where it began, the pair is as it was, bit for bit.
    if (distance == 0.0f && !(after == start)) {
        QString what;
        for (qsizetype k = 0; k < after.shares.size(); ++k)
            what += QStringLiteral(" [%1: %2/%3 %4/%5 GB %6/%7 pt %8/%9]")
                        .arg(k)
                        .arg(start.shares[k], 0, 'g', 9)
                        .arg(after.shares[k], 0, 'g', 9)
                        .arg(start.gigabytes[k], 0, 'g', 17)
                        .arg(after.gigabytes[k], 0, 'g', 17)
                        .arg(start.paneHeights[k], 0, 'g', 9)
                        .arg(after.paneHeights[k], 0, 'g', 9)
                        .arg(start.shrunk[k])
                        .arg(after.shrunk[k]);
        return QStringLiteral("back at its start, the plan is not as it was:") + what;
    }
    const double totalBefore = nominal(start, upper) + nominal(start, lower);
    const double totalAfter = nominal(after, upper) + nominal(after, lower);
    if (std::abs(totalAfter - totalBefore) > kStepRounding * std::abs(totalBefore) + 1e-12)
        return QStringLiteral("the pair's share went from %1 to %2")
            .arg(totalBefore, 0, 'g', 9)
            .arg(totalAfter, 0, 'g', 9);
    // At most the share that the pointer's distance stands for at the pair's rate when the drag began.
    const double moved = std::abs(nominal(after, upper) - nominal(start, upper));
    const double most = std::abs(double(distance)) * totalBefore / double(heightsBefore);
    if (moved > most + kStepRounding * std::abs(totalBefore) + 1e-12)
        return QStringLiteral("%1 of share moved for %2 points, which stand for %3")
            .arg(moved, 0, 'g', 9)
            .arg(distance)
            .arg(most, 0, 'g', 9);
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

// The plan's shares of the nominal disk, gigabytes counted as their share.
double totalOf(const State &state)
{
    double total = 0;
    for (qsizetype k = 0; k < state.shares.size(); ++k)
        total += nominal(state, k);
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
        int gigabytesInPair = 0;
        int returning = 0;
        for (int planIndex = 0; planIndex < kPlansPerSeed; ++planIndex) {
            auto opened = openAction(randomPlan(random));
            QVERIFY(opened);
            DiskLayoutAction &action = *opened->action;
            deskframe::SplitView *splitView = action.layoutEditor().splitVolumeView();
            resizeView(*opened, viewHeight);
            const double planTotal = totalOf(stateOf(action));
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
                const State atStart = stateOf(action);
                shrunkInPair += atStart.shrunk[divider] || atStart.shrunk[divider + 1] ? 1 : 0;
                gigabytesInPair += atStart.gigabytes[divider] > 0.0 || atStart.gigabytes[divider + 1] > 0.0 ? 1 : 0;
                // Now and then the pointer goes back where it began before the button is let go.
                const bool returns = random.bounded(3) == 0;
                returning += returns ? 1 : 0;
                QTest::mousePress(splitView, Qt::LeftButton, {}, start);
                QPoint point = start;
                for (int move = 1; move <= moves + (returns ? 1 : 0); ++move) {
                    const State before = stateOf(action);
                    const QPoint previous = point;
                    point = start + QPoint(0, move > moves ? 0 : int(std::lround(double(distance) * move / moves)));
                    const int dy = point.y() - previous.y();
                    // Where free space beside the divider is asked to go below the minimum.
                    const bool upperBelow = plan[size_t(divider)]->isFreeSpace() && !pinnedDivider(action, divider)
                        && before.paneHeights[divider] + float(dy) < kMinimumPaneHeight;
                    const bool lowerBelow = plan[size_t(divider) + 1]->isFreeSpace() && !pinnedDivider(action, divider)
                        && before.paneHeights[divider + 1] - float(dy) < kMinimumPaneHeight;
                    QTest::mouseMove(splitView, point);
                    const QString broken = brokenRule(action, atStart, divider, float(point.y() - start.y()));
                    QVERIFY2(broken.isEmpty(),
                        qPrintable(QStringLiteral("plan %1, drag %2 of divider %3 by %4 in %5 moves, move %6: %7")
                                       .arg(planIndex)
                                       .arg(drag)
                                       .arg(divider)
                                       .arg(distance)
                                       .arg(moves)
                                       .arg(move)
                                       .arg(broken)));
                    // Such a pane ends at the minimum where its share reaches that far, no lower; with
                    // no share left to give it stays where its share leaves it.
                    const State after = stateOf(action);
                    if (upperBelow || lowerBelow) {
                        QVERIFY(after.paneHeights[upperBelow ? divider : divider + 1] >= kMinimumPaneHeight);
                        ++freeSpaceSetBack;
                    }
                }
                QTest::mouseRelease(splitView, Qt::LeftButton, {}, point);
                if (returns)
                    QVERIFY2(stateOf(action) == atStart,
                        qPrintable(QStringLiteral("plan %1, drag %2: back at its start, not as it was")
                                       .arg(planIndex)
                                       .arg(drag)));
            }
            const double total = totalOf(stateOf(action));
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
        QVERIFY(gigabytesInPair > 0);
        QVERIFY(returning > 0);
    }

    // Alt+Down and Alt+Up, one point or ten (Shift) at a time, in the pane above a divider: after every
    // press the rules hold, measured from the first press, and presses that add up to nothing give the
    // plan back bit for bit.
    void keyPressesThatEndWhereTheyBeganGiveThePlanBack()
    {
        QRandomGenerator random(7);
        int moved = 0;
        for (int planIndex = 0; planIndex < 3 * kPlansPerSeed; ++planIndex) {
            auto opened = openAction(randomPlan(random));
            QVERIFY(opened);
            DiskLayoutAction &action = *opened->action;
            deskframe::SplitView *splitView = action.layoutEditor().splitVolumeView();
            const int divider = random.bounded(int(splitView->subviews().size()) - 1);
            auto *pane = qobject_cast<VKPartitionResizeView *>(splitView->subviews().at(divider));
            QVERIFY(pane);
            QTest::mouseClick(pane, Qt::LeftButton, {}, pane->rect().center());
            const State atStart = stateOf(action);
            QList<int> presses;
            for (int press = random.bounded(1, 8); press > 0; --press)
                presses.append(random.bounded(2) ? (random.bounded(2) ? 10 : 1) : (random.bounded(2) ? -10 : -1));
            // And back: the same presses the other way, in the other order.
            for (qsizetype k = presses.size() / 2; k-- > 0;)
                presses.append(-presses[k]);
            int distance = 0;
            for (qsizetype k = 0; k < presses.size(); ++k) {
                const int step = presses[k];
                const Qt::KeyboardModifiers modifiers
                    = std::abs(step) == 10 ? Qt::AltModifier | Qt::ShiftModifier : Qt::AltModifier;
                QTest::keyClick(pane, step > 0 ? Qt::Key_Down : Qt::Key_Up, modifiers);
                distance += step;
                const QString broken = brokenRule(action, atStart, divider, float(distance));
                QVERIFY2(broken.isEmpty(),
                    qPrintable(QStringLiteral("plan %1, divider %2, press %3: %4")
                                   .arg(planIndex)
                                   .arg(divider)
                                   .arg(k)
                                   .arg(broken)));
                moved += stateOf(action) == atStart ? 0 : 1;
            }
            if (distance != 0) {
                const int back = distance;
                for (int k = 0; k < std::abs(back); ++k)
                    QTest::keyClick(pane, back > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
            }
            QVERIFY2(stateOf(action) == atStart, qPrintable(QStringLiteral("plan %1: not given back").arg(planIndex)));
        }
        QVERIFY(moved > 0);
    }
};

QTEST_MAIN(TestDragProperties)
#include "tst_drag_properties.moc"
