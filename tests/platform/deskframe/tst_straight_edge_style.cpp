/*
 * Checks that StraightEdgeStyle paints frames, tab pages, tool bars and header sections pixel for
 * pixel as Fusion does, and that its long edges start no Qt worker thread. The builder methods
 * pack one style call and its option into a Draw, and drawn() runs that Draw with a given style
 * over a patterned picture. The thread test has to come before the comparisons, because threads
 * that Fusion has started may stay in the count. The data table then feeds single Draws, at a
 * pixel ratio of 1 or 2, to the comparison.
 */
#include "platform/deskframe/StraightEdgeStyle.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

using namespace deskframe;

namespace {

using Draw = std::function<void(const QStyle &, QPainter &)>;

QPalette darkPalette()
{
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::Button, QColor(60, 60, 60));
    palette.setColor(QPalette::WindowText, Qt::white);
    return palette;
}

// Drawn over a pattern of several colours, some translucent, so that what is laid over it shows how it
// was blended. Written straight into the picture: no fill of the test's own starts a worker thread.
QImage drawn(const QStyle &style, const QSize &size, qreal ratio, const Draw &draw)
{
    // The picture is made in device pixels while the painter works in logical ones: 920 by 500 at
    // ratio 2 gives 1840 by 1000 pixels, and a rect at (3, 2) starts at pixel (6, 4).
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The format stores colours multiplied by their alpha, so raw values must be premultiplied
    // before they go into a scan line; 0 is fully transparent.
    const QRgb pattern[] = { qPremultiply(qRgba(0, 139, 139, 255)), qPremultiply(qRgba(255, 255, 0, 255)),
        qPremultiply(qRgba(200, 30, 90, 140)), 0 };
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // In row 0 the indexes run 0, 3, 2, 1, 0, 0: x / 5 breaks the cycle of four, and y / 3
        // moves the pattern on by one every three rows. An edge of twelve pixels thus meets all
        // four colours in either direction.
        for (int x = 0; x < image.width(); ++x)
            line[x] = pattern[(x * 7 + x / 5 + y / 3) % 4];
    }
    QPainter painter(&image);
    draw(style, painter);
    return image;
}

template <typename Option> Option optionFor(const QRect &rect, const QPalette &palette, QStyle::State state)
{
    Option option;
    option.rect = rect;
    option.palette = palette;
    option.state = state;
    return option;
}

