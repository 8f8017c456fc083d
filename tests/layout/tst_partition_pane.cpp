/*
 * Checks a partition pane by drawing it off screen and comparing pixels with a reference picture,
 * and by sending it mouse, key and tooltip events. Each test starts from a pane and record built
 * by init(), and makePane() replaces both when a test needs another size, name or file system.
 * Record and pane are shared state: tests change the record directly, then grab the pane or ask it
 * for its texts. What the pane reports goes to FakeParent, whose list of calls shows both what was
 * asked and in which order. Drawing helpers take the background from the pane's own picture, so
 * one helper serves selected, unselected and dark panes.
 */
#include "LocaleForTest.h"
#include "ShownToolTip.h"
#include "layout/PaneColors.h"
#include "layout/VKPartitionResizeView.h"
#include "platform/deskframe/SplitView.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Records what a pane asks of its action; selecting and locking act on the record as the action does.
class FakeParent : public VKPartitionViewParent {
public:
    // The call is logged even for a null record, so a test sees the request whether or not there
    // was something to select.
    void partitionSelected(const PartitionRecordRef &partition) override
    {
        calls.append(QStringLiteral("select"));
        if (partition)
            partition->setSelected(true);
    }
    // The pane is recovered from the sender by a cast, so a sender of another type is logged but
    // toggles nothing. A pane that sends this must already have its record.
    void lockPartitionChanged(QWidget *sender) override
    {
        calls.append(QStringLiteral("lock"));
        if (auto *pane = qobject_cast<VKPartitionResizeView *>(sender))
            pane->partition()->setLocked(!pane->partition()->locked());
    }
    // Returns whatever widget the test put in next, which is null unless a test sets it.
    QWidget *tabKeyHit() override
    {
        calls.append(QStringLiteral("tab"));
        return next;
    }
    void paneKeyMovedSelection(const VKPartitionResizeView &, PaneStep step) override
    {
        // A step without an entry here would be logged as an empty string, as QHash::value() gives
        // a default for a key it lacks.
        static const QHash<PaneStep, QString> names{ { PaneStep::Previous, "previous" }, { PaneStep::Next, "next" },
            { PaneStep::First, "first" }, { PaneStep::Last, "last" } };
        calls.append(names.value(step));
    }
    void paneKeyMovedDivider(const VKPartitionResizeView &, float distance) override
    {
        // arg() writes whole floats without decimals, so a distance of 1.0 is logged as "divider
        // 1" and -10.0 as "divider -10".
        calls.append(QStringLiteral("divider %1").arg(distance));
    }
    QString dividerRefusalFor(const VKPartitionResizeView &) const override { return QString(); }
    QString localizedString(const QString &key) const override
    {
        // The expected texts in the tests are put together from these entries. Changing a format
        // here, such as the spaces around the dot in sizeWithMinimumFormat, changes what the size
        // line and the accessible names must read.
        static const QHash<QString, QString> table{ { "freeSpace", "Free Space" },
            { "freeSpace*", "Free Space (shrunk)" }, { "nativeFSExtendedJournaled", "Extended (Journaled)" },
            { "locked", "locked" }, { "percentFormat", "%1 %" }, { "gigabytesFormat", "%1 GB" },
            { "minimumSizeFormat", "min %1" }, { "maximumSizeFormat", "max %1" },
            { "sizeWithMinimumFormat", "%1 · %2" }, { "shrunkPaneExplanation", "Too small to draw" },
            { "paneShrunk", "shown shrunk" }, { "dividerRefusalFormat", "Its divider cannot move: %1" },
            { "shareOnDiskFormat", "%1 of %2" } };
        // A key without an entry comes back as itself, so a text the table lacks shows up in a
        // failed comparison by its key.
        return table.value(key, key);
    }
    double maxPartitionSize() const override { return nominalDisk; }

    // In order of arrival, because several tests depend on the selection coming before the lock or
    // the Tab key.
    QStringList calls;
    // Not owned: the widget belongs to the window of the test that sets it.
    QWidget *next = nullptr;
    // No nominal disk: the panes say their shares alone.
    double nominalDisk = 0.0;
};

// The text is inset by 18 on both sides, which leaves a default pane 164 points for its name.
constexpr qreal kWidth = 200;
// Tall enough for a size line under the name; sizeLineFollowsTheRecordWhenThePaneIsRedrawn()
// relies on that.
constexpr qreal kHeight = 60;

// grab() renders the widget without a window on screen and repaints it on each call, so changes to
// the record show up without an explicit update. The conversion gives the picture the same format
// as the reference images, which image equality needs.
QImage picture(VKPartitionResizeView &pane)
{
    return pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A spot of the pane's background: clear of the centred name, the padlock and the bezel's edge.
QColor backgroundOf(const QImage &image)
{
    // On a default pane this is the pixel at (190, 10). It holds just while the pane is wide
    // enough for its right end to be clear of the name.
    return image.pixelColor(image.width() - 10, 10);
}

// copy() fills whatever lies outside an image with zero pixels. Where a region sticks out of two
// images of equal size, that part therefore compares equal and decides nothing.
bool sameRegion(const QImage &a, const QImage &b, const QRect &region)
{
    return a.copy(region) == b.copy(region);
}

// Where an ordinary pane of that size draws its (unlocked) padlock: 2 points in from the bottom left.
QRectF padlockCorner(const VKPartitionResizeView &pane)
{
    // Worked out from the image instead of from padlockRect(), since free space has an empty
    // padlock rectangle and still needs the place to be tested.
    const QSizeF size = VKPartitionResizeView::getImageByName(QStringLiteral("unlock")).deviceIndependentSize();
    return QRectF(QPointF(2, pane.bounds().height() - 2 - size.height()), size);
}

// Gives the distinct colours, not how often they occur; a region wholly outside the image gives an
// empty set.
QSet<QRgb> coloursIn(const QImage &image, const QRect &region)
{
    QSet<QRgb> colours;
    // Clipped first because pixel() must not be asked for a position outside the image.
    const QRect inside = region.intersected(image.rect());
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// Tells a fill from the thinner lines drawn over it. Equal counts are settled by the hash's order,
// so the region should have a clear majority.
QColor mostCommonColour(const QImage &image, const QRect &region)
{
    QHash<QRgb, int> counts;
    const QRect inside = region.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    // Starts below zero so that the first colour counted replaces it. With an empty region nothing
    // does, and the result is black.
    int highest = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > highest) {
            highest = it.value();
            most = it.key();
        }
    }
    return QColor::fromRgb(most);
}

// A dark palette as dark desktop themes have it: light text on a dark base.
QPalette darkPalette()
{
    // The constructor derives the remaining roles from this colour. The setColor() calls name no
    // colour group, so they hold for active, inactive and disabled widgets alike.
    QPalette palette(QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    return palette;
}

// Names a place on the padlock's rectangle in the data tables, which are filled without knowing
// the rectangle's numbers.
enum Anchor { Low, Middle, High };

// Turns an anchor into a coordinate between two edges: with edges at 2 and 18, Low gives 2, Middle
// 10 and High 18.
qreal along(Anchor anchor, qreal low, qreal high)
{
    switch (anchor) {
    case Low:
        return low;
    case Middle:
        return (low + high) / 2;
    case High:
        return high;
    }
    // Reached just by a value outside the enumeration; it gives the function a result on that path
    // too.
    return low;
}

} // namespace

