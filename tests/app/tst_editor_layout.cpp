#include "TestFiles.h"

#include "app/ActionFrame.h"
#include "app/EditorWindow.h"
#include "app/ProgramSettings.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// How the window shares its height: the actions first, the results pane the rest.
class tst_EditorLayout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void actionsGetTheirHeightFirst_data();
    void actionsGetTheirHeightFirst();
    void addedActionIsShownAndSelected();
    void chosenActionShowsFromItsTitleBar_data();
    void chosenActionShowsFromItsTitleBar();
    void sizeAndPanesAreRemembered();
    void foldsAreRememberedForEachFile();

private:
    QTemporaryDir m_dir;
    pipeworks::ActionRegistry m_registry;
};

using testfiles::fileHolding;

namespace {

const QByteArray diskLayoutEntry = R"({"action": "pipeworks.disklayout"})";

QByteArray workflowWith(int actions)
{
    QByteArrayList entries;
    for (int i = 0; i < actions; ++i)
        entries << diskLayoutEntry;
    return "{\"pipeworks\": 1, \"actions\": [" + entries.join(", ") + "]}";
}

} // namespace

void tst_EditorLayout::init()
{
    QVERIFY(qEnvironmentVariable("XDG_CONFIG_HOME").contains(QStringLiteral("test-config")));
    ProgramSettings().clear();
}

void tst_EditorLayout::actionsGetTheirHeightFirst_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("fits");
    QTest::newRow("empty") << workflowWith(0) << true;
    QTest::newRow("unreadable") << QByteArray("{\"pipeworks\": 1, \"actions\": [") << true;
    QTest::newRow("one action") << workflowWith(1) << true;
    QTest::newRow("three actions") << workflowWith(3) << false;
}

void tst_EditorLayout::actionsGetTheirHeightFirst()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, fits);
    EditorWindow window(m_registry, false);
    window.openWorkflow(fileHolding(m_dir, QStringLiteral("layout.workflow"), content), nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *scroll = qobject_cast<QScrollArea *>(window.centralWidget());
    auto *results = window.findChild<QDockWidget *>(QStringLiteral("resultsDock"));
    QVERIFY(scroll && results);
    const int needed = scroll->widget()->minimumSizeHint().height() + 2 * scroll->frameWidth();
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("emptyWorkflowHint"))->isVisible(), window.actionCount() == 0);
    // However many actions there are, the results keep a third of the window at the least.
    const int third = (window.height() + 2) / 3;
    QVERIFY2(results->height() >= third, qPrintable(QStringLiteral("results %1 high").arg(results->height())));
    if (fits) {
        // Exactly what the actions need (or the least a scroll area takes), no scroll bar; everything
        // else is the results pane's.
        QCOMPARE(scroll->height(), std::max(needed, scroll->minimumSizeHint().height()));
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
    } else {
        // More than the window holds: the results pane keeps its third and the actions scroll.
        QVERIFY(scroll->height() < needed);
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        QCOMPARE(results->height(), third);
    }
}

void tst_EditorLayout::addedActionIsShownAndSelected()
{
    EditorWindow window(m_registry, false);
    QVERIFY(window.openWorkflow(fileHolding(m_dir, QStringLiteral("empty.workflow"), workflowWith(0)), nullptr));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    auto *scroll = qobject_cast<QScrollArea *>(window.centralWidget());
    auto *results = window.findChild<QDockWidget *>(QStringLiteral("resultsDock"));
    const int emptyResults = results->height();

    // The first action takes the height its view needs from the results pane.
    window.addWorkflowAction(QStringLiteral("pipeworks.disklayout"));
    QTRY_VERIFY(results->height() < emptyResults - 300);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());

    for (int added = 2; added <= 3; ++added) {
        window.addWorkflowAction(QStringLiteral("pipeworks.disklayout"));
        QCOMPARE(window.actionCount(), added);
        QWidget *view = window.action(added - 1)->view();
        QWidget *frame = view->parentWidget();
        // Its whole frame is in the visible part of the actions, and the keyboard is in its view.
        const QRect shown(frame->mapTo(scroll->viewport(), QPoint(0, 0)), frame->size());
        QTRY_VERIFY2(scroll->viewport()->rect().contains(shown.topLeft())
                && shown.top() + view->minimumHeight() <= scroll->viewport()->height(),
            qPrintable(
                QStringLiteral("frame at %1, viewport %2 high").arg(shown.top()).arg(scroll->viewport()->height())));
        QVERIFY(QApplication::focusWidget() && view->isAncestorOf(QApplication::focusWidget()));
    }
}

void tst_EditorLayout::chosenActionShowsFromItsTitleBar_data()
{
    QTest::addColumn<bool>("byOutline");
    QTest::newRow("chosen in the outline") << true;
    QTest::newRow("unfolded by its disclosure button") << false;
}

