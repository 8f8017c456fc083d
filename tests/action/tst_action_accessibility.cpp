/*
 * Opens the action on small plans, selects panes by mouse and checks what a screen reader is told
 * about panes and controls: names, roles, states, descriptions. Order counts, since the reason a
 * disabled control gives depends on the selected partition: a test opens the action, clicks a
 * pane, then reads. walk goes through the accessible tree, clickPane makes the selection and
 * descriptionOf fetches the reason, which has to equal the tooltip. Each test opens an action of
 * its own, so no selection or lock carries over to the next.
 */
#include "ActionFixture.h"
#include "layout/VKPartitionResizeView.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// System 50, Home 30 locked, free space 19, Tiny 1 (too small to draw: shown at the minimum height).
QVariantMap mixedPlan()
{
    // The shares add up to 100, so on a disk of 100 GB a percentage and its gigabytes are the same
    // number: Home is 30 % and 30 GB. The order matters as well, because the tests pick panes by
    // position: 0 System, 1 Home, 2 free space, 3 Tiny.
    return withPartitions({ partitionEntry(FileSystemCode::NativeExtendedJournaled, "System", 50.0f),
        partitionEntry(FileSystemCode::NativeExtendedJournaled, "Home", 30.0f, true),
        partitionEntry(FileSystemCode::FreeSpace, "", 19.0f), partitionEntry(FileSystemCode::MSDOS, "Tiny", 1.0f) });
}

// Every interface below the root, as a screen reader walks them.
void walk(QAccessibleInterface *root, const std::function<void(QAccessibleInterface *)> &visit)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        // child() may return null for an index; such a gap is skipped and the siblings after it
        // are still walked.
        if (!child)
            continue;
        // A child is visited before its own children and siblings go in order, so comparing the
        // collected pane names checks their order in the tree too.
        visit(child);
        walk(child, visit);
    }
}

// Goes by widget class and counts labels as controls. qobject_cast turns a null object into null,
// so an accessible interface without an object is no control.
bool isControl(const QObject *object)
{
    return qobject_cast<const deskframe::PopUpButton *>(object) || qobject_cast<const deskframe::TextField *>(object)
        || qobject_cast<const deskframe::CheckBox *>(object) || qobject_cast<const deskframe::PushButton *>(object)
        || qobject_cast<const deskframe::Label *>(object);
}

// Selects partition `k`, counted from 0 at the top. The click lands 5 points from the right edge
// at half height, away from the padlock in the bottom-left corner, so it selects without toggling
// the lock. `k` has to be the position of an existing pane, as at() does not accept others.
void clickPane(const DiskLayoutAction &action, int k)
{
    QWidget *pane = action.layoutEditor().splitVolumeView()->subviews().at(k);
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(pane->width() - 5, pane->height() / 2));
}

// `widget` must not be null and must have an accessible interface: the result of the query is used
// without a check.
QString descriptionOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The names of the widgets whose enabled state changed while it watched them.
class EnabledChanges : public QObject {
public:
    // A widget without an object name adds an empty string, so its change still makes the list
    // differ from an empty one.
    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            names << watched->objectName();
        // False passes the event on to the widget, so watching does not alter how the control
        // behaves.
        return false;
    }
};

} // namespace

class TestActionAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyPaneAndControlIsNamedAndEveryRefusalExplained()
    {
        auto opened = openAction(mixedPlan());
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Home selected: locked, so most of the inspector is off.
        clickPane(action, 1);
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(action.view());
        QVERIFY(view);

        QStringList panes;
        int controls = 0;
        int refused = 0;
        // A failed check in here returns from the lambda and not from the test: the failure is
        // recorded, and the walk goes on to the next interface.
        walk(view, [&](QAccessibleInterface *accessible) {
            QObject *object = accessible->object();
            const QString name = accessible->text(QAccessible::Name);
            if (auto *pane = qobject_cast<VKPartitionResizeView *>(object)) {
                QCOMPARE(accessible->role(), QAccessible::ListItem);
                QVERIFY(accessible->state().selectable);
                // Compared with the record instead of a fixed value, so the unselected panes are
                // checked as well: true for Home, false for the other three.
                QCOMPARE(bool(accessible->state().selected), pane->partition()->selected());
                QVERIFY2(name.contains(QStringLiteral("\u00a0%")), qPrintable(name));
                panes << name;
                if (pane->shrunk())
                    QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(), qPrintable(name));
                return;
            }
            auto *widget = qobject_cast<QWidget *>(object);
            // isControl comes first because `widget` is null for an object that is no QWidget.
            // Hidden controls are left out, since a user cannot reach them.
            if (!isControl(object) || !widget->isVisible())
                return;
            ++controls;
            QVERIFY2(!name.isEmpty(), qPrintable(object->objectName()));
            if (!widget->isEnabled()) {
                ++refused;
                QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(), qPrintable(object->objectName()));
                // Sighted users get the reason from the tooltip, others from the description; the
                // two must not drift apart.
                QCOMPARE(widget->toolTip(), accessible->text(QAccessible::Description));
            }
        });

        // A share says what it stands for on the editor's disk of 100 GB.
        QCOMPARE(panes,
            (QStringList{ QStringLiteral("System, 50\u00a0%, 50\u00a0GB of 100\u00a0GB, Extended (Journaled)"),
                QStringLiteral("Home, 30\u00a0%, 30\u00a0GB of 100\u00a0GB, Extended (Journaled), locked"),
                QStringLiteral("Free Space, 19\u00a0%, 19\u00a0GB of 100\u00a0GB"),
                QStringLiteral(
                    "Tiny, 1\u00a0%, 1\u00a0GB of 100\u00a0GB, MS-DOS (FAT), shown at the minimum height") }));
        // The checks in the lambda would all pass if the walk met no control at all. This lower
        // bound rules that out, and leaves room for controls added later.
        QVERIFY(controls >= 15);
        // Delete, split, name, format, type, the size menu and field, the minimum and maximum size boxes and
        // fields, the target field.
        QCOMPARE(refused, 12);
        QCOMPARE(descriptionOf(action.inspector().controls().formatMenu), QStringLiteral("Home is locked"));
        QCOMPARE(
            action.layoutEditor().splitVolumeView()->accessibleName(), QStringLiteral("Disk layout, 4 Partitions"));
        // System's divider touches Home: the pane says why Alt+Down cannot move it, the divider shows it.
        QCOMPARE(descriptionOf(action.layoutEditor().splitVolumeView()->subviews().at(0)),
            QStringLiteral("Its divider cannot move: Home is locked"));
        // Divider 0 lies between panes 0 and 1, System and Home. Home's lock holds it although
        // System itself is unlocked.
        QCOMPARE(action.layoutEditor().splitDelegate().splitViewRefusalForDivider(
                     action.layoutEditor().splitVolumeView(), 0),
            QStringLiteral("Home is locked"));
        QCOMPARE(descriptionOf(action.layoutEditor().splitVolumeView()->subviews().at(3)),
            QStringLiteral("Shown at the minimum height: its share is too small to draw"));
    }

    void labelledControlsAreTiedToTheirLabels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::newRow("count menu") << "volumeSchemeMenu"
                                    << "Plan:";
        QTest::newRow("name") << "nameTextField"
                              << "Name:";
        QTest::newRow("format") << "formatMenu"
                                << "Format:";
        QTest::newRow("size") << "sizeTextField"
                              << "Size:";
        QTest::newRow("type") << "typeMenu"
                              << "Type:";
    }

    void labelledControlsAreTiedToTheirLabels()
    {
        QFETCH(QString, control);
        QFETCH(QString, label);
        auto opened = openAction(mixedPlan());
        QVERIFY(opened);
        // The column holds the object name from the interface file, so renaming a control there
        // breaks its row.
        QWidget *widget = opened->window->findChild<QWidget *>(control);
        QVERIFY(widget);
        // The label is what a screen reader says before the control's own name or value.
        const auto relations = QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
        // Checked before first() is used, which needs a list that is not empty. A second label
        // would be read out as well, so exactly one is wanted.
        QCOMPARE(relations.size(), 1);
        QCOMPARE(relations.first().first->text(QAccessible::Name), label);
    }

    void refusalsSayWhy_data()
    {
        QTest::addColumn<QVariantMap>("plan");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("reason");
        // 16 × 6.25 = 100, all exact in single precision: a valid plan that is full.
        const QVariantMap sixteen = withPartitions(QVariantList(16, partitionEntry(2, "P", 6.25f)));
        QTest::newRow("split of free space") << mixedPlan() << 2 << "splitButton"
                                             << "Free space cannot be split";
        QTest::newRow("split of a full plan") << sixteen << 0 << "splitButton"
                                              << "A plan holds at most 16 partitions";
        // System is the first partition, so Home is its one neighbour, and Home is locked.
        QTest::newRow("delete beside a locked partition") << mixedPlan() << 0 << "deleteButton"
                                                          << "Delete needs an unlocked neighbour to take the share";
        QTest::newRow("delete of the only partition")
            << withPartitions({ partitionEntry(2, "Only", 100.0f) }) << 0 << "deleteButton"
            << "A plan keeps at least one partition";
        QTest::newRow("minimum size without its box") << mixedPlan() << 0 << "minimumSizeField"
                                                      << "Tick Minimum size to enter one";
        QTest::newRow("maximum size without its box") << mixedPlan() << 0 << "maximumSizeField"
                                                      << "Tick Maximum size to enter one";
        QTest::newRow("type of free space") << mixedPlan() << 2 << "typeMenu"
                                            << "Free space has no partition type";
        QTest::newRow("target without its box") << mixedPlan() << 0 << "targetVolumeField"
                                                << "Tick Target volume to name one";
    }

    void refusalsSayWhy()
    {
        QFETCH(QVariantMap, plan);
        QFETCH(int, selected);
        QFETCH(QString, control);
        QFETCH(QString, reason);
        auto opened = openAction(plan);
        QVERIFY(opened);
        clickPane(*opened->action, selected);
        QWidget *widget = opened->window->findChild<QWidget *>(control);
        QVERIFY(widget);
        // Without this a control that is enabled, but has the expected text as its ordinary
        // tooltip, would pass.
        QVERIFY(!widget->isEnabled());
        QCOMPARE(widget->toolTip(), reason);
        QCOMPARE(descriptionOf(widget), reason);
    }

    // A drag step refreshes the inspector: controls whose state stays are not switched on and off again
    // (each switch repaints them), and the refusals are still there when the drag has ended.
    void dragStepsLeaveUnchangedControlsAlone()
    {
        // Free space selected: its Split stays disabled through the drag.
        auto opened = openAction(withPartitions({ partitionEntry(2, "Data", 50.0f), partitionEntry(-1, "", 50.0f) }));
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        clickPane(action, 1);
        QPushButton *split = action.inspector().controls().splitButton;
        QVERIFY(!split->isEnabled());
        const QString refusal = split->toolTip();
        QCOMPARE(refusal, QStringLiteral("Free space cannot be split"));

        EnabledChanges changes;
        // Installed after the click on the free space, so the changes that selecting causes are
        // not counted. `changes` is destroyed before `opened`, and Qt drops an event filter whose
        // object is gone.
        for (QWidget *control : opened->window->findChildren<QWidget *>())
            control->installEventFilter(&changes);
        deskframe::SplitView *splitView = action.layoutEditor().splitVolumeView();
        // The middle of the divider, so that the press takes hold of it and not of a pane beside
        // it.
        const QPoint grab = splitView->dividerRect(0).center().toPoint();
        QTest::mousePress(splitView, Qt::LeftButton, {}, grab);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(splitView, grab + QPoint(0, 2 * step));
        QTest::mouseRelease(splitView, Qt::LeftButton, {}, grab + QPoint(0, 8));
        // The mouse took the divider down 8 points in steps of 2; this takes back 3 by the other
        // way of moving it. The net 5 points down leave the upper share above its 50, which proves
        // that the drag took effect and the empty list of changes means something.
        splitView->moveDividerBy(0, -3.0f);

        QVERIFY(sharesOf(action).at(0) > 50.0f);
        // Comparing the whole list, not its length, makes a failure name the controls that were
        // switched.
        QCOMPARE(changes.names, QStringList());
        QCOMPARE(split->toolTip(), refusal);
        QCOMPARE(descriptionOf(split), refusal);
    }

    void enabledAgainTheControlGetsItsOwnToolTipBack()
    {
        auto opened = openAction(mixedPlan());
        QVERIFY(opened);
        DiskLayoutAction &action = *opened->action;
        // Read before any pane is clicked, so it is the text the control starts with. The refusal
        // for free space then replaces it, and going back to an ordinary partition has to restore
        // exactly this text.
        const QString own = action.inspector().controls().splitButton->toolTip();
        clickPane(action, 2);
        QCOMPARE(action.inspector().controls().splitButton->toolTip(), QStringLiteral("Free space cannot be split"));
        clickPane(action, 0);
        QVERIFY(action.inspector().controls().splitButton->isEnabled());
        QCOMPARE(action.inspector().controls().splitButton->toolTip(), own);
        // Without a description of its own, assistive technology reads the tooltip.
        QCOMPARE(descriptionOf(action.inspector().controls().splitButton), own);
    }
};

// The test class with its Q_OBJECT stands in a .cpp file, so moc's output has to be included after
// it; without that the class would lack its meta-object code and not link.
QTEST_MAIN(TestActionAccessibility)
#include "tst_action_accessibility.moc"