// Lets an Anchor be stored as a test column and fetched again. The macro specialises a global
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Anchor)

class TestPartitionPane : public QObject {
    Q_OBJECT
private:
    // Shared with the pane. After makePane() this is a new record, and settings made on the one
    // before are gone.
    PartitionRecordRef record;
    // Declared before the pane because members are destroyed in reverse order: the pane holds this
    // object's address and so goes first.
    FakeParent parent;
    // Owned here and replaced by makePane(); a pointer or rectangle taken from the earlier pane
    // does not describe the new one.
    std::unique_ptr<VKPartitionResizeView> pane;

    // Sets of sizes, locks, selection and palette must follow this call, not come before it, as
    // both the record and the pane are new.
    void makePane(int32_t fileSystem, const QString &name, qreal width = kWidth, qreal height = kHeight)
    {
        // The share of 50 is where the "50 %" in the expected size lines and accessible names
        // comes from.
        record = PartitionRecord::create(50.0f, name, fileSystem);
        pane = std::make_unique<VKPartitionResizeView>(QRectF(0, 0, width, height));
        pane->setParent(&parent);
        pane->setPartition(record);
    }

    // The record's shrunk mark, and the pane given its record again, as the layout's owner does.
    void showShrunk(bool shrunk)
    {
        // The mark is set before the record is handed over, so that the pane finds it there when
        // it takes the record.
        record->setPartitionViewShrunk(shrunk);
        pane->setPartition(record);
    }

    // Whether the pane's text rectangle shows exactly this text, centred in the pane's font on its background.
    bool textIsDrawnAs(const QString &text)
    {
        // Builds a reference of the same size with only the background and the text, then compares
        // just the text rectangle. Band, padlock and bezel lie outside that comparison and need no
        // drawing here.
        const QImage image = picture(*pane);
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(backgroundOf(image));
        QPainter painter(&expected);
        painter.setFont(VKPartitionResizeView::textFont());
        // The pen comes from the pane's palette, so the check also holds for a dark palette with
        // white text.
        painter.setPen(pane->palette().color(QPalette::Text));
        painter.drawText(pane->textRect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.end();
        // toAlignedRect() grows a fractional rectangle to whole pixels, so partly covered rows and
        // columns are compared too.
        return sameRegion(image, expected, pane->textRect().toAlignedRect());
    }

    // Whether the size line's rectangle shows exactly this text, centred in the size font on the pane's
    // background; false when the pane has no size line.
    bool sizeLineIsDrawnAs(const QString &text)
    {
        const std::optional<QRectF> rect = pane->sizeTextRect();
        if (!rect)
            return false;
        const QImage image = picture(*pane);
        QImage expected(image.size(), QImage::Format_RGB32);
        // The fill is read from the picture instead of assumed white, which lets dark panes use
        // this check as well.
        expected.fill(backgroundOf(image));
        QPainter painter(&expected);
        painter.setFont(VKPartitionResizeView::sizeFont());
        painter.setPen(pane->palette().color(QPalette::Text));
        painter.drawText(*rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.end();
        return sameRegion(image, expected, rect->toAlignedRect());
    }

    // Whether the pane shows the text as one laid-out line drawn straight onto its background, centred
    // in the text rectangle, including ink that reaches below the rectangle.
    bool lineIsDrawnAs(const QString &text)
    {
        // Lays the text out by hand and compares four rows above and below the text rectangle too.
        // This finds cut descenders, which textIsDrawnAs() cannot see because it stops at the
        // rectangle's edge.
        const QImage image = picture(*pane);
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(backgroundOf(image));
        QTextLayout layout(text, VKPartitionResizeView::textFont());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Practically unbounded, so the text does not wrap and its advance is the natural width
        // used for centring.
        line.setLineWidth(QWIDGETSIZE_MAX);
        layout.endLayout();
        const QRectF rect = pane->textRect();
        const qreal lineHeight = line.ascent() + line.descent() + line.leading();
        QPainter painter(&expected);
        // Black rather than the palette's colour, so this helper suits panes with black text, not
        // those with the dark palette.
        painter.setPen(Qt::black);
        // Half of the spare room goes on either side: a 164-wide rectangle starting at 18 with a
        // 60-wide text puts the text at 18 + 52 = 70. The result is not rounded, so fractional
        // pane sizes draw off the pixel grid here as well.
        line.draw(&painter,
            QPointF(
                rect.x() + (rect.width() - line.horizontalAdvance()) / 2, rect.y() + (rect.height() - lineHeight) / 2));
        painter.end();
        // Inside the bezel, whose edges the reference does not draw.
        const QRect inside = image.rect().adjusted(1, 1, -1, -1);
        // In a low pane the four extra rows could reach the bezel's edges or leave the image,
        // hence the intersection.
        return sameRegion(image, expected, rect.toAlignedRect().adjusted(0, -4, 0, 4).intersected(inside));
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the calls or the record of another.
    void init()
    {
        // Assigning a fresh value empties the call list and resets next and nominalDisk. The
        // object keeps its address, which the earlier pane still holds until makePane() replaces
        // it.
        parent = FakeParent();
        makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("Data"));
    }

    // The distance from the bottom is the whole part of the height halved, minus the whole part of
    // the text height halved, both as integer divisions. For 45.7 and 14.3 that is 22 - 7 = 15;
    // for 21 and 15 it is 10 - 7 = 3. The width loses 18 on each side and stops at zero: 30 - 36
    // gives 0, not -6.
    void textRectSitsOnWholePointsFromTheBottom_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<float>("textHeight");
        QTest::addColumn<qreal>("fromBottom");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");

        QTest::newRow("45.7 high with a 14.3 text: 45/2 - 14/2") << QSizeF(200, 45.7) << 14.3f << 15.0 << 164.0 << 14.0;
        QTest::newRow("even heights") << QSizeF(100, 40) << 14.0f << 13.0 << 64.0 << 14.0;
        QTest::newRow("odd halves truncate toward zero") << QSizeF(100, 21) << 15.0f << 3.0 << 64.0 << 15.0;
        QTest::newRow("text taller than the pane goes below its bottom")
            << QSizeF(100, 20) << 30.0f << -5.0 << 64.0 << 30.0;
        QTest::newRow("width is not truncated") << QSizeF(100.5, 40) << 14.0f << 13.0 << 64.5 << 14.0;
        QTest::newRow("narrower than both insets: no width") << QSizeF(30, 40) << 14.0f << 13.0 << 0.0 << 14.0;
    }

    void textRectSitsOnWholePointsFromTheBottom()
    {
        QFETCH(QSizeF, size);
        QFETCH(float, textHeight);
        QFETCH(qreal, fromBottom);
        QFETCH(qreal, width);
        QFETCH(qreal, height);

        const QRectF rect = VKPartitionResizeView::textRectForSize(size, textHeight);
        QCOMPARE(rect.x(), 18.0);
        // The rectangle counts from the top, so its distance from the bottom is taken from the
        // height: in the 45.7 row its bottom edge is at 30.7, which leaves 15.
        QCOMPARE(size.height() - rect.bottom(), fromBottom);
        QCOMPARE(rect.width(), width);
        QCOMPARE(rect.height(), height);
    }

    // These inputs cannot simply be cut to whole numbers. A NaN, an infinity or 1e30 has no int
    // value, and converting one is undefined in C++, so the sizes have to be bounded before that
    // step.
    void textRectOfUnboundedSizesIsWidgetGeometry_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<float>("textHeight");

        const qreal nan = std::nan("");
        const qreal infinity = HUGE_VAL;
        QTest::newRow("NaN height") << QSizeF(100, nan) << 14.0f;
        QTest::newRow("NaN width") << QSizeF(nan, 40) << 14.0f;
        QTest::newRow("infinite height") << QSizeF(100, infinity) << 14.0f;
        QTest::newRow("infinite width") << QSizeF(infinity, 40) << 14.0f;
        QTest::newRow("huge height") << QSizeF(100, 1e30) << 14.0f;
        QTest::newRow("negative height") << QSizeF(100, -5) << 14.0f;
        QTest::newRow("NaN text height") << QSizeF(100, 40) << std::nanf("");
    }