void tst_EditorLayout::chosenActionShowsFromItsTitleBar()
{
    // A window lower than an action's frame, scrolled to its end: the middle action, chosen, shows
    // from its title bar down rather than from its middle.
    QFETCH(bool, byOutline);
    EditorWindow window(m_registry, false);
    QVERIFY(window.openWorkflow(fileHolding(m_dir, QStringLiteral("three.workflow"), workflowWith(3)), nullptr));
    window.resize(900, 560);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *scroll = qobject_cast<QScrollArea *>(window.centralWidget());
    ActionFrame *middle = window.frame(1);
    QTRY_VERIFY(middle->height() > scroll->viewport()->height());
    QScrollBar *bar = scroll->verticalScrollBar();
    bar->setValue(bar->maximum());

    if (byOutline) {
        auto *outline = window.findChild<QListWidget *>(QStringLiteral("outline"));
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(outline->item(1)).center());
    } else {
        QTest::mouseClick(middle->foldButton(), Qt::LeftButton);
        QVERIFY(middle->isFolded());
        QTest::mouseClick(middle->foldButton(), Qt::LeftButton);
        QVERIFY(!middle->isFolded());
    }
    QApplication::processEvents();
    QCOMPARE(middle->mapTo(scroll->viewport(), QPoint(0, 0)).y(), 0);
}

void tst_EditorLayout::sizeAndPanesAreRemembered()
{
    const QString path = fileHolding(m_dir, QStringLiteral("one.workflow"), workflowWith(1));
    int libraryWidth = 0;
    int resultsHeight = 0;
    {
        EditorWindow window(m_registry, true);
        QVERIFY(window.openWorkflow(path, nullptr));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(1000, 820);
        auto *library = window.findChild<QDockWidget *>(QStringLiteral("libraryDock"));
        window.resizeDocks({ library }, { 320 }, Qt::Horizontal);
        QTRY_COMPARE(library->width(), 320);
        libraryWidth = library->width();
        // The user gives the results more room than the actions leave them.
        auto *results = window.findChild<QDockWidget *>(QStringLiteral("resultsDock"));
        resultsHeight = results->height() + 90;
        window.resizeDocks({ results }, { resultsHeight }, Qt::Vertical);
        QTRY_COMPARE(results->height(), resultsHeight);
        QVERIFY(window.close());
    }
    EditorWindow again(m_registry, true);
    QVERIFY(again.openWorkflow(path, nullptr));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.size(), QSize(1000, 820));
    QTRY_COMPARE(again.findChild<QDockWidget *>(QStringLiteral("libraryDock"))->width(), libraryWidth);
    // Shown again, the window keeps the results' height rather than fit them to the actions anew.
    QTest::qWait(50);
    QCOMPARE(again.findChild<QDockWidget *>(QStringLiteral("resultsDock"))->height(), resultsHeight);

    // A replayed window starts at its default size whatever was remembered.
    EditorWindow replayed(m_registry, false);
    QCOMPARE(replayed.size(), EditorWindow::defaultSize);
}

void tst_EditorLayout::foldsAreRememberedForEachFile()
{
    const QString folding = fileHolding(m_dir, QStringLiteral("folding.workflow"), workflowWith(3));
    const QString other = fileHolding(m_dir, QStringLiteral("other.workflow"), workflowWith(3));
    const auto foldedOf = [](const EditorWindow &window) {
        QList<bool> folded;
        for (int i = 0; i < window.actionCount(); ++i)
            folded << window.frame(i)->isFolded();
        return folded;
    };
    {
        EditorWindow window(m_registry, true);
        QVERIFY(window.openWorkflow(folding, nullptr));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.frame(1)->foldButton(), Qt::LeftButton);
        QCOMPARE(foldedOf(window), (QList<bool>{ false, true, false }));
        // Folded, the view is gone and its frame is its title bar alone.
        QVERIFY(!window.action(1)->view()->isVisible());
        QTRY_VERIFY(window.frame(1)->height() < 60);
        QVERIFY(window.close());
    }
    EditorWindow again(m_registry, true);
    QVERIFY(again.openWorkflow(folding, nullptr));
    QCOMPARE(foldedOf(again), (QList<bool>{ false, true, false }));
    // Another file with the same actions has folds of its own: none.
    QVERIFY(again.openWorkflow(other, nullptr));
    QCOMPARE(foldedOf(again), (QList<bool>{ false, false, false }));
    // A replayed window remembers nothing.
    EditorWindow replayed(m_registry, false);
    QVERIFY(replayed.openWorkflow(folding, nullptr));
    QCOMPARE(foldedOf(replayed), (QList<bool>{ false, false, false }));
}

QTEST_MAIN(tst_EditorLayout)
#include "tst_editor_layout.moc"
