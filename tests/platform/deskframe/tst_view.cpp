/*
 * Checks that a view keeps its fractional frame while the underlying widget gets whole-pixel
 * geometry, and that changes made through plain QWidget calls flow back into the frame. The later
 * tests cover LiveResizeScope, which marks a widget as live while the scope exists, with nested
 * scopes and with widgets that die before their scope does.
 */
#include "platform/deskframe/LiveResizeScope.h"
#include "platform/deskframe/View.h"

#include <QTest>

#include <limits>
#include <memory>
#include <new>

using deskframe::inLiveResize;
using deskframe::LiveResizeScope;
using deskframe::View;

class TestView : public QObject {
    Q_OBJECT
private slots:
    void frameIsKeptExactly()
    {
        View view;
        const QRectF frame(0.25, 10.4, 300.5, 45.7);
        view.setFrame(frame);
        QCOMPARE(view.frame(), frame);
        QCOMPARE(view.bounds(), QRectF(0, 0, 300.5, 45.7));
    }

    void geometryRoundsEdges_data()
    {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("whole points") << QRectF(0, 20, 100, 30) << QRect(0, 20, 100, 30);
        // Edges are rounded, not the size: 20.4 becomes 20 and 50.7 becomes 51, so the height is
        // 31 although 30.3 alone would give 30.
        QTest::newRow("bottom edge rounds up") << QRectF(0, 20.4, 100, 30.3) << QRect(0, 20, 100, 31);
        QTest::newRow("top edge rounds up") << QRectF(0, 20.6, 100, 30.3) << QRect(0, 21, 100, 30);
        QTest::newRow("negative height is empty") << QRectF(0, 5, 10, -3) << QRect(0, 5, 10, 0);
        QTest::newRow("nan edge is zero")
            << QRectF(0, std::numeric_limits<double>::quiet_NaN(), 10, 10) << QRect(0, 0, 10, 0);
    }

    void geometryRoundsEdges()
    {
        QFETCH(QRectF, frame);
        QFETCH(QRect, geometry);
        View parent;
        auto *view = new View(&parent);
        view->setFrame(frame);
        QCOMPARE(view->geometry(), geometry);
    }

    void neighboursTileWithoutGaps()
    {
        View parent;
        parent.setFrame(QRectF(0, 0, 100, 200));
        QList<View *> views;
        double top = 0.0;
        // The tops are 0, 20.3, 53.75, 54.45 and 74. Both edges of the 0.7 pane round to 54, so it
        // ends with no height and its neighbour still starts at 54.
        for (const double height : { 20.3, 33.45, 0.7, 19.55, 41.0 }) {
            auto *view = new View(&parent);
            view->setFrame(QRectF(0, top, 100, height));
            views.append(view);
            top += height;
        }
        // QRect::bottom is the last row inside, one less than top plus height, hence the 1.
        for (qsizetype k = 1; k < views.size(); ++k)
            QCOMPARE(views[k]->geometry().top(), views[k - 1]->geometry().bottom() + 1);
    }

    void frameFollowsAnOutsideMove()
    {
        View parent;
        auto *view = new View(&parent);
        view->setFrame(QRectF(0.0, 0.25, 50, 20.5));
        view->move(0, -40);
        // Only the position is taken over; the height stays 20.5 though the geometry holds whole
        // pixels.
        QCOMPARE(view->frame(), QRectF(0, -40, 50, 20.5));
    }

    void frameFollowsAnOutsideResize()
    {
        View parent;
        parent.setFrame(QRectF(0, 0, 100, 100));
        auto *view = new View(&parent);
        view->setFrame(QRectF(0, 0, 50, 20.5));
        parent.show();
        // Qt holds back resize events of hidden widgets, so the parent must be on screen before
        // the plain resize.
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        view->resize(80, 33);
        QCOMPARE(view->frame(), QRectF(0, 0, 80, 33));
    }

    void liveResizeScopesNest()
    {
        QWidget widget;
        QVERIFY(!inLiveResize(&widget));
        {
            LiveResizeScope outer(&widget);
            QVERIFY(inLiveResize(&widget));
            {
                LiveResizeScope inner(&widget);
                QVERIFY(inLiveResize(&widget));
            }
            // Ending the inner scope must not clear the mark the outer one still holds.
            QVERIFY(inLiveResize(&widget));
        }
        QVERIFY(!inLiveResize(&widget));
        QVERIFY(!inLiveResize(nullptr));
    }

    void liveResizeScopeOutlivingItsWidget()
    {
        auto *widget = new QWidget;
        auto scope = std::make_unique<LiveResizeScope>(widget);
        delete widget;
        // Ending the scope must not touch the destroyed widget (the sanitizer build catches it).
        scope.reset();
        QWidget fresh;
        QVERIFY(!inLiveResize(&fresh));
    }

    void widgetAtTheAddressOfADestroyedOneIsNotInLiveResize()
    {
        // Widgets are known by address: one made where a marked widget died must not inherit its mark.
        alignas(QWidget) unsigned char storage[sizeof(QWidget)];
        auto *gone = new (storage) QWidget;
        LiveResizeScope scope(gone);
        QVERIFY(inLiveResize(gone));
        gone->~QWidget();
        auto *fresh = new (storage) QWidget;
        QVERIFY(!inLiveResize(fresh));
        // Only the destructor runs, as the storage is a local array. The scope ends after this,
        // when both widgets are gone.
        fresh->~QWidget();
    }
};

QTEST_MAIN(TestView)
#include "tst_view.moc"
