#include "layout/VKPartitionResizeView.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <cmath>

namespace {

// Records what a pane asks of its action; selecting and locking act on the record as the action does.
class FakeParent : public VKPartitionViewParent {
public:
    void partitionSelected(const PartitionRecordRef &partition) override
    {
        calls.append(QStringLiteral("select"));
        if (partition)
            partition->setSelected(true);
    }
    void lockPartitionChanged(QWidget *sender) override
    {
        calls.append(QStringLiteral("lock"));
        if (auto *pane = qobject_cast<VKPartitionResizeView *>(sender))
            pane->partition()->setLocked(!pane->partition()->locked());
    }
    QWidget *tabKeyHit() override
    {
        calls.append(QStringLiteral("tab"));
        return next;
    }
    QString localizedString(const QString &key) const override
    {
        static const QHash<QString, QString> table{ { "freeSpace", "Free Space" },
            { "freeSpace*", "Free Space (shrunk)" }, { "nativeFSExtendedJournaled", "Extended (Journaled)" },
            { "locked", "locked" } };
        return table.value(key, key);
    }

    QStringList calls;
    QWidget *next = nullptr;
};

constexpr qreal kWidth = 200;
constexpr qreal kHeight = 60;

QImage picture(VKPartitionResizeView &pane)
{
    return pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A spot of the pane's background: clear of the centred name, the padlock and the bezel's edge.
QColor backgroundOf(const QImage &image)
{
    return image.pixelColor(image.width() - 10, 10);
}

bool sameRegion(const QImage &a, const QImage &b, const QRect &region)
{
    return a.copy(region) == b.copy(region);
}

// Where an ordinary pane of that size draws its (unlocked) padlock: 2 points in from the bottom left.
QRectF padlockCorner(const VKPartitionResizeView &pane)
{
    const QSizeF size = VKPartitionResizeView::getImageByName(QStringLiteral("unlock")).deviceIndependentSize();
    return QRectF(QPointF(2, pane.bounds().height() - 2 - size.height()), size);
}

enum Anchor { Low, Middle, High };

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
    return low;
}

} // namespace

Q_DECLARE_METATYPE(Anchor)

class TestPartitionPane : public QObject {
    Q_OBJECT
private:
    PartitionRecordRef record;
    FakeParent parent;
    std::unique_ptr<VKPartitionResizeView> pane;

    void makePane(int32_t fileSystem, const QString &name, qreal width = kWidth, qreal height = kHeight)
    {
        record = PartitionRecord::create(50.0f, name, fileSystem);
        pane = std::make_unique<VKPartitionResizeView>(QRectF(0, 0, width, height));
        pane->setParent(&parent);
        pane->setPartition(record);
    }

