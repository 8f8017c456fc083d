#include "layout/LayoutEditor.h"
#include "layout/VKPartitionResizeView.h"
#include "model/FileSystemCode.h"

#include <QTest>

#include <random>

namespace {

// A layout editor's client that shows nothing: the limits need none of it.
class SilentClient : public LayoutEditor::Client {
public:
    void showSelectedPartition(const PartitionRecordRef &) override { }
    void updateUI() override { }
    void lockPartitionChanged(QWidget *) override { }
    QWidget *controlAfterPanes() const override { return nullptr; }
    void dividerMovedByKey(int) override { }
    void dividerDragEnded() override { }
    QString localizedString(const QString &key) const override { return key; }
};

// A split view whose panes have the given heights, over a plan of one record a pane, with the layout
// editor as its delegate. Without a size controller the editor answers for the limits alone.
struct EditedLayout {
    EditedLayout(const QList<float> &heights, const QList<bool> &locked, const QList<bool> &freeSpace)
    {
        editor.setSplitVolumeView(&splitView);
        editor.setCurrentPartitionList(plan);
        editor.attach();
        float total = 0;
        for (qsizetype k = 0; k < heights.size(); ++k) {
            const int32_t code = freeSpace[k] ? FileSystemCode::FreeSpace : FileSystemCode::NativeExtendedJournaled;
            auto record = PartitionRecord::create(10.0f, QStringLiteral("P%1").arg(k), code);
            record->setLocked(locked[k]);
            plan->push_back(record);
            auto *pane = new VKPartitionResizeView(QRectF(0, 0, 200, heights[k]));
            pane->setPartition(record);
            splitView.addSubview(pane);
            total += heights[k];
        }
        splitView.setFrame(QRectF(0, 0, 200, total + float(heights.size() - 1) * splitView.dividerThickness()));
        splitView.adjustSubviews();
    }

    QList<float> paneHeights() const
    {
        QList<float> heights;
        for (const deskframe::View *pane : splitView.subviews())
            heights.append(float(pane->bounds().height()));
        return heights;
    }

    deskframe::SplitView splitView;
    PartitionListRef plan = std::make_shared<PartitionList>();
    SilentClient client;
    LayoutEditor editor{ client };
};

} // namespace

// The limits a divider drag is kept within, asked of the layout editor over a split view of known panes.
class TestDividerConstraints : public QObject {
    Q_OBJECT
private slots:
    void limitsOfADivider_data()
    {
        QTest::addColumn<QList<float>>("heights");
        QTest::addColumn<QList<bool>>("locked");
        QTest::addColumn<QList<bool>>("freeSpace");
        QTest::addColumn<int>("divider");
        QTest::addColumn<float>("proposedMinimum");
        QTest::addColumn<float>("proposedMaximum");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");

        const QList<float> example{ 50, 100, 100 };
        const QList<bool> none{ false, false, false };
        // With d = 9, divider 1 stands at 159; pane 1 begins at 59 and pane 2 ends at 268.
        QTest::newRow("50/100/100: proposals beyond the limits")
            << example << none << none << 1 << 0.0f << 1000.0f << 79.0f << 239.0f;
        QTest::newRow("50/100/100: the split view's own proposals")
            << example << none << none << 1 << 59.0f << 259.0f << 79.0f << 239.0f;
        QTest::newRow("proposals within the limits come back unchanged")
            << example << none << none << 1 << 100.0f << 200.0f << 100.0f << 200.0f;
        QTest::newRow("top divider: limits from the split view's top edge")
            << example << none << none << 0 << 0.0f << 159.0f << 20.0f << 130.0f;
        QTest::newRow("locked partition below: pinned at its present position")
            << example << QList<bool>{ false, false, true } << none << 1 << 0.0f << 1000.0f << 159.0f << 159.0f;
        QTest::newRow("locked partition above: pinned at its present position")
            << example << QList<bool>{ false, true, false } << none << 1 << 0.0f << 1000.0f << 159.0f << 159.0f;
        QTest::newRow("a lock that touches another divider does not pin this one")
            << example << QList<bool>{ true, false, false } << none << 1 << 0.0f << 1000.0f << 79.0f << 239.0f;
        QTest::newRow("two panes of 20 points: no room either way")
            << QList<float>{ 20, 20 } << QList<bool>{ false, false } << QList<bool>{ false, false } << 0 << 0.0f
            << 40.0f << 20.0f << 20.0f;
        QTest::newRow("free space above may shrink to nothing")
            << example << none << QList<bool>{ false, true, false } << 1 << 59.0f << 259.0f << 59.0f << 239.0f;
        QTest::newRow("free space below may shrink to nothing")
            << example << none << QList<bool>{ false, false, true } << 1 << 59.0f << 259.0f << 79.0f << 259.0f;
    }