    void textRectOfUnboundedSizesIsWidgetGeometry()
    {
        QFETCH(QSizeF, size);
        QFETCH(float, textHeight);

        const QRectF rect = VKPartitionResizeView::textRectForSize(size, textHeight);
        // Finiteness comes first because it names the real demand: the rectangle must be usable as
        // a widget's geometry, from zero up to Qt's largest widget size.
        QVERIFY(std::isfinite(rect.width()) && rect.width() >= 0 && rect.width() <= QWIDGETSIZE_MAX);
        QVERIFY(std::isfinite(rect.height()) && rect.height() >= 0 && rect.height() <= QWIDGETSIZE_MAX);
        QVERIFY(std::isfinite(rect.x()));
    }

    // Ties the instance's rectangle to the font in use instead of a fixed number, since the font's
    // height differs between machines.
    void paneTextRectUsesTheFontsHeight()
    {
        const QRectF rect = pane->textRect();
        // The cast drops the fraction, as the static calculation does with its text height.
        const int textHeight = static_cast<int>(QFontMetricsF(VKPartitionResizeView::textFont()).height());
        QCOMPARE(rect.height(), qreal(textHeight));
        // With a text 14 high this is 30 - 7 = 23 points between the rectangle and the pane's
        // bottom.
        QCOMPARE(kHeight - rect.bottom(), qreal(int(kHeight) / 2 - textHeight / 2));
    }

    void textFontIsElevenPoints()
    {
        QCOMPARE(VKPartitionResizeView::textFont().pointSizeF(), 11.0);
        // QFontInfo describes the font that was actually matched, so this shows that the request
        // resolved to a real family.
        QVERIFY(!QFontInfo(VKPartitionResizeView::textFont()).family().isEmpty());
    }

    void padlockImagesAreCachedAndSizeTheHitRect()
    {
        // Copies of one QImage share a cache key, while the same file loaded again gets a new one.
        // Comparing keys below therefore shows that a second request returns the stored image and
        // does not load another.
        const QImage lock = VKPartitionResizeView::getImageByName(QStringLiteral("lock"));
        const QImage unlock = VKPartitionResizeView::getImageByName(QStringLiteral("unlock"));
        QVERIFY(!lock.isNull());
        QVERIFY(!unlock.isNull());
        QVERIFY(lock != unlock);
        // A name without a padlock gives a null image and not one of the two padlocks.
        QVERIFY(VKPartitionResizeView::getImageByName(QStringLiteral("key")).isNull());
        // The same image every time: drawing and hit test cannot disagree.
        QCOMPARE(VKPartitionResizeView::getImageByName(QStringLiteral("lock")).cacheKey(), lock.cacheKey());
        // The pane from init() is unlocked, so its rectangle has the size of the open padlock.
        QCOMPARE(pane->padlockRect().size(), unlock.deviceIndependentSize());
        // Fits a pane of the minimum height with its 2-point inset.
        QVERIFY(lock.deviceIndependentSize().height() + 2 <= PartitionRecord::kMinimumPaneHeight);
    }

    // Compiled in when the project is built, the padlocks are what reading their files gives.
    void bundledPadlocksAreTheirImageFiles_data()
    {
        // The theme column holds the icon name that may take the place of the bundled image.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("theme");
        QTest::newRow("lock") << QStringLiteral("lock") << QStringLiteral("changes-prevent");
        QTest::newRow("unlock") << QStringLiteral("unlock") << QStringLiteral("changes-allow");
    }

    void bundledPadlocksAreTheirImageFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, theme);
        // Where the desktop theme supplies the icon, the bundled file is not what must be shown,
        // and a pixel comparison would fail for no good reason.
        if (QIcon::hasThemeIcon(theme))
            QSKIP("the icon theme has its own padlocks");
        // The macro is a string literal set by the build and is joined to the path at compile
        // time; the file itself is read from the source tree when the test runs.
        const QImage file(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/src/action/bundle/images/%1.png").arg(name));
        const QImage padlock = VKPartitionResizeView::getImageByName(name);
        QVERIFY(!file.isNull());
        // Image equality looks at the pixels and not at resolution or device pixel ratio, so these
        // are compared on their own. They matter because the padlock's size in points depends on
        // the ratio.
        QCOMPARE(padlock.format(), file.format());
        QCOMPARE(padlock.dotsPerMeterX(), file.dotsPerMeterX());
        QCOMPARE(padlock.dotsPerMeterY(), file.dotsPerMeterY());
        QCOMPARE(padlock.devicePixelRatio(), file.devicePixelRatio());
        QCOMPARE(padlock, file);
    }

    void padlockRectIsTwoPointsInFromTheBottomLeft()
    {
        const QRectF rect = pane->padlockRect();
        QCOMPARE(rect.left(), 2.0);
        // Measured from the bottom, so the padlock keeps its place at the lower edge whatever the
        // pane's height.
        QCOMPARE(kHeight - rect.bottom(), 2.0);
    }

    // The host selects a pane by a click that must not toggle the lock as well.
    void pointClearOfPadlockMissesThePadlock_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::newRow("wide pane: its middle") << kWidth << kHeight;
        QTest::newRow("narrow low pane: middle on the padlock") << qreal(24) << qreal(20);
    }

    void pointClearOfPadlockMissesThePadlock()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        makePane(2, QStringLiteral("Data"), width, height);
        const QPointF point = pane->pointClearOfPadlock();
        QVERIFY(!pane->padlockContains(point));
        QVERIFY(QRectF(pane->rect()).contains(point));
        // The point may move sideways to get clear of the padlock but stays at half the pane's
        // height.
        QCOMPARE(point.y(), height / 2);
    }

    // The padlock's rectangle is half open: the left and bottom edges belong to it, the right and
    // top edges do not. The rows test each edge itself and a point one pixel to its other side,
    // where an inclusive and an exclusive comparison differ.
    void clickSelectsFirstThenHitTestsThePadlock_data()
    {
        QTest::addColumn<Anchor>("x");
        QTest::addColumn<Anchor>("y");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("onPadlock");

        // y anchors are top-down: High is the padlock's bottom edge.
        QTest::newRow("centre") << Middle << Middle << QPointF() << true;
        QTest::newRow("left edge is inside") << Low << Middle << QPointF() << true;
        QTest::newRow("bottom edge is inside") << Middle << High << QPointF() << true;
        QTest::newRow("bottom-left corner is inside") << Low << High << QPointF() << true;
        QTest::newRow("right edge is outside") << High << Middle << QPointF() << false;
        QTest::newRow("top edge is outside") << Middle << Low << QPointF() << false;
        QTest::newRow("just inside the top edge") << Middle << Low << QPointF(0, 1) << true;
        QTest::newRow("just inside the right edge") << High << Middle << QPointF(-1, 0) << true;
        QTest::newRow("left of the padlock") << Low << Middle << QPointF(-1, 0) << false;
        QTest::newRow("below the padlock") << Middle << High << QPointF(0, 1) << false;
        // From the padlock's top right corner this goes 100 points right and 30 up, well away from
        // it but still inside the default pane.
        QTest::newRow("elsewhere in the pane") << High << Low << QPointF(100, -30) << false;
    }

    void clickSelectsFirstThenHitTestsThePadlock()
    {
        QFETCH(Anchor, x);
        QFETCH(Anchor, y);
        QFETCH(QPointF, offset);
        QFETCH(bool, onPadlock);

        const QRectF lock = pane->padlockRect();
        const QPointF point
            = QPointF(along(x, lock.left(), lock.right()), along(y, lock.top(), lock.bottom())) + offset;
        // Mouse positions are whole pixels, so the anchor is rounded before it is sent.
        QTest::mouseClick(pane.get(), Qt::LeftButton, {}, point.toPoint());

        const QStringList expected = onPadlock ? QStringList{ "select", "lock" } : QStringList{ "select" };
        // The order counts: the pane reports the selection first and the lock after it, so a click
        // on the padlock does both.
        QCOMPARE(parent.calls, expected);
        QCOMPARE(record->locked(), onPadlock);
        QVERIFY(record->selected());
    }

    void freeSpacePaneHasNoPadlockToHit()
    {
        makePane(FileSystemCode::FreeSpace, QString());
        QVERIFY(pane->padlockRect().isEmpty());
        // Where an ordinary pane's padlock sits, a click only selects.
        const QRectF corner = padlockCorner(*pane);
        // The last point is moved up by one so that it falls within the place an ordinary padlock
        // would take.
        for (const QPointF &point : { corner.center(), corner.topLeft(), corner.bottomLeft() - QPointF(0, 1) }) {
            QVERIFY(!pane->padlockContains(point));
            QTest::mouseClick(pane.get(), Qt::LeftButton, {}, point.toPoint());
        }
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(parent.calls, (QStringList{ "select", "select", "select" }));
        QVERIFY(!record->locked());
    }

    void otherButtonsDoNotSelect()
    {
        // Sent to the middle of the padlock, where a left click would both select and lock, so an
        // empty list covers both.
        QTest::mouseClick(pane.get(), Qt::RightButton, {}, pane->padlockRect().center().toPoint());
        QVERIFY(parent.calls.isEmpty());
    }

    void bezelIsGreyWhenSelectedAndWhiteWhenNot()
    {
        // Taken before the record is selected, since each grab shows the record as it is at that
        // moment.
        const QColor unselected = backgroundOf(picture(*pane));
        record->setSelected(true);
        const QColor selected = backgroundOf(picture(*pane));

        QCOMPARE(unselected, QColor(Qt::white));
        QVERIFY(selected != unselected);
        // Red equal to green stands for grey here; a tinted selection colour would normally set
        // them apart.
        QCOMPARE(selected.red(), selected.green());
        QVERIFY(selected.lightness() < 255);
        // The bezel shades its edges apart from its interior.
        QVERIFY(picture(*pane).pixelColor(0, 0) != selected);
    }

    void freeSpaceIsWhiteOrLightGreyAndHatched_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("unselected: white") << false;
        QTest::newRow("selected: light grey") << true;
    }

    // Compares free space with an ordinary selected pane as well as with white, because its
    // selected grey must be the lighter of the two greys.
    void freeSpaceIsWhiteOrLightGreyAndHatched()
    {
        QFETCH(bool, selected);

        // Sampled first: makePane() below replaces this pane, and the colour is needed later for
        // comparison.
        record->setSelected(true);
        const QColor selectedPartition = backgroundOf(picture(*pane));
        makePane(FileSystemCode::FreeSpace, QString());
        record->setSelected(selected);
        const QImage image = picture(*pane);
        // Above the name: nothing but the fill and the hatching's lines.
        const QSet<QRgb> colours = coloursIn(image, QRect(0, 0, image.width(), int(pane->textRect().top()) - 2));
        // Exactly two colours also means that the hatching has hard edges, as smoothed lines would
        // add mixed colours between line and fill.
        QCOMPARE(colours.size(), 2);
        // The fill covers more pixels than the lines, so the most frequent colour in the top ten
        // rows is the fill.
        const QColor fill = mostCommonColour(image, QRect(0, 0, image.width(), 10));
        QVERIFY(colours.contains(fill.rgb()));
        if (selected) {
            QCOMPARE(fill.red(), fill.green());
            QCOMPARE(fill.green(), fill.blue());
            QVERIFY(fill.lightness() < 255);
            // Selected free space must stay apart from a selected partition, which is darker.
            QVERIFY(fill.lightness() > selectedPartition.lightness());
        } else {
            QCOMPARE(fill, QColor(Qt::white));
        }
        // No bezel, no band, no padlock: their places show the hatching as it runs two of its periods
        // (16 pixels) further right.
        const QRect padlock = padlockCorner(*pane).toRect();
        // Anything drawn in the corner would break the repetition, so equality with the place 16
        // pixels to the right shows that only the hatching is there.
        QCOMPARE(image.copy(padlock), image.copy(padlock.translated(16, 0)));
        QCOMPARE(image.copy(pane->bandRect()), image.copy(pane->bandRect().translated(16, 0)));
        QCOMPARE(pane->displayedName(), QStringLiteral("Free Space"));
    }

    void padlockIsDrawnUnscaledOverTheBezel_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("selected");
        QTest::newRow("unlocked, unselected") << false << false;
        QTest::newRow("locked, selected") << true << true;
    }

    // The reference is built in the order the pane needs: background, band, padlock. The padlock
    // starts 2 points from the left edge and overlaps the band, so swapping the last two would
    // hide part of it.
    void padlockIsDrawnUnscaledOverTheBezel()
    {
        QFETCH(bool, locked);
        QFETCH(bool, selected);

        record->setLocked(locked);
        record->setSelected(selected);
        const QImage image = picture(*pane);
        // The image follows the record's lock, and comparing it at its own size would show any
        // scaling.
        const QImage padlock = VKPartitionResizeView::getImageByName(locked ? "lock" : "unlock");

        QImage expected(image.size(), QImage::Format_RGB32);
        // Sampled from the picture, so the row with a selected pane gets its grey behind the
        // padlock's transparent parts.
        expected.fill(backgroundOf(image));
        QPainter painter(&expected);
        // Over the file system's band, which runs down the left edge.
        painter.fillRect(pane->bandRect(), *PaneColors::bandColor(FileSystemCode::NativeExtendedJournaled));
        painter.drawImage(pane->padlockRect().topLeft(), padlock);
        painter.end();
        QVERIFY(sameRegion(image, expected, pane->padlockRect().toRect()));
        QVERIFY(image.copy(pane->padlockRect().toRect()) != QImage(padlock.size(), QImage::Format_RGB32));
    }

    void shrunkPaneMarksItsName()
    {
        // Grabbed before the mark is set, as the pane keeps no earlier picture to compare with.
        const QImage plain = picture(*pane);
        showShrunk(true);
        QCOMPARE(pane->displayedName(), QStringLiteral("Data*"));
        const QImage shrunk = picture(*pane);
        QVERIFY(!sameRegion(plain, shrunk, pane->textRect().toAlignedRect()));
        // Only the name changes.
        QVERIFY(sameRegion(plain, shrunk, pane->padlockRect().toRect()));
    }

    // For free space the mark is added to the key, "freeSpace*", and not to the finished text. A
    // translation can then word the shrunk form freely, and a plain "Free Space*" would be wrong
    // here.
    void shrunkFreeSpaceLooksUpTheMarkedKey()
    {
        makePane(FileSystemCode::FreeSpace, QString());
        showShrunk(true);
        QCOMPARE(pane->displayedName(), QStringLiteral("Free Space (shrunk)"));
    }

    // A pane 150 wide leaves the name 114 points after both insets, far less than this name needs.
    void longNameIsTruncatedInTheMiddle()
    {
        const QString name = QStringLiteral("Archive of every photograph taken since the beginning");
        makePane(FileSystemCode::NativeExtendedJournaled, name, 150);
        const QRectF text = pane->textRect();
        const QString elided
            = QFontMetricsF(VKPartitionResizeView::textFont()).elidedText(name, Qt::ElideMiddle, text.width());
        // Guards the test itself: were the name to fit, the drawing checks below would prove
        // nothing about truncation.
        QVERIFY(elided != name);
        QVERIFY(elided.startsWith(QStringLiteral("Arch")));
        // Both ends survive, which sets truncation in the middle apart from cutting the start or
        // the end.
        QVERIFY(elided.endsWith(QStringLiteral("ing")));

        QVERIFY(textIsDrawnAs(elided));
        QVERIFY(!textIsDrawnAs(name));
    }

    // The text rectangle's height is the font's height without its fraction, so low ink can fall
    // below it. The second row shows that such ink comes from the letters and not from something
    // else drawn there.
    void underscoresBelowTheTextRectStillShow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inkBelow");
        QTest::newRow("underscores reach below the font's cut height") << "_a_b_" << true;
        QTest::newRow("a name without descenders stays inside") << "ABC" << false;
    }
    void underscoresBelowTheTextRectStillShow()
    {
        QFETCH(QString, name);
        makePane(FileSystemCode::NativeExtendedJournaled, name);
        const QImage image = picture(*pane);
        const QColor background = backgroundOf(image);
        const QRect text = pane->textRect().toAlignedRect();
        bool ink = false;
        // Looks at up to four rows under the rectangle. A pixel counts as ink when it is more than
        // 60 darker than the background, so on white it must be below 195 and faint smoothing is
        // left out.
        for (int y = text.bottom() + 1; y <= text.bottom() + 4 && y < image.height(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                ink = ink || image.pixelColor(x, y).lightness() < background.lightness() - 60;
        QFETCH(bool, inkBelow);
        QCOMPARE(ink, inkBelow);
    }

    // The sizes cover whole and fractional positions, since a text centred at a fraction of a
    // pixel is smoothed differently and a cached drawing could be off by that fraction.
    void nameLooksTheSameAtEverySizeAndOnEveryBackground_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("selected");
        QTest::newRow("whole sizes") << 200.0 << 60.0 << false;
        QTest::newRow("a fractional height") << 200.0 << 60.37 << false;
        QTest::newRow("a fractional width centres the text off the pixel grid") << 201.5 << 44.75 << false;
        QTest::newRow("on the grey of a selected pane") << 173.25 << 51.5 << true;
        QTest::newRow("the minimum height") << 320.0 << 20.0 << true;
    }
    void nameLooksTheSameAtEverySizeAndOnEveryBackground()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(bool, selected);
        // The underscore and the letters g and y reach low, so clipped ink would show up as a
        // difference.
        makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("Archive_gy"), width, height);
        record->setSelected(selected);
        QVERIFY(lineIsDrawnAs(QStringLiteral("Archive_gy")));
        // A name one letter shorter must not match, which proves that the comparison notices small
        // differences.
        QVERIFY(!lineIsDrawnAs(QStringLiteral("Archive_g")));
        // The same pane again after a resize, as a drag repaints it.
        pane->setFrame(QRectF(0, 0, width, height + 13.5));
        QVERIFY(lineIsDrawnAs(QStringLiteral("Archive_gy")));
    }

    // A name with tags must appear letter by letter; if it were read as markup, only the x would
    // be left.
    void nameIsDrawnAsPlainText()
    {
        makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("<b>x</b>"));
        QVERIFY(textIsDrawnAs(QStringLiteral("<b>x</b>")));
        QVERIFY(!textIsDrawnAs(QStringLiteral("x")));
    }

    // Shift+Tab can arrive either as Backtab or as Tab with Shift held, so both forms are sent.
    void tabAndBacktabMoveTheSelectionAndTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
        QTest::newRow("shift-tab as back-tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("shift-tab as tab with shift") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void tabAndBacktabMoveTheSelectionAndTheFocus()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);

        // Focus needs a real, active window, so this test builds its own pane in one and leaves
        // the member pane alone.
        QWidget window;
        window.resize(int(kWidth), int(kHeight) + 80);
        // The window owns the pane and the two fields and deletes them when it goes out of scope.
        // The order in which they are created sets the Tab chain that is checked at the end.
        auto *view = new VKPartitionResizeView(QRectF(0, 0, kWidth, kHeight), &window);
        view->setParent(&parent);
        view->setPartition(record);
        // Qt's own focus chain would go here; the pane must hand the key to the action instead.
        auto *chainNext = new QLineEdit(&window);
        chainNext->move(0, int(kHeight) + 10);
        auto *sizeField = new QLineEdit(&window);
        sizeField->move(0, int(kHeight) + 40);
        // The widget the parent answers with differs from the next one in Qt's chain, so the two
        // routes could be told apart.
        parent.next = sizeField;
        window.show();
        // Without an active window, focusWidget() would not report the pane and the rest could not
        // be checked.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The point (100, 10) is clear of the padlock, so the click adds "select" and no "lock".
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(100, 10));
        // Retries for a while, as the focus change need not be complete when the click returns.
        QTRY_COMPARE(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key(key), modifiers);
        QCOMPARE(parent.calls, (QStringList{ "select", "tab" }));
        // The pane keeps the keyboard, and the window's Tab chain stays as it was.
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(view->nextInFocusChain(), chainNext);
        QCOMPARE(chainNext->nextInFocusChain(), sizeField);
    }

    // Plain keys move the selection, while Alt moves the divider: by 1, or by 10 with Shift, and
    // negative for up. The keypad flag must make no difference, because some platforms set it for
    // ordinary arrow keys.
    void keysBetweenPanesAreReportedToTheParent_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("reported");
        QTest::newRow("up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << "previous";
        QTest::newRow("down") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << "next";
        QTest::newRow("home") << int(Qt::Key_Home) << Qt::KeyboardModifiers() << "first";
        QTest::newRow("end") << int(Qt::Key_End) << Qt::KeyboardModifiers() << "last";
        QTest::newRow("keypad down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "next";
        QTest::newRow("alt+down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::AltModifier) << "divider 1";
        QTest::newRow("alt+up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::AltModifier) << "divider -1";
        QTest::newRow("alt+shift+up: ten points")
            << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << "divider -10";
    }

    void keysBetweenPanesAreReportedToTheParent()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, reported);

        // The pane sits in a split view here; otherKeysGoToTheInheritedHandling() shows that
        // without one the Down key is not taken.
        deskframe::SplitView splitView;
        auto *view = new VKPartitionResizeView(QRectF(0, 0, kWidth, kHeight));
        view->setParent(&parent);
        view->setPartition(record);
        splitView.addSubview(view);
        // Built by hand and sent directly, so that the accepted flag can be read once the handler
        // has returned.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view, &press);
        QVERIFY(press.isAccepted());
        QCOMPARE(parent.calls, QStringList{ reported });
        // Other modifiers leave the key to the inherited handling.
        parent.calls.clear();
        // Control is added to whatever the row already holds, so Alt+Control+Down must be left
        // alone just like Control+Down.
        QKeyEvent withControl(QEvent::KeyPress, key, modifiers | Qt::ControlModifier);
        QApplication::sendEvent(view, &withControl);
        QVERIFY(!withControl.isAccepted());
        QVERIFY(parent.calls.isEmpty());
    }

    // The same key that means "next" inside a split view stays unaccepted here, so a pane on its
    // own leaves it to whoever handles it further up.
    void otherKeysGoToTheInheritedHandling()
    {
        QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(pane.get(), &arrow);
        QVERIFY(!arrow.isAccepted());
        QVERIFY(parent.calls.isEmpty());
    }

    // A size in gigabytes takes precedence over the share: with 12 % and 7.5 GB set, only "7.5 GB"
    // is shown. Zero and negative sizes count as not set, and numbers are rounded to two decimals,
    // so 100 / 3 reads "33.33 %".
    void sizeTextSaysHowThePartitionIsSized_data()
    {
        QTest::addColumn<float>("percent");
        QTest::addColumn<double>("absoluteSize");
        QTest::addColumn<double>("minimumSize");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a share") << 30.0f << 0.0 << 0.0 << "30 %";
        QTest::newRow("a third, to two decimals") << 100.0f / 3.0f << 0.0 << 0.0 << "33.33 %";
        QTest::newRow("a share of nothing") << 0.0f << 0.0 << 0.0 << "0 %";
        QTest::newRow("sized in gigabytes") << 0.0f << 25.0 << 0.0 << "25 GB";
        QTest::newRow("the gigabytes, not the share a drag gave it") << 12.0f << 7.5 << 0.0 << "7.5 GB";
        QTest::newRow("with a minimum size") << 20.0f << 0.0 << 5.0 << "20 % · min 5 GB";
        QTest::newRow("a minimum of a fraction") << 20.0f << 0.0 << 0.25 << "20 % · min 0.25 GB";
        QTest::newRow("no size stands for a negative one") << 20.0f << -3.0 << -1.0 << "20 %";
    }

    void sizeTextSaysHowThePartitionIsSized()
    {
        QFETCH(float, percent);
        QFETCH(double, absoluteSize);
        QFETCH(double, minimumSize);
        // The setters change the record only; sizeText() is computed from it when asked, so no
        // redraw is needed.
        record->setPercentOfTotal(percent);
        record->setAbsoluteSize(absoluteSize);
        record->setMinimumSize(minimumSize);
        QTEST(pane->sizeText(), "shown");
    }

    void sizeTextIsInTheUsersLocale()
    {
        // A default-constructed QLocale is a copy of the current default, kept so that it can be
        // put back.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("Data"));
        record->setPercentOfTotal(12.5f);
        record->setMinimumSize(1234.5);
        const QString shown = pane->sizeText();
        // Restored before the comparison: a failing QCOMPARE returns at once and would leave the
        // German locale to the tests that follow.
        QLocale::setDefault(saved);
        // Group separators as in the plan total: a pane's text is read, never typed back.
        QCOMPARE(shown, QStringLiteral("12,5 % · min 1.234,5 GB"));
    }

    // Goes through each height from 20 to 120 to find where the size line begins. Below that
    // height the size must be in the tooltip, and from there on the line must be drawn, with no
    // gap in between.
    void sizeLineIsDrawnUnderTheNameWhereThePaneIsTallEnough()
    {
        record->setMinimumSize(5.0);
        const QString text = QStringLiteral("50 % · min 5 GB");
        std::optional<int> lowestShown;
        for (int height = 20; height <= 120; ++height) {
            makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("Data"), kWidth, height);
            record->setMinimumSize(5.0);
            const QString row = QStringLiteral("pane %1 high").arg(height);
            if (const std::optional<QRectF> size = pane->sizeTextRect()) {
                // Keeps the first height that shows the line, as value_or() returns the stored one
                // from then on.
                lowestShown = lowestShown.value_or(height);
                QVERIFY2(sizeLineIsDrawnAs(text), qPrintable(row));
                // The shorter text must not match, which shows that the minimum is really part of
                // what is drawn.
                QVERIFY2(!sizeLineIsDrawnAs(QStringLiteral("50 %")), qPrintable(row));
                // Under the name, inside the pane, clear of its bottom edge.
                QVERIFY2(size->top() >= pane->textRect().bottom(), qPrintable(row));
                QVERIFY2(size->bottom() <= height - 2, qPrintable(row));
            } else {
                // Too low: once a pane shows its size, every taller one does.
                QVERIFY2(!lowestShown, qPrintable(row));
                // Nothing is drawn under the name but the band and the padlock.
                const QImage image = picture(*pane);
                // Starts right of the padlock and five rows under the name, past the four rows its
                // descenders may reach, and ends short of the bezel's edges.
                const QRect below(QPoint(int(pane->padlockRect().right()) + 2, int(pane->textRect().bottom()) + 5),
                    QPoint(image.width() - 2, image.height() - 2));
                // One colour means bare background; none means that the pane is too low to have
                // any such area.
                QVERIFY2(coloursIn(image, below).size() <= 1, qPrintable(row));
                QVERIFY2(pane->accessibleTexts().toolTip.contains(text), qPrintable(row));
            }
        }
        // Both kinds occur: the low panes of a sixteen-partition plan and the panes of a typical one.
        QVERIFY(lowestShown);
        QVERIFY(*lowestShown > 30 && *lowestShown < 70);
    }

    // A size line too long for its pane leaves out whole parts from its end, the role first, and says
    // so with an ellipsis: no number is ever cut, in any locale. The tooltip keeps the whole text.
    void longSizeLineLeavesOutWholeParts_data()
    {
        // The forms go from the longest to the shortest. The test finds the expected one by taking
        // the first that fits, so their order matters.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("forms");
        QTest::newRow("English") << "C"
                                 << QStringList{ "30 % · min 20 GB · max 1,234.5 GB · Linux root",
                                        "30 % · min 20 GB · max 1,234.5 GB …", "30 % · min 20 GB …", "30 % …", "…" };
        QTest::newRow("German") << "de_DE"
                                << QStringList{ "30 % · min 20 GB · max 1.234,5 GB · Linux root",
                                       "30 % · min 20 GB · max 1.234,5 GB …", "30 % · min 20 GB …", "30 % …", "…" };
    }

    void longSizeLineLeavesOutWholeParts()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, forms);
        const LocaleForTest inLocale(locale);
        QSet<QString> seen;
        for (qreal width = 60; width <= 400; width += 3) {
            // At a height of 90 there is room for the size line, so that only the width decides
            // which form is shown.
            makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("Root"), width, 90);
            record->setPercentOfTotal(30.0f);
            record->setMinimumSize(20.0);
            record->setMaximumSize(1234.5);
            record->setPartitionType(QStringLiteral("Linux root"));
            QCOMPARE(pane->sizeText(), forms.first());
            // Read for each width anew, as the room for the text grows with the pane.
            const std::optional<QRectF> rect = pane->sizeTextRect();
            QVERIFY(rect);
            // The longest form that fits is drawn.
            const QFontMetricsF metrics(VKPartitionResizeView::sizeFont());
            // Measured in the size line's own font; the name's font would give other widths and
            // thus another form.
            const auto fits = [&](const QString &form) { return metrics.horizontalAdvance(form) <= rect->width(); };
            const auto shown = std::find_if(forms.cbegin(), forms.cend(), fits);
            const QString row = QStringLiteral("%1 wide").arg(width);
            // Even the narrowest pane, 60 wide, must have room for the ellipsis alone.
            QVERIFY2(shown != forms.cend(), qPrintable(row));
            QVERIFY2(sizeLineIsDrawnAs(*shown), qPrintable(row + QStringLiteral(": ") + *shown));
            QVERIFY2(pane->accessibleTexts().toolTip.contains(forms.first()), qPrintable(row));
            seen.insert(*shown);
        }
        // What was seen can come only from the list of forms, so equal counts mean that the range
        // of widths brought out all five. A range too short would leave some forms untested.
        QCOMPARE(seen.size(), forms.size());
    }

    void sizeLineFollowsTheRecordWhenThePaneIsRedrawn()
    {
        // The starting text, so that the later checks show a change and not a line that was
        // already there.
        QVERIFY(sizeLineIsDrawnAs(QStringLiteral("50 %")));
        // What a drag step does: the share changes behind the pane's back, the pane is asked to redraw.
        record->setPercentOfTotal(45.5f);
        pane->setNeedsDisplay();
        QVERIFY(sizeLineIsDrawnAs(QStringLiteral("45.5 %")));
        record->setMinimumSize(2.0);
        pane->setNeedsDisplay();
        QVERIFY(sizeLineIsDrawnAs(QStringLiteral("45.5 % · min 2 GB")));
        // The gigabytes take the place of the share but leave the minimum alone, hence "12 GB ·
        // min 2 GB".
        record->setAbsoluteSize(12.0);
        pane->setNeedsDisplay();
        QVERIFY(sizeLineIsDrawnAs(QStringLiteral("12 GB · min 2 GB")));
    }

    void bandShowsTheFileSystemsColour_data()
    {
        QTest::addColumn<int>("fileSystem");
        QTest::addColumn<bool>("banded");
        QTest::newRow("extended") << int(FileSystemCode::NativeExtended) << true;
        QTest::newRow("extended, journaled") << int(FileSystemCode::NativeExtendedJournaled) << true;
        QTest::newRow("case-sensitive") << int(FileSystemCode::NativeExtendedCaseSensitive) << true;
        QTest::newRow("case-sensitive, journaled") << int(FileSystemCode::NativeExtendedCaseSensitiveJournaled) << true;
        QTest::newRow("FAT") << int(FileSystemCode::MSDOS) << true;
        // Without a colour for the code, the place of the band shows plain background.
        QTest::newRow("a code that names no file system") << 0 << false;
    }

    void bandShowsTheFileSystemsColour()
    {
        QFETCH(int, fileSystem);
        QFETCH(bool, banded);
        // At the minimum height too, where the name has the pane to itself.
        for (const qreal height : { kHeight, qreal(PartitionRecord::kMinimumPaneHeight) }) {
            makePane(fileSystem, QStringLiteral("Data"), kWidth, height);
            const QImage image = picture(*pane);
            const QColor background = backgroundOf(image);
            // The band's part above the padlock.
            const QRect band = pane->bandRect().intersected(QRect(0, 0, image.width(), int(pane->padlockRect().top())));
            // The strip just right of the band must be background, which shows that the colour
            // does not run beyond its rectangle.
            const QRect beside = band.translated(band.width(), 0);
            QCOMPARE(PaneColors::bandColor(fileSystem).has_value(), banded);
            if (banded) {
                QVERIFY(!band.isEmpty());
                // A single colour means a solid band, with neither bezel nor text mixed into it.
                QCOMPARE(coloursIn(image, band), QSet<QRgb>{ PaneColors::bandColor(fileSystem)->rgb() });
            } else {
                QCOMPARE(coloursIn(image, band), QSet<QRgb>{ background.rgb() });
            }
            QCOMPARE(coloursIn(image, beside), QSet<QRgb>{ background.rgb() });
        }
    }

    // Uses the contrast ratio known from web accessibility. At least 2 against white means a
    // luminance of at most 1.05 / 2 - 0.05 = 0.475; against the dark base, whose luminance is
    // about 0.023, it means at least about 0.096. A new colour has to lie between the two.
    void bandColoursDifferAndShowOnLightAndDarkPanes()
    {
        const auto luminance = [](const QColor &colour) {
            // Undoes the sRGB curve, since luminance is a weighted sum of linear light and not of
            // the stored values.
            const auto linear = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
        };
        const auto contrast = [&luminance](const QColor &a, const QColor &b) {
            const qreal la = luminance(a) + 0.05;
            const qreal lb = luminance(b) + 0.05;
            // The lighter one goes on top, so the order of the arguments does not matter: white
            // against black gives 1.05 / 0.05 = 21.
            return std::max(la, lb) / std::min(la, lb);
        };
        QSet<QRgb> seen;
        for (const FileSystemCode::Entry &entry : FileSystemCode::table()) {
            const std::optional<QColor> band = PaneColors::bandColor(entry.code);
            // Each code in the table needs a colour except free space, so an entry added without
            // one fails here.
            QCOMPARE(band.has_value(), entry.code != FileSystemCode::FreeSpace);
            if (!band)
                continue;
            seen.insert(band->rgb());
            QVERIFY2(contrast(*band, Qt::white) >= 2.0, entry.stringKey);
            QVERIFY2(contrast(*band, darkPalette().color(QPalette::Base)) >= 2.0, entry.stringKey);
        }
        // Equal colours collapse in the set, so this requires five distinct ones. An additional
        // file system with its own colour changes the number.
        QCOMPARE(seen.size(), 5);
    }

    void darkPaletteDrawsLightTextOnDarkPanes_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("unselected") << false;
        QTest::newRow("selected") << true;
    }

    void darkPaletteDrawsLightTextOnDarkPanes()
    {
        QFETCH(bool, selected);
        const QPalette dark = darkPalette();
        pane->setPalette(dark);
        record->setSelected(selected);
        const QColor background = backgroundOf(picture(*pane));
        QVERIFY(background.lightness() < 128);
        // Only the unselected pane takes the palette's base colour unchanged; the selected one
        // must merely be dark.
        if (!selected)
            QCOMPARE(background, dark.color(QPalette::Base));
        QVERIFY(textIsDrawnAs(QStringLiteral("Data")));
        QVERIFY(sizeLineIsDrawnAs(QStringLiteral("50 %")));
        // The padlock's outline is light on the dark bezel, where the icon's own would be lost.
        int lightInk = 0;
        // Counts distinct light colours and not pixels, so one light shade in the padlock is
        // enough.
        for (const QRgb pixel : coloursIn(picture(*pane), pane->padlockRect().toRect()))
            lightInk += QColor(pixel).lightness() > 200 ? 1 : 0;
        QVERIFY(lightInk > 0);

        // Free space: a dark fill whose hatching still shows.
        makePane(FileSystemCode::FreeSpace, QString());
        // The palette was set on the previous pane and has to be given to the new one again.
        pane->setPalette(dark);
        record->setSelected(selected);
        const QImage image = picture(*pane);
        const QList<QRgb> colours = coloursIn(image, QRect(0, 0, image.width(), 10)).values();
        QCOMPARE(colours.size(), 2);
        // Measured both ways, because the order of values from a set is arbitrary and either may
        // be the fill.
        QVERIFY(std::abs(QColor(colours[0]).lightness() - QColor(colours[1]).lightness()) >= 30);
        // The brighter of the two also has to stay below 160, so the hatching shows without
        // glaring on a dark desktop.
        QVERIFY(std::max(QColor(colours[0]).lightness(), QColor(colours[1]).lightness()) < 160);
    }

    // A low pane has no size line, which leaves the tooltip and the accessible name as the places
    // where its size can be read.
    void toolTipOfALowPaneFollowsItsSize()
    {
        makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("Data"), kWidth, 30);
        // Confirms that 30 points are too low for the line; otherwise the test would not cover the
        // case it is for.
        QVERIFY(!pane->sizeTextRect());
        // A typed minimum: the record changes, the pane is asked to redraw, and draws nothing new.
        record->setMinimumSize(3.0);
        pane->setNeedsDisplay();
        QVERIFY2(pane->accessibleTexts().toolTip.contains(QStringLiteral("50 % · min 3 GB")),
            qPrintable(pane->accessibleTexts().toolTip));
        QVERIFY(pane->accessibleTexts().name.contains(QStringLiteral("50 % · min 3 GB")));
    }

    void toolTipGivesTheSizeAndSaysWhatTheMarkMeans()
    {
        record->setMinimumSize(5.0);
        // The texts are read after the pane gets its record again, as happens when a layout is
        // built.
        pane->setPartition(record);
        QVERIFY(pane->accessibleTexts().toolTip.contains(QStringLiteral("Data")));
        QVERIFY(pane->accessibleTexts().toolTip.contains(QStringLiteral("Extended (Journaled)")));
        QVERIFY(pane->accessibleTexts().toolTip.contains(QStringLiteral("50 % · min 5 GB")));
        // The explanation must be absent first, so that finding it after showShrunk() means
        // something.
        QVERIFY(!pane->accessibleTexts().toolTip.contains(QStringLiteral("Too small to draw")));
        QVERIFY(pane->accessibleTexts().name.contains(QStringLiteral("50 % · min 5 GB")));

        showShrunk(true);
        QVERIFY(pane->accessibleTexts().toolTip.contains(QStringLiteral("Data*")));
        QVERIFY(pane->accessibleTexts().toolTip.contains(QStringLiteral("Too small to draw")));
        QCOMPARE(pane->accessibleTexts().description, QStringLiteral("Too small to draw"));
        // Hovering shows that very text, built when the tooltip is asked for.
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), pane->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(pane.get(), &hover);
        QCOMPARE(QToolTip::text(), pane->accessibleTexts().toolTip);
        // A typed name that looks like markup is shown as typed, lines and all.
        record->setProposedName(QStringLiteral("<b>Bold</b> & <img src=x>"));
        QApplication::sendEvent(pane.get(), &hover);
        QVERIFY(pane->accessibleTexts().toolTip.contains(QStringLiteral("<b>Bold</b> & <img src=x>")));
        QCOMPARE(shownToolTip(), pane->accessibleTexts().toolTip);
        // Hides the tooltip so that it does not stay open into later tests.
        QToolTip::hideText();
    }

    void paneIsAccessible()
    {
        // The parts come in a fixed order: name, size, file system, then "locked" and "shown
        // shrunk" where they apply.
        QCOMPARE(pane->accessibleTexts().name, QStringLiteral("Data, 50 %, Extended (Journaled)"));
        QCOMPARE(pane->accessibleTexts().description, QString());
        // On the editor's nominal disk a share also says the gigabytes it stands for there.
        const auto nominalDisk = [this](double gigabytes) {
            parent.nominalDisk = gigabytes;
            pane->setParent(static_cast<VKPartitionViewParent *>(nullptr));
            pane->setParent(&parent);
        };
        nominalDisk(250.0);
        // Half of 250 GB is 125 GB, placed between the share and the file system.
        QCOMPARE(pane->accessibleTexts().name, QStringLiteral("Data, 50 %, 125 GB of 250 GB, Extended (Journaled)"));
        // Zero means no nominal disk, so the names that follow give the share or the gigabytes
        // alone.
        nominalDisk(0.0);

        // A click on the padlock also selects the pane, and the selected state checked further
        // down depends on it.
        QTest::mouseClick(pane.get(), Qt::LeftButton, {}, pane->padlockRect().center().toPoint());
        QCOMPARE(pane->accessibleTexts().name, QStringLiteral("Data, 50 %, Extended (Journaled), locked"));

        record->setProposedName(QStringLiteral("Renamed"));
        record->setPercentOfTotal(0.0f);
        // With the share at zero the gigabytes are shown, and 12.345 is rounded to 12.35.
        record->setAbsoluteSize(12.345);
        // The picture is thrown away; grabbing it makes the pane paint itself with the changed
        // record before its texts are read.
        picture(*pane);
        QCOMPARE(pane->accessibleTexts().name, QStringLiteral("Renamed, 12.35 GB, Extended (Journaled), locked"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(pane.get());
        QVERIFY(accessible);
        // What assistive software gets through Qt's interface must be the same text the pane
        // reports itself.
        QCOMPARE(accessible->text(QAccessible::Name), pane->accessibleTexts().name);
        QCOMPARE(accessible->role(), QAccessible::ListItem);
        QVERIFY(accessible->state().selectable);
        QVERIFY(accessible->state().selected);
        record->setSelected(false);
        // The interface was obtained before the change, so its state has to be read from the
        // record and not kept from the first query.
        QVERIFY(!accessible->state().selected);

        // Shown shrunk: said in the name in words (not as the drawn "*"), explained in the description.
        showShrunk(true);
        QCOMPARE(pane->accessibleTexts().name,
            QStringLiteral("Renamed, 12.35 GB, Extended (Journaled), locked, shown shrunk"));
        QCOMPARE(pane->accessibleTexts().description, QStringLiteral("Too small to draw"));
        // Taking the mark away must clear the explanation again, not leave the old one behind.
        showShrunk(false);
        QCOMPARE(pane->accessibleTexts().description, QString());
    }

    // The record has an empty name, so the localized text stands in for it, and no file system
    // follows the share.
    void freeSpaceIsNamedByItsText()
    {
        makePane(FileSystemCode::FreeSpace, QString());
        QCOMPARE(pane->accessibleTexts().name, QStringLiteral("Free Space, 50 %"));
    }

    // Goes both ways, setting through the pane and reading the record, then the reverse. A copy of
    // the flag held by the pane would fail the second half.
    void selectionIsTheRecords()
    {
        pane->setSelected(true);
        QVERIFY(record->selected());
        record->setSelected(false);
        QVERIFY(!pane->isSelected());
    }
};

// Creates the application object the widgets need and runs the private slots as tests. The class
// is defined in this source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestPartitionPane)
#include "tst_partition_pane.moc"