    // Whether the pane's text rectangle shows exactly this text, centred in the pane's font on its background.
    bool textIsDrawnAs(const QString &text)
    {
        const QImage image = picture(*pane);
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(backgroundOf(image));
        QPainter painter(&expected);
        painter.setFont(VKPartitionResizeView::textFont());
        painter.setPen(Qt::black);
        painter.drawText(pane->textRect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.end();
        return sameRegion(image, expected, pane->textRect().toAlignedRect());
    }

    // Whether the pane shows the text as one laid-out line drawn straight onto its background, centred
    // in the text rectangle, including ink that reaches below the rectangle.
    bool lineIsDrawnAs(const QString &text)
    {
        const QImage image = picture(*pane);
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(backgroundOf(image));
        QTextLayout layout(text, VKPartitionResizeView::textFont());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(QWIDGETSIZE_MAX);
        layout.endLayout();
        const QRectF rect = pane->textRect();
        const qreal lineHeight = line.ascent() + line.descent() + line.leading();
        QPainter painter(&expected);
        painter.setPen(Qt::black);
        line.draw(&painter,
            QPointF(
                rect.x() + (rect.width() - line.horizontalAdvance()) / 2, rect.y() + (rect.height() - lineHeight) / 2));
        painter.end();
        // Inside the bezel, whose edges the reference does not draw.
        const QRect inside = image.rect().adjusted(1, 1, -1, -1);
        return sameRegion(image, expected, rect.toAlignedRect().adjusted(0, -4, 0, 4).intersected(inside));
    }

private slots:
    void init()
    {
        parent = FakeParent();
        makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("Data"));
    }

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
        QCOMPARE(size.height() - rect.bottom(), fromBottom);
        QCOMPARE(rect.width(), width);
        QCOMPARE(rect.height(), height);
    }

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
        QVERIFY(std::isfinite(rect.width()) && rect.width() >= 0 && rect.width() <= QWIDGETSIZE_MAX);
        QVERIFY(std::isfinite(rect.height()) && rect.height() >= 0 && rect.height() <= QWIDGETSIZE_MAX);
        QVERIFY(std::isfinite(rect.x()));
    }

    void paneTextRectUsesTheFontsHeight()
    {
        const QRectF rect = pane->textRect();
        const int textHeight = static_cast<int>(QFontMetricsF(VKPartitionResizeView::textFont()).height());
        QCOMPARE(rect.height(), qreal(textHeight));
        QCOMPARE(kHeight - rect.bottom(), qreal(int(kHeight) / 2 - textHeight / 2));
    }

    void textFontIsElevenPoints()
    {
        QCOMPARE(VKPartitionResizeView::textFont().pointSizeF(), 11.0);
        QVERIFY(!QFontInfo(VKPartitionResizeView::textFont()).family().isEmpty());
    }

    void padlockImagesAreCachedAndSizeTheHitRect()
    {
        const QImage lock = VKPartitionResizeView::getImageByName(QStringLiteral("lock"));
        const QImage unlock = VKPartitionResizeView::getImageByName(QStringLiteral("unlock"));
        QVERIFY(!lock.isNull());
        QVERIFY(!unlock.isNull());
        QVERIFY(lock != unlock);
        QVERIFY(VKPartitionResizeView::getImageByName(QStringLiteral("key")).isNull());
        // The same image every time: drawing and hit test cannot disagree.
        QCOMPARE(VKPartitionResizeView::getImageByName(QStringLiteral("lock")).cacheKey(), lock.cacheKey());
        QCOMPARE(pane->padlockRect().size(), unlock.deviceIndependentSize());
        // Fits a pane of the minimum height with its 2-point inset.
        QVERIFY(lock.deviceIndependentSize().height() + 2 <= PartitionRecord::kMinimumViewHeight);
    }

    void padlockRectIsTwoPointsInFromTheBottomLeft()
    {
        const QRectF rect = pane->padlockRect();
        QCOMPARE(rect.left(), 2.0);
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
        QCOMPARE(point.y(), height / 2);
    }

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
        QTest::mouseClick(pane.get(), Qt::LeftButton, {}, point.toPoint());

        const QStringList expected = onPadlock ? QStringList{ "select", "lock" } : QStringList{ "select" };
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
        for (const QPointF &point : { corner.center(), corner.topLeft(), corner.bottomLeft() - QPointF(0, 1) }) {
            QVERIFY(!pane->padlockContains(point));
            QTest::mouseClick(pane.get(), Qt::LeftButton, {}, point.toPoint());
        }
        QCOMPARE(parent.calls, (QStringList{ "select", "select", "select" }));
        QVERIFY(!record->locked());
    }

    void otherButtonsDoNotSelect()
    {
        QTest::mouseClick(pane.get(), Qt::RightButton, {}, pane->padlockRect().center().toPoint());
        QVERIFY(parent.calls.isEmpty());
    }

    void bezelIsGreyWhenSelectedAndWhiteWhenNot()
    {
        const QColor unselected = backgroundOf(picture(*pane));
        record->setSelected(true);
        const QColor selected = backgroundOf(picture(*pane));

        QCOMPARE(unselected, QColor(Qt::white));
        QVERIFY(selected != unselected);
        QCOMPARE(selected.red(), selected.green());
        QVERIFY(selected.lightness() < 255);
        // The bezel shades its edges apart from its interior.
        QVERIFY(picture(*pane).pixelColor(0, 0) != selected);
    }

    void freeSpaceIsFilledLightGreyWhenSelectedAndWhiteWhenNot_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("unselected: erased to white") << false << QColor(Qt::white);
        QTest::newRow("selected: light grey") << true << QColor(Qt::lightGray);
    }

    void freeSpaceIsFilledLightGreyWhenSelectedAndWhiteWhenNot()
    {
        QFETCH(bool, selected);
        QFETCH(QColor, fill);

        makePane(FileSystemCode::FreeSpace, QString());
        record->setSelected(selected);
        const QImage image = picture(*pane);
        QCOMPARE(backgroundOf(image), fill);
        // No bezel, no padlock: the corner and the whole padlock area are the plain fill.
        QCOMPARE(image.pixelColor(0, 0), fill);
        QImage plain(image.size(), QImage::Format_RGB32);
        plain.fill(fill);
        QVERIFY(sameRegion(image, plain, padlockCorner(*pane).toRect()));
        QCOMPARE(pane->displayedName(), QStringLiteral("Free Space"));
    }

    void padlockIsDrawnUnscaledOverTheBezel_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("selected");
        QTest::newRow("unlocked, unselected") << false << false;
        QTest::newRow("locked, selected") << true << true;
    }

    void padlockIsDrawnUnscaledOverTheBezel()
    {
        QFETCH(bool, locked);
        QFETCH(bool, selected);

        record->setLocked(locked);
        record->setSelected(selected);
        const QImage image = picture(*pane);
        const QImage padlock = VKPartitionResizeView::getImageByName(locked ? "lock" : "unlock");

        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(backgroundOf(image));
        QPainter painter(&expected);
        painter.drawImage(pane->padlockRect().topLeft(), padlock);
        painter.end();
        QVERIFY(sameRegion(image, expected, pane->padlockRect().toRect()));
        QVERIFY(image.copy(pane->padlockRect().toRect()) != QImage(padlock.size(), QImage::Format_RGB32));
    }

    void shrunkPaneMarksItsName()
    {
        const QImage plain = picture(*pane);
        pane->setShrunk(true);
        QCOMPARE(pane->displayedName(), QStringLiteral("Data*"));
        const QImage shrunk = picture(*pane);
        QVERIFY(!sameRegion(plain, shrunk, pane->textRect().toAlignedRect()));
        // Only the name changes.
        QVERIFY(sameRegion(plain, shrunk, pane->padlockRect().toRect()));
    }

    void shrunkFreeSpaceLooksUpTheMarkedKey()
    {
        makePane(FileSystemCode::FreeSpace, QString());
        pane->setShrunk(true);
        QCOMPARE(pane->displayedName(), QStringLiteral("Free Space (shrunk)"));
    }

    void longNameIsTruncatedInTheMiddle()
    {
        const QString name = QStringLiteral("Archive of every photograph taken since the beginning");
        makePane(FileSystemCode::NativeExtendedJournaled, name, 150);
        const QRectF text = pane->textRect();
        const QString elided
            = QFontMetricsF(VKPartitionResizeView::textFont()).elidedText(name, Qt::ElideMiddle, text.width());
        QVERIFY(elided != name);
        QVERIFY(elided.startsWith(QStringLiteral("Arch")));
        QVERIFY(elided.endsWith(QStringLiteral("ing")));

        QVERIFY(textIsDrawnAs(elided));
        QVERIFY(!textIsDrawnAs(name));
    }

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
        for (int y = text.bottom() + 1; y <= text.bottom() + 4 && y < image.height(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                ink = ink || image.pixelColor(x, y).lightness() < background.lightness() - 60;
        QFETCH(bool, inkBelow);
        QCOMPARE(ink, inkBelow);
    }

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
        makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("Archive_gy"), width, height);
        record->setSelected(selected);
        QVERIFY(lineIsDrawnAs(QStringLiteral("Archive_gy")));
        QVERIFY(!lineIsDrawnAs(QStringLiteral("Archive_g")));
        // The same pane again after a resize, as a drag repaints it.
        pane->setFrame(QRectF(0, 0, width, height + 13.5));
        QVERIFY(lineIsDrawnAs(QStringLiteral("Archive_gy")));
    }

    void nameIsDrawnAsPlainText()
    {
        makePane(FileSystemCode::NativeExtendedJournaled, QStringLiteral("<b>x</b>"));
        QVERIFY(textIsDrawnAs(QStringLiteral("<b>x</b>")));
        QVERIFY(!textIsDrawnAs(QStringLiteral("x")));
    }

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

        QWidget window;
        window.resize(int(kWidth), int(kHeight) + 80);
        auto *view = new VKPartitionResizeView(QRectF(0, 0, kWidth, kHeight), &window);
        view->setParent(&parent);
        view->setPartition(record);
        // Qt's own focus chain would go here; the pane must hand the key to the action instead.
        auto *chainNext = new QLineEdit(&window);
        chainNext->move(0, int(kHeight) + 10);
        auto *sizeField = new QLineEdit(&window);
        sizeField->move(0, int(kHeight) + 40);
        parent.next = sizeField;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(100, 10));
        QTRY_COMPARE(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key(key), modifiers);
        QCOMPARE(parent.calls, (QStringList{ "select", "tab" }));
        // The pane keeps the keyboard; the size field follows it in the focus chain.
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(view->nextInFocusChain(), sizeField);
    }

    void otherKeysGoToTheInheritedHandling()
    {
        QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(pane.get(), &arrow);
        QVERIFY(!arrow.isAccepted());
        QVERIFY(parent.calls.isEmpty());
    }

    void paneIsAccessible()
    {
        QCOMPARE(pane->accessibleName(), QStringLiteral("Data"));
        QVERIFY(pane->accessibleDescription().contains(QStringLiteral("Extended (Journaled)")));
        QVERIFY(pane->accessibleDescription().contains(QStringLiteral("50")));
        QVERIFY(!pane->accessibleDescription().contains(QStringLiteral("locked")));

        QTest::mouseClick(pane.get(), Qt::LeftButton, {}, pane->padlockRect().center().toPoint());
        QVERIFY(pane->accessibleDescription().contains(QStringLiteral("locked")));

        record->setProposedName(QStringLiteral("Renamed"));
        picture(*pane);
        QCOMPARE(pane->accessibleName(), QStringLiteral("Renamed"));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(pane.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Renamed"));
    }

    void selectionIsTheRecords()
    {
        pane->setSelected(true);
        QVERIFY(record->selected());
        record->setSelected(false);
        QVERIFY(!pane->isSelected());
    }
};

QTEST_MAIN(TestPartitionPane)
#include "tst_partition_pane.moc"