// The threads of this process, as the system lists them.
qsizetype threadCount()
{
    // Each thread is a folder of its own. Where /proc does not exist the count is 0 before and
    // after, and the thread test ends as skipped.
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

class TestStraightEdgeStyle : public QObject {
    Q_OBJECT

private:
    StraightEdgeStyle m_style;
    std::unique_ptr<QStyle> m_fusion{ QStyleFactory::create(QStringLiteral("Fusion")) };
    QMainWindow m_window;
    // Members are initialised in the order they are declared, so the window must stay above this
    // pointer. The window owns the tool bar.
    QToolBar *m_toolBar = m_window.addToolBar(QStringLiteral("tools"));

    Draw frame(const QRect &rect, const QPalette &palette) const
    {
        // Rect and palette are captured by copy, because the Draw is kept in a list or a test
        // table and runs after this call has returned.
        return [=](const QStyle &style, QPainter &painter) {
            auto option = optionFor<QStyleOptionFrame>(rect, palette, QStyle::State_Enabled | QStyle::State_Sunken);
            option.frameShape = QFrame::StyledPanel;
            style.drawPrimitive(QStyle::PE_Frame, &option, &painter);
        };
    }

    Draw tabWidgetFrame(const QRect &rect, const QPalette &palette, QTabBar::Shape shape) const
    {
        return [=](const QStyle &style, QPainter &painter) {
            auto option = optionFor<QStyleOptionTabWidgetFrame>(rect, palette, QStyle::State_Enabled);
            option.shape = shape;
            style.drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter);
        };
    }

    Draw toolBar(const QRect &rect, const QPalette &palette, QStyleOptionToolBar::ToolBarPosition line,
        QStyle::State state = QStyle::State_Enabled | QStyle::State_Horizontal) const
    {
        // The capture of this is for m_toolBar, so such a Draw may run only while the test object
        // lives. Passing the tool bar as the widget lets a style look up its parent, a main
        // window.
        return [=, this](const QStyle &style, QPainter &painter) {
            auto option = optionFor<QStyleOptionToolBar>(rect, palette, state);
            option.toolBarArea = Qt::TopToolBarArea;
            option.positionOfLine = line;
            style.drawControl(QStyle::CE_ToolBar, &option, &painter, m_toolBar);
        };
    }

    Draw headerSection(const QRect &rect, const QPalette &palette, QStyleOptionHeader::SectionPosition position,
        QStyle::State state, bool dragTarget = false) const
    {
        return [=](const QStyle &style, QPainter &painter) {
            // Version 2 of the header option is the one with isSectionDragTarget; a plain
            // QStyleOptionHeader could not carry the flag.
            auto option = optionFor<QStyleOptionHeaderV2>(rect, palette, state);
            option.orientation = Qt::Horizontal;
            option.position = position;
            option.isSectionDragTarget = dragTarget;
            style.drawControl(QStyle::CE_HeaderSection, &option, &painter);
        };
    }

private slots:
    // First, while no other test has started Qt's worker threads.
    void longEdgesAreDrawnWithoutWorkerThreads()
    {
        const QPalette dark = darkPalette();
        // The second page's light inner line has sides of 96 rows, one more than a fill that stays whole.
        const QList<Draw> large{ frame(QRect(3, 2, 690, 480), dark),
            tabWidgetFrame(QRect(0, 24, 686, 215), dark, QTabBar::RoundedNorth),
            tabWidgetFrame(QRect(0, 0, 40, 101), dark, QTabBar::RoundedNorth),
            toolBar(QRect(0, 0, 900, 34), dark, QStyleOptionToolBar::OnlyOne),
            headerSection(QRect(0, 0, 460, 25), dark, QStyleOptionHeader::Middle, QStyle::State_Enabled) };
        const QSize size(910, 500);
        const qsizetype before = threadCount();
        for (const Draw &draw : large)
            drawn(m_style, size, 1, draw);
        // The style under test has to draw first: once Fusion has drawn, its pool threads may
        // already be running and further use of them would not change the count.
        QCOMPARE(threadCount(), before);
        for (const Draw &draw : large)
            drawn(*m_fusion, size, 1, draw);
        // Fusion is the control here. If it started no thread either, the equal count above says
        // nothing about m_style, so the test ends as skipped and not as passed.
        if (threadCount() == before)
            QSKIP("this Qt fills long translucent runs on the painting thread itself");
    }

    void drawsThePixelsTheStyleDraws_data()
    {
        QTest::addColumn<Draw>("draw");
        QTest::addColumn<qreal>("ratio");
        const QPalette light = QApplication::style()->standardPalette();
        const QPalette dark = darkPalette();
        const QStyle::State enabled = QStyle::State_Enabled;
        using Tab = QTabBar;
        using Line = QStyleOptionToolBar;
        using Section = QStyleOptionHeader;

        QTest::newRow("frame, list sized") << frame(QRect(3, 2, 199, 331), light) << qreal(1);
        QTest::newRow("frame, dark, tall") << frame(QRect(0, 0, 12, 480), dark) << qreal(1);
        QTest::newRow("frame, smallest drawn here") << frame(QRect(1, 1, 8, 8), dark) << qreal(1);
        QTest::newRow("frame, too small to be drawn here") << frame(QRect(1, 1, 7, 2), dark) << qreal(1);
        QTest::newRow("frame, twice the pixels") << frame(QRect(3, 2, 199, 331), dark) << qreal(2);

        QTest::newRow("tab page, results sized")
            << tabWidgetFrame(QRect(0, 24, 686, 215), light, Tab::RoundedNorth) << qreal(1);
        QTest::newRow("tab page, dark") << tabWidgetFrame(QRect(5, 3, 686, 215), dark, Tab::RoundedNorth) << qreal(1);
        QTest::newRow("tab page, tabs below")
            << tabWidgetFrame(QRect(5, 3, 300, 120), dark, Tab::RoundedSouth) << qreal(1);
        QTest::newRow("tab page, tabs at the side")
            << tabWidgetFrame(QRect(5, 3, 97, 300), dark, Tab::RoundedWest) << qreal(1);
        QTest::newRow("tab page, smallest drawn here")
            << tabWidgetFrame(QRect(2, 2, 8, 8), dark, Tab::RoundedNorth) << qreal(1);
        QTest::newRow("tab page, too small to be drawn here")
            << tabWidgetFrame(QRect(2, 2, 9, 5), dark, Tab::RoundedNorth) << qreal(1);
        QTest::newRow("tab page, twice the pixels")
            << tabWidgetFrame(QRect(0, 24, 300, 215), dark, Tab::RoundedNorth) << qreal(2);

        QTest::newRow("tool bar, window wide") << toolBar(QRect(0, 0, 900, 34), light, Line::OnlyOne) << qreal(1);
        QTest::newRow("tool bar, dark, first of two lines")
            << toolBar(QRect(0, 0, 900, 34), dark, Line::Beginning) << qreal(1);
        QTest::newRow("tool bar, last of two lines") << toolBar(QRect(4, 34, 161, 30), dark, Line::End) << qreal(1);
        // A run of 95 is the longest fill that stays whole, as the 96 rows in the thread test are
        // one more. The pressed header section below is 96 wide and lies just past it.
        QTest::newRow("tool bar, one run long") << toolBar(QRect(0, 0, 95, 34), dark, Line::Middle) << qreal(1);
        // Leaving State_Horizontal out is what makes this bar upright; the default state argument
        // includes it.
        QTest::newRow("tool bar, upright") << toolBar(QRect(0, 0, 34, 400), dark, Line::OnlyOne, enabled) << qreal(1);
        // 450 at ratio 2 covers 900 device pixels, as many as the window wide row has at ratio 1.
        QTest::newRow("tool bar, twice the pixels") << toolBar(QRect(0, 0, 450, 34), dark, Line::OnlyOne) << qreal(2);

        QTest::newRow("header, first of two")
            << headerSection(QRect(0, 0, 220, 25), light, Section::Beginning, enabled) << qreal(1);
        QTest::newRow("header, dark, last")
            << headerSection(QRect(220, 0, 461, 25), dark, Section::End, enabled) << qreal(1);
        QTest::newRow("header, middle, pressed")
            << headerSection(QRect(3, 1, 96, 25), dark, Section::Middle, enabled | QStyle::State_Sunken) << qreal(1);
        QTest::newRow("header, middle, under the pointer") << headerSection(QRect(3, 1, 160, 25), dark, Section::Middle,
            enabled | QStyle::State_MouseOver) << qreal(1);
        QTest::newRow("header, the only section, one run long")
            << headerSection(QRect(0, 0, 95, 25), dark, Section::OnlyOneSection, enabled) << qreal(1);
        QTest::newRow("header, a dragged section's target")
            << headerSection(QRect(0, 0, 300, 25), dark, Section::Beginning, enabled, true) << qreal(1);
        QTest::newRow("header, twice the pixels")
            << headerSection(QRect(0, 0, 220, 25), dark, Section::Beginning, enabled) << qreal(2);
    }

    void drawsThePixelsTheStyleDraws()
    {
        QFETCH(Draw, draw);
        QFETCH(qreal, ratio);
        // The rects end at 900 and 480 at most, so the picture holds each of them whole, with a
        // margin in which stray painting would show up.
        const QSize size(920, 500);
        // Both pictures start from the same pattern and are compared without tolerance, so a blend
        // that is off by one in a single channel fails the row.
        QCOMPARE(drawn(m_style, size, ratio, draw), drawn(*m_fusion, size, ratio, draw));
    }
};

QTEST_MAIN(TestStraightEdgeStyle)
#include "tst_straight_edge_style.moc"