    void limitsOfADivider()
    {
        QFETCH(QList<float>, heights);
        QFETCH(QList<bool>, locked);
        QFETCH(QList<bool>, freeSpace);
        QFETCH(int, divider);
        QFETCH(float, proposedMinimum);
        QFETCH(float, proposedMaximum);
        QFETCH(float, minimum);
        QFETCH(float, maximum);

        EditedLayout layout(heights, locked, freeSpace);
        QCOMPARE(layout.splitView.dividerThickness(), 9.0f);
        QCOMPARE(layout.paneHeights(), heights);

        QCOMPARE(layout.editor.splitDelegate().splitViewConstrainMinCoordinateOfSubviewAt(
                     &layout.splitView, proposedMinimum, divider),
            minimum);
        QCOMPARE(layout.editor.splitDelegate().splitViewConstrainMaxCoordinateOfSubviewAt(
                     &layout.splitView, proposedMaximum, divider),
            maximum);
        // Asking changes nothing.
        QCOMPARE(layout.paneHeights(), heights);
    }

    // Uneven heights, where float sums in another order round differently: the limits are measured from
    // where the split view put its panes and dividers, to the bit. A locked divider's limits are the very
    // position the split view holds it at, so that dragging it changes no pane by a rounding step.
    void limitsAgreeWithTheSplitViewToTheBit()
    {
        std::mt19937 random(20261224);
        std::uniform_int_distribution<int> paneCount(2, 16);
        std::uniform_real_distribution<float> paneHeight(20.0f, 300.0f);
        constexpr float far = 1.0e6f;
        constexpr float m = PartitionRecord::kMinimumPaneHeight;
        int roundedApart = 0;
        for (int round = 0; round < 100; ++round) {
            QList<float> heights(paneCount(random));
            for (float &height : heights)
                height = paneHeight(random);
            const QList<bool> none(heights.size(), false);
            EditedLayout layout(heights, none, none);
            deskframe::SplitView &splitView = layout.splitView;
            LayoutEditor &editor = layout.editor;
            const float d = splitView.dividerThickness();
            const QList<float> before = layout.paneHeights();
            for (int i = 0; i + 1 < before.size(); ++i) {
                const QString where = QStringLiteral("round %1, divider %2").arg(round).arg(i);
                const float above = float(splitView.subviews()[i]->frame().y());
                const float below = float(splitView.subviews()[i + 1]->frame().y());
                // The heights summed first, then the dividers: the pane's top plus its height may differ.
                const float present = splitView.dividerPosition(i);
                if (above + before[i] != present)
                    ++roundedApart;

                QVERIFY2(
                    editor.splitDelegate().splitViewConstrainMinCoordinateOfSubviewAt(&splitView, -far, i) == above + m,
                    qPrintable(where));
                QVERIFY2(editor.splitDelegate().splitViewConstrainMaxCoordinateOfSubviewAt(&splitView, far, i)
                        == below + before[i + 1] - m - d,
                    qPrintable(where));

                PartitionRecord &lockedRecord = *(*layout.plan)[size_t(i + round % 2)];
                lockedRecord.setLocked(true);
                QVERIFY2(
                    editor.splitDelegate().splitViewConstrainMinCoordinateOfSubviewAt(&splitView, -far, i) == present,
                    qPrintable(where));
                QVERIFY2(
                    editor.splitDelegate().splitViewConstrainMaxCoordinateOfSubviewAt(&splitView, far, i) == present,
                    qPrintable(where));
                splitView.moveDividerBy(i, 40.0f);
                QVERIFY2(layout.paneHeights() == before, qPrintable(where));
                lockedRecord.setLocked(false);
            }
        }
        // Otherwise these heights could not tell the two orders of summing apart.
        QVERIFY(roundedApart > 0);
    }

    // A divider the panes have but the plan does not (no record below it) is no divider of the layout:
    // the split view's own proposals come back.
    void aDividerBeyondThePlanKeepsTheProposals()
    {
        deskframe::SplitView splitView;
        splitView.setIsPaneSplitter(true);
        auto plan = std::make_shared<PartitionList>();
        for (int k = 0; k < 2; ++k) {
            auto record = PartitionRecord::create(50.0f, QStringLiteral("P%1").arg(k), 2);
            auto *pane = new VKPartitionResizeView(QRectF(0, 0, 200, 100));
            pane->setPartition(record);
            splitView.addSubview(pane);
            if (k == 0)
                plan->push_back(record);
        }
        splitView.setFrame(QRectF(0, 0, 200, 209));
        splitView.adjustSubviews();
        SilentClient client;
        LayoutEditor editor(client);
        editor.setSplitVolumeView(&splitView);
        editor.setCurrentPartitionList(plan);
        QCOMPARE(editor.splitDelegate().splitViewConstrainMinCoordinateOfSubviewAt(&splitView, 3.0f, 0), 3.0f);
        QCOMPARE(editor.splitDelegate().splitViewConstrainMaxCoordinateOfSubviewAt(&splitView, 4.0f, 0), 4.0f);
    }
};

QTEST_MAIN(TestDividerConstraints)
#include "tst_divider_constraints.moc"
