/*
 * Checks how a split view behaves as the document of a scroll view: where it sits, how its frame
 * follows the content area, and when that area counts as being in live resize. Each test builds a
 * fresh Window, which joins a scroll view, a split view with two panes and a delegate that notes
 * the superview's live state at the moment of each callback. The tests then resize the window,
 * grow the document or drag the divider, and read those notes together with the resulting frames.
 */
#include "platform/deskframe/LiveResizeScope.h"
#include "platform/deskframe/ScrollView.h"
#include "platform/deskframe/SplitView.h"
#include "platform/deskframe/SplitViewDelegate.h"

#include <QScrollBar>
#include <QTest>

using deskframe::inLiveResize;
using deskframe::ScrollView;
using deskframe::SplitView;

namespace {

// Notes, for each size change of the split view, whether its superview was in live resize.
class SuperviewWatcher : public deskframe::SplitViewDelegate {
public:
    QList<bool> resizesLive;
    QList<bool> splitViewLive;

    float splitViewConstrainMinCoordinateOfSubviewAt(SplitView *, float proposedMinimum, int) override
    {
        return proposedMinimum;
    }
    float splitViewConstrainMaxCoordinateOfSubviewAt(SplitView *, float proposedMaximum, int) override
    {
        return proposedMaximum;
    }
    void splitViewResizeSubviewsWithOldSize(SplitView *splitView, const QSizeF &) override
    {
        resizesLive.append(inLiveResize(splitView->superview()));
        splitView->adjustSubviews();
    }
    void splitViewDidResizeSubviews(SplitView *splitView) override
    {
        splitViewLive.append(inLiveResize(splitView->superview()));
    }
};

struct Window {
    ScrollView scrollView;
    SplitView *splitView = new SplitView;
    SuperviewWatcher watcher;

    explicit Window(float documentHeight)
    {
        scrollView.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scrollView.resize(300, 300);
        splitView->setIsPaneSplitter(true);
        for (int k = 0; k < 2; ++k) {
            auto *pane = new deskframe::View;
            pane->setFrame(QRectF(0, 0, 10, 100));
            splitView->addSubview(pane);
        }
        scrollView.setDocumentView(splitView);
        splitView->setFrame(QRectF(0, 0, scrollView.contentView()->width(), documentHeight));
        // Set last, so the notes hold nothing from adding the panes or from the first frame.
        splitView->setDelegate(&watcher);
    }
};

} // namespace

class TestScrollView : public QObject {
    Q_OBJECT
private slots:
    void documentSitsInTheContentArea()
    {
        // The half point shows that the frame is kept as set, since a plain widget's geometry
        // holds whole numbers only.
        Window window(250.5f);
        QCOMPARE(window.splitView->superview(), window.scrollView.contentView());
        QCOMPARE(window.scrollView.documentView(), window.splitView);
        // The area must not have resized it to a size hint of its own.
        QCOMPARE(window.splitView->frame().height(), 250.5);
        QCOMPARE(window.scrollView.frame(), QRectF(window.scrollView.geometry()));
    }

    void windowResizeIsLiveOnTheContentArea_data()
    {
        QTest::addColumn<int>("newHeight");
        QTest::newRow("taller") << 420;
        QTest::newRow("shorter") << 220;
    }

    void windowResizeIsLiveOnTheContentArea()
    {
        QFETCH(int, newHeight);
        Window window(250.0f);
        window.scrollView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.scrollView));
        const int contentBefore = window.scrollView.contentView()->height();
        const double documentBefore = window.splitView->frame().height();
        // Showing the window may already have resized the document, so the notes start again from
        // here.
        window.watcher.resizesLive.clear();
        window.watcher.splitViewLive.clear();

        window.scrollView.resize(300, newHeight);

        const int contentChange = window.scrollView.contentView()->height() - contentBefore;
        // The document takes on the change in height, not the height itself: from 250 it moves by
        // as much as the content area grew or shrank.
        QCOMPARE(window.splitView->frame().height(), documentBefore + contentChange);
        QCOMPARE(window.splitView->frame().width(), double(window.scrollView.contentView()->width()));
        QVERIFY(!window.watcher.resizesLive.isEmpty());
        // The first note belongs to the resize under test, and the area must already be live when
        // the delegate hears of it.
        QCOMPARE(window.watcher.resizesLive.first(), true);
        QCOMPARE(window.watcher.splitViewLive.first(), true);
        QVERIFY(!inLiveResize(window.scrollView.contentView()));
        QVERIFY(!window.splitView->inLiveResize());
    }

    void documentFollowsTheContentWidthOutsideLiveResize()
    {
        Window window(250.0f);
        window.scrollView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.scrollView));
        const int fullWidth = window.scrollView.contentView()->width();
        window.watcher.resizesLive.clear();

        // Taller than the content area: a vertical scroll bar appears and narrows it.
        window.splitView->setFrameSize(QSizeF(fullWidth, 600));
        // The scroll bar may appear only once events are processed, so this check and the next one
        // wait.
        QTRY_VERIFY(window.scrollView.verticalScrollBar()->isVisible());
        QTRY_COMPARE(window.splitView->frame().width(), double(window.scrollView.contentView()->width()));
        QVERIFY(window.scrollView.contentView()->width() < fullWidth);
        QCOMPARE(window.splitView->frame().height(), 600.0);
        // One note comes from setFrameSize and at least one more from the document following the
        // narrower area; the last must not be live.
        QVERIFY(window.watcher.resizesLive.size() >= 2);
        QVERIFY(!window.watcher.resizesLive.last());
    }

    void dividerDragIsNotLiveOnTheContentArea()
    {
        // Two panes of 100 and a divider of 9 fill 209 exactly, so the layout pass leaves the
        // heights alone.
        Window window(209.0f);
        window.splitView->adjustSubviews();
        const QPoint grab = window.splitView->dividerRect(0).center().toPoint();
        QTest::mousePress(window.splitView, Qt::LeftButton, {}, grab);
        QTest::mouseMove(window.splitView, grab + QPoint(0, 3));
        QVERIFY(window.splitView->inLiveResize());
        QVERIFY(!inLiveResize(window.scrollView.contentView()));
        QTest::mouseRelease(window.splitView, Qt::LeftButton, {}, grab + QPoint(0, 3));
        // One step of the drag gives one note, and it is false: the split view is live, its
        // superview is not.
        QCOMPARE(window.watcher.splitViewLive, QList<bool>{ false });
    }
};

QTEST_MAIN(TestScrollView)
#include "tst_scroll_view.moc"
