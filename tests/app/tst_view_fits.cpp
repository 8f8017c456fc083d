#include "app/EditorWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

// The Disk Layout view in the editor window at its default size, in every language the action
// ships: no text of the view is cut.
class tst_ViewFits : public QObject {
    Q_OBJECT
private slots:
    void everyTextFitsAtTheDefaultSize_data();
    void everyTextFitsAtTheDefaultSize();
};

namespace {

// Every file system and free space, two FAT partitions to show both warnings, one sized in gigabytes
// beside shares that leave room: the longest texts the view has.
const QByteArray longestTexts = R"({"pipeworks": 1, "actions": [{"action": "pipeworks.disklayout", "parameters": {
    "partitions": [
        {"fileSystem": 5, "volumeName": "EFI", "percentSize": 5.0, "absoluteSize": 0.0, "minimumSize": 0.5, "locked": false},
        {"fileSystem": 4, "volumeName": "System", "percentSize": 30.0, "absoluteSize": 0.0, "minimumSize": 5.0, "locked": false},
        {"fileSystem": 3, "volumeName": "Home", "percentSize": 20.0, "absoluteSize": 0.0, "minimumSize": 0.0, "locked": false},
        {"fileSystem": 2, "volumeName": "Data", "percentSize": 20.0, "absoluteSize": 0.0, "minimumSize": 0.0, "locked": false},
        {"fileSystem": 1, "volumeName": "Old", "percentSize": 10.0, "absoluteSize": 0.0, "minimumSize": 0.0, "locked": false},
        {"fileSystem": -1, "volumeName": "freeSpace", "percentSize": 5.0, "absoluteSize": 0.0, "minimumSize": 0.0, "locked": false},
        {"fileSystem": 5, "volumeName": "Shared", "percentSize": 0.0, "absoluteSize": 123.25, "minimumSize": 0.0, "locked": false}],
    "confirmErase": true, "specifyTarget": false, "targetVolume": ""}}]})";

// Where a widget's text is cut: empty when it shows whole.
QString cut(const QWidget &widget)
{
    const QSize hint = widget.sizeHint();
    const QString name
        = widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        if (label->text().isEmpty())
            return QString();
        if (label->wordWrap()) {
            if (label->height() < label->heightForWidth(label->width()))
                return QStringLiteral("%1 \"%2\" is %3 high of %4")
                    .arg(name, label->text())
                    .arg(label->height())
                    .arg(label->heightForWidth(label->width()));
            return QString();
        }
    }
    if (widget.width() < hint.width())
        return QStringLiteral("%1 is %2 wide of %3").arg(name).arg(widget.width()).arg(hint.width());
    return QString();
}

} // namespace

void tst_ViewFits::everyTextFitsAtTheDefaultSize_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
}

void tst_ViewFits::everyTextFitsAtTheDefaultSize()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("longest.workflow"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(longestTexts);
    file.close();

    // The action's string table follows the locale its bundle is opened in.
    pipeworks::ActionRegistry registry;
    EditorWindow window(registry, false);
    QVERIFY(window.openWorkflow(path, nullptr));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), EditorWindow::defaultSize);
    QWidget *view = window.action(0)->view();
    QVERIFY(view);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // The whole view is in the window: nothing runs off to the right.
    auto *scroll = qobject_cast<QScrollArea *>(window.centralWidget());
    QVERIFY(scroll);
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(view->mapTo(scroll->viewport(), QPoint(view->width(), 0)).x() <= scroll->viewport()->width());

    QStringList problems;
    int checked = 0;
    for (QWidget *widget : view->findChildren<QWidget *>()) {
        if (!widget->isVisible()
            || !(qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
                || qobject_cast<QComboBox *>(widget)))
            continue;
        ++checked;
        const QString problem = cut(*widget);
        if (!problem.isEmpty())
            problems << problem;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    // The labels, boxes, buttons and menus of the inspector, the warnings, the total and the legend.
    QVERIFY(checked > 20);

    // The minimum and maximum rows read as one column each: box, field and unit start alike.
    for (const char *pair : { "SizeButton", "SizeField", "SizeUnits" }) {
        const auto *minimum = view->findChild<QWidget *>(QStringLiteral("minimum") + QLatin1String(pair));
        const auto *maximum = view->findChild<QWidget *>(QStringLiteral("maximum") + QLatin1String(pair));
        QVERIFY(minimum && maximum);
        QCOMPARE(maximum->mapTo(view, QPoint()).x(), minimum->mapTo(view, QPoint()).x());
    }
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(tst_ViewFits)
#include "tst_view_fits.moc"
