/*
 * Checks that an icon built on a DeferredIconEngine is made when it is first asked for and then
 * answers just as the icon it makes. initTestCase installs the deferred style, and baseStyle()
 * reaches through that proxy to the style beneath, which supplies the reference icons. Later slots
 * compare pixmaps, sizes, painted images and streamed bytes of a deferred icon with those of one
 * made at once. Slots run in the order they are declared, and the order counts: once an image read
 * has loaded the plug-ins, a check that they are absent can no longer pass in this process.
 */
#include "platform/deskframe/CachedPanelStyle.h"
#include "platform/deskframe/DeferredIconEngine.h"
#include "platform/deskframe/DeferredIconStyle.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace deskframe;

namespace {

// Whether an image-format plug-in has been loaded into this process: the first image a QImageReader
// reads loads all of them.
bool imageFormatPluginLoaded()
{
    // Lists the files mapped into this process. Where the list cannot be opened the answer is
    // false, so absence alone proves nothing; imageReadLoadsThePlugins shows that the list is
    // readable.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Valid only once initTestCase has run: the cast gives null for a style that is no QProxyStyle,
// and the result is used unchecked.
const QStyle &baseStyle()
{
    return *qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle();
}

// The style's own icon for a horizontal bar's extension button, made at once.
QIcon extensionIcon()
{
    return baseStyle().standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
}

// Leaves a margin of 3 units on every side, so drawing outside the icon's rectangle shows up in a
// comparison too. The image is sized in device pixels: 16 by 16 at ratio 2 gives (16 + 6) * 2 = 44
// pixels each way, while the painter still works in units of 22.
QImage painted(const QIcon &icon, const QSize &size, qreal ratio, QIcon::Mode mode, QIcon::State state)
{
    QImage image((size + QSize(6, 6)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels; without the fill, two equal icons could compare as
    // different.
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(3, 3), size), Qt::AlignCenter, mode, state);
    return image;
}

} // namespace

class TestDeferredIcons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DeferredIconStyle::install(); }

    // First: nothing else in this process may have read an image yet.
    void barsReadNoImageUntilTheirExtensionShows_data()
    {
        QTest::addColumn<QString>("button");
        // The menu bar row must stay first: it alone checks for the plug-ins, and its own second
        // half makes the style's icon, which may load them before the tool bar row starts.
        QTest::newRow("menu bar") << QStringLiteral("qt_menubar_ext_button");
        QTest::newRow("tool bar") << QStringLiteral("qt_toolbar_ext_button");
    }

    void barsReadNoImageUntilTheirExtensionShows()
    {
        QFETCH(QString, button);
        QMainWindow window;
        QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
        for (int i = 0; i < 8; ++i) {
            window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
            tools->addAction(QStringLiteral("Action %1").arg(i));
        }
        window.resize(1000, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Paints the bars while everything fits, so an icon read during painting would already
        // have happened when the plug-ins are looked for.
        window.grab();
        auto *extension = window.findChild<QToolButton *>(button);
        QVERIFY(extension);
        QVERIFY(!extension->isVisible());
        if (QTest::currentDataTag() == QByteArray("menu bar"))
            QVERIFY(!imageFormatPluginLoaded());

        // Too narrow for eight entries, so the bars need their extension buttons. The layout may
        // follow through events, hence the retrying check.
        window.resize(150, 200);
        QTRY_VERIFY(extension->isVisible());
        const QImage shown = extension->grab().toImage();
        // The same button with the style's own icon, made at once.
        extension->setIcon(extensionIcon());
        QCOMPARE(extension->grab().toImage(), shown);
    }

    // Proves the check above can fail on this machine: a read loads the plug-ins.
    void imageReadLoadsThePlugins()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("dot.png"));
        QImage dot(1, 1, QImage::Format_ARGB32);
        dot.fill(Qt::red);
        QVERIFY(dot.save(file));
        QVERIFY(!QImageReader(file).read().isNull());
        QVERIFY(imageFormatPluginLoaded());
    }

    void iconIsMadeOnceWhenFirstAsked()
    {
        int made = 0;
        const QIcon deferred(new DeferredIconEngine([&made] {
            ++made;
            return extensionIcon();
        }));
        QIcon copy = deferred;
        copy = QIcon(deferred);
        // Copying and assigning a QIcon share the engine and must not run the maker. The three
        // queries below go through two icons and still count one making.
        QCOMPARE(made, 0);
        QVERIFY(!deferred.pixmap(16).isNull());
        QVERIFY(!copy.pixmap(32).isNull());
        copy.actualSize(QSize(16, 16));
        QCOMPARE(made, 1);
    }

    void iconAnswersAsTheIconItMakes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        QTest::newRow("8, ratio 1") << QSize(8, 8) << 1.0 << int(QIcon::Normal) << int(QIcon::Off);
        QTest::newRow("16 by 24, disabled") << QSize(16, 24) << 1.0 << int(QIcon::Disabled) << int(QIcon::Off);
        QTest::newRow("40, selected, on") << QSize(40, 40) << 1.0 << int(QIcon::Selected) << int(QIcon::On);
        QTest::newRow("16, ratio 2") << QSize(16, 16) << 2.0 << int(QIcon::Normal) << int(QIcon::Off);
        // Neither 15 * 1.5 = 22.5 nor, in the next row, 13 * 1.25 = 16.25 is a whole number of
        // pixels, so the deferred icon must also round as the made one does.
        QTest::newRow("15, ratio 1.5, active") << QSize(15, 15) << 1.5 << int(QIcon::Active) << int(QIcon::Off);
        QTest::newRow("13 by 7, ratio 1.25") << QSize(13, 7) << 1.25 << int(QIcon::Normal) << int(QIcon::On);
    }

    void iconAnswersAsTheIconItMakes()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(int, mode);
        QFETCH(int, state);
        const auto iconMode = QIcon::Mode(mode);
        const auto iconState = QIcon::State(state);
        const QIcon made = extensionIcon();
        const QIcon deferred(new DeferredIconEngine(extensionIcon));

        const QPixmap expected = made.pixmap(size, ratio, iconMode, iconState);
        const QPixmap pixmap = deferred.pixmap(size, ratio, iconMode, iconState);
        // Keeps two empty pixmaps from passing as equal.
        QVERIFY(!expected.isNull());
        QCOMPARE(pixmap.size(), expected.size());
        QCOMPARE(pixmap.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(pixmap.toImage(), expected.toImage());
        QCOMPARE(deferred.actualSize(size, iconMode, iconState), made.actualSize(size, iconMode, iconState));
        QCOMPARE(painted(deferred, size, ratio, iconMode, iconState), painted(made, size, ratio, iconMode, iconState));
        QCOMPARE(deferred.availableSizes(iconMode, iconState), made.availableSizes(iconMode, iconState));
    }

    void emptyIconStaysEmpty()
    {
        // The maker may return a null icon; the deferred one must then report itself null,
        // although it does have an engine.
        const QIcon deferred(new DeferredIconEngine([] { return QIcon(); }));
        QVERIFY(deferred.isNull());
        QVERIFY(deferred.pixmap(16).isNull());
        QVERIFY(deferred.availableSizes().isEmpty());
        QVERIFY(!QIcon(new DeferredIconEngine(extensionIcon)).isNull());
    }

    void iconIsWrittenAsTheIconItMakes()
    {
        const auto written = [](const QIcon &icon) {
            QByteArray bytes;
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream << icon;
            return bytes;
        };
        const QByteArray expected = written(extensionIcon());
        // Equal bytes mean the stream carries no trace of the deferral, so whoever reads it back
        // gets the ordinary icon.
        QCOMPARE(written(QIcon(new DeferredIconEngine(extensionIcon))), expected);
        QIcon read;
        QDataStream stream(expected);
        stream >> read;
        QCOMPARE(read.pixmap(16).toImage(), extensionIcon().pixmap(16).toImage());
    }

    void addedImagesJoinOnlyTheirOwnCopy()
    {
        QPixmap square(48, 48);
        square.fill(Qt::magenta);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("square.png"));
        QVERIFY(QImage(64, 64, QImage::Format_RGB32).save(file));

        QIcon expected = extensionIcon();
        const QIcon deferred(new DeferredIconEngine(extensionIcon));
        // Shares its engine with deferred until the first addPixmap detaches it. The images must
        // land in the detached copy, leaving the sizes of deferred as they were.
        QIcon added = deferred;
        for (QIcon *icon : { &expected, &added }) {
            icon->addPixmap(square);
            icon->addFile(file);
        }
        QCOMPARE(added.availableSizes(), expected.availableSizes());
        QCOMPARE(added.pixmap(48).toImage(), square.toImage());
        QCOMPARE(deferred.availableSizes(), extensionIcon().availableSizes());
    }

    void textFieldsStyleIsTheOneBeneath()
    {
        // Compared by name, as the two may be separate instances of one style. The second check
        // keeps two empty names from matching.
        QCOMPARE(CachedPanelStyle::shared()->baseStyle()->name(), baseStyle().name());
        QVERIFY(!baseStyle().name().isEmpty());
    }
};

QTEST_MAIN(TestDeferredIcons)
#include "tst_deferred_icons.moc"
