/*
 * Drives an opened Disk Layout action as a user would, with clicks, keys, drags and window sizes
 * drawn from a seeded generator, and checks the rules of the view after each step. act() picks one
 * action, performs it, lets the events settle and returns a line describing it; violation() then
 * compares the plan, the panes and what the host would store. actAndCheck() ties them together,
 * compares the plan's total before and after, and returns a report at the first broken rule. The
 * two flags act() sets tell it which total to compare, or to compare none.
 */
#include "RandomUser.h"

#include "PlanInvariants.h"

#include "layout/VKPartitionResizeView.h"
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonWriter.h"
#include "replay/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// How many of the latest actions the report of a failure lists.
constexpr size_t kRememberedActions = 12;
// In percent of the whole disk, and the larger of the two tolerances for ordinary plans: at a
// total of 100 the relative one gives 0.0001. The relative one takes over above a total of 1000.
constexpr double kTotalTolerance = 1e-3;
// A float keeps about seven digits: a move between shares of 1e38 rounds by far more than a millionth.
constexpr double kRelativeTotalTolerance = 1e-6;

// Inputs at the edges of number parsing and of display: empty, negative, zero with a sign, no
// number at all, text with a unit, markup, non-Latin letters and a very long line. 1e39 fits a
// double but not a float, and 1e308 is close to the limit of a double.
const QStringList kTexts = {
    QString(),
    QStringLiteral("0"),
    QStringLiteral("-50"),
    QStringLiteral("-0"),
    QStringLiteral("12.5"),
    QStringLiteral("100"),
    QStringLiteral("150"),
    QStringLiteral("1e308"),
    QStringLiteral("1e39"),
    QStringLiteral("-1e308"),
    QStringLiteral("99999999999999999999"),
    QStringLiteral("nan"),
    QStringLiteral("inf"),
    QStringLiteral("-inf"),
    QStringLiteral("abc"),
    QStringLiteral("  7 GB"),
    QStringLiteral("0.0000001"),
    QStringLiteral("<img src=x>"),
    QStringLiteral("Daten \u00fc\u00df \u6570\u636e"),
    QString(5000, QLatin1Char('W')),
};

// processEvents does not carry out deleteLater() requests when it is called outside a running
// event loop, so they are sent by hand. Handling one event may post others, hence several rounds.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// isVisible() is false when a parent is hidden, so a field on a hidden page does not count as
// reachable. A null widget is not reachable either.
bool reachable(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

} // namespace

// Keeps references to the opened action, which has to outlive this object. The seed is kept
// besides the generator, since the report needs it to repeat a run.
RandomUser::RandomUser(OpenedAction &opened, quint32 seed)
    : m_opened(opened)
    , m_action(*opened.action)
    , m_seed(seed)
    , m_random(seed)
{
}

QString RandomUser::text()
{
    // Three times in four a text from the list above, otherwise a random number.
    if (below(4) > 0)
        return kTexts.at(below(static_cast<int>(kTexts.size())));
    // From -100 up to 200, with one to ten significant digits. Few digits can bring an exponent:
    // 123.4 with one digit is typed as "1e+02".
    return QString::number(m_random.generateDouble() * 300.0 - 100.0, 'g', 1 + below(10));
}

QString RandomUser::clickPane()
{
    const auto all = panes();
    if (all.isEmpty())
        return QStringLiteral("click pane: none");
    const int k = below(static_cast<int>(all.size()));
    QWidget *pane = all.at(k);
    // A pane may have shrunk to nothing; qMax keeps the range at one value, so the point is then
    // 0,0.
    const QPoint point(below(qMax(1, pane->width())), below(qMax(1, pane->height())));
    QTest::mouseClick(pane, Qt::LeftButton, {}, point);
    return QStringLiteral("click pane %1 at %2,%3").arg(k).arg(point.x()).arg(point.y());
}

QString RandomUser::clickPadlock()
{
    const auto all = panes();
    if (all.isEmpty())
        return QStringLiteral("click lock: none");
    const int k = below(static_cast<int>(all.size()));
    auto *pane = qobject_cast<VKPartitionResizeView *>(all.at(k));
    // An empty rectangle stands both for a pane of another class and for a pane that shows no
    // padlock. The step then does nothing but is still described, so the list of last actions has
    // no gap.
    const QRectF padlock = pane ? pane->padlockRect() : QRectF();
    if (padlock.isEmpty())
        return QStringLiteral("click lock %1: no padlock").arg(k);
    QTest::mouseClick(pane, Qt::LeftButton, {}, padlock.center().toPoint());
    return QStringLiteral("click lock %1").arg(k);
}

QString RandomUser::pressTab()
{
    // With no focus anywhere the key goes to the window.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_opened.window.get();
    const bool back = below(2) == 0;
    QTest::keyClick(target, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return QStringLiteral("key %1 in %2")
        .arg(back ? QStringLiteral("backtab") : QStringLiteral("tab"), target->objectName());
}

QString RandomUser::dragDivider()
{
    deskframe::SplitView *split = m_action.layoutEditor().splitVolumeView();
    // Dividers lie between neighbouring panes, so one pane has none and three panes have two.
    const int dividers = static_cast<int>(split->subviews().size()) - 1;
    if (dividers < 1)
        return QStringLiteral("drag: no divider");
    const int index = below(dividers);
    // Half of the drags are short, from -20 to 20 pixels, and half are long, from -200 to 200, far
    // enough to press panes against their limits.
    const int distance = below(2) == 0 ? below(41) - 20 : below(401) - 200;
    userinput::dragDivider(split, index, distance);
    return QStringLiteral("drag divider %1 by %2").arg(index).arg(distance);
}

QString RandomUser::typeInto(deskframe::TextField *field)
{
    const QString typed = text();
    // Cut to 40 characters, or the text of 5000 letters would fill the report.
    const QString what = QStringLiteral("type %1 \"%2\"").arg(field->objectName(), typed.left(40));
    if (!reachable(field))
        return what + QStringLiteral(" (not reachable)");
    // The order is that of a user replacing a value: focus by click, select everything, delete,
    // type. Without the selection the new text would be mixed into the old one.
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    userinput::typeText(field, typed);
    // Mostly Return; sometimes the user leaves the field with Tab instead.
    QTest::keyClick(field, below(4) == 0 ? Qt::Key_Tab : Qt::Key_Return);
    return what;
}

QString RandomUser::choose(deskframe::PopUpButton *menu)
{
    // The check for an empty menu also keeps below() from being asked for a number out of none.
    if (!reachable(menu) || menu->count() == 0)
        return QStringLiteral("choose %1 (not reachable)").arg(menu->objectName());
    const int index = below(menu->count());
    // The click opens the list and settle() lets it appear. Setting the current index just
    // highlights the row; the Return key is what chooses it, as with a real user.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rect().center());
    settle();
    QAbstractItemView *list = menu->view();
    list->setCurrentIndex(menu->model()->index(index, menu->modelColumn(), menu->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    return QStringLiteral("choose %1 %2").arg(menu->objectName()).arg(index);
}

QString RandomUser::clickBox(QCheckBox *box)
{
    if (!reachable(box))
        return QStringLiteral("check %1 (not reachable)").arg(box->objectName());
    clickCheckBox(box);
    return QStringLiteral("check %1").arg(box->objectName());
}

QString RandomUser::press(QPushButton *button)
{
    // Sent without asking whether the button can be reached: a disabled one gets no mouse events
    // from Qt, and the step then changes nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return QStringLiteral("press %1").arg(button->objectName());
}

QString RandomUser::resizeWindow()
{
    // Widths from 120 to 1519 and heights from 80 to 1179, so the view is also tried far smaller
    // than it would normally be. The view gets the size as well as the window.
    const QSize size(120 + below(1400), 80 + below(1100));
    m_opened.window->resize(size);
    m_action.view()->resize(size);
    return QStringLiteral("resize %1 %2").arg(size.width()).arg(size.height());
}

// Performs one random step and returns its description. Both flags are cleared first, so that they
// speak of this step alone.
QString RandomUser::act()
{
    DiskLayoutAction &a = m_action;
    QString done;
    m_changesTotal = false;
    m_dragged = false;
    // The number of case labels is the weight of a step: clicking a pane and dragging a divider
    // have three in twenty each, resizing has the one value left for the default.
    switch (below(20)) {
    case 0:
    case 1:
    case 2:
        done = clickPane();
        break;
    case 3:
        done = clickPadlock();
        break;
    case 4:
        done = pressTab();
        break;
    case 5:
    case 6:
    case 7:
        done = dragDivider();
        m_dragged = true;
        break;
    case 8:
    case 9:
        done = typeInto(a.inspector().controls().sizeTextField);
        break;
    case 10:
        done = typeInto(a.inspector().controls().nameTextField);
        break;
    case 11:
        done = typeInto(
            below(2) == 0 ? a.inspector().controls().minimumSizeField : a.inspector().controls().targetVolumeField);
        break;
    case 12:
        done = choose(a.inspector().controls().sizeMenu);
        break;
    case 13:
        done = choose(a.inspector().controls().formatMenu);
        break;
    case 14:
        // A new plan of equal partitions throws the edits away: chosen less often.
        if (below(3) == 0) {
            done = choose(a.inspector().controls().volumeSchemeMenu);
            // Set even if the menu could not be reached; the total is then simply not compared for
            // this step.
            m_changesTotal = true;
        } else {
            done = clickPane();
        }
        break;
    case 15:
        done = clickBox(below(2) == 0 ? static_cast<QCheckBox *>(a.inspector().controls().lockedForEditingButton)
                                      : static_cast<QCheckBox *>(a.inspector().controls().minimumSizeButton));
        break;
    case 16:
        done = clickBox(a.view()->findChild<QCheckBox *>(QStringLiteral("specifyTargetButton")));
        break;
    case 17:
        done = press(a.inspector().controls().splitButton);
        break;
    case 18:
        done = press(a.inspector().controls().deleteButton);
        break;
    default:
        done = resizeWindow();
        break;
    }
    // The checks that follow must see the view after its delayed updates and deletions.
    settle();
    return done;
}

// Returns the first broken rule, or an empty text. The order matters: later checks rely on a plan
// that exists and on one pane for each record. It is not a pure look at the state, since it also
// has the action store its parameters and run.
QString RandomUser::violation(bool finiteRecords) const
{
    const PartitionListRef &plan = m_action.currentPartitionList();
    if (!plan || plan->empty())
        return QStringLiteral("no plan");
    const QString broken = planinvariants::violation(m_action.replayPlanValues(), finiteRecords);
    if (!broken.isEmpty())
        return broken;
    // The rules above look at what the plan reports; this asks whether the record the action holds
    // as selected is really one of the list.
    if (indexOfRecord(*plan, m_action.selectedPartition().get()) < 0)
        return QStringLiteral("the selected record is not in the plan");
    const auto all = panes();
    // Has to come before the loop, which uses the pane's index to reach into the plan.
    if (all.size() != static_cast<qsizetype>(plan->size()))
        return QStringLiteral("%1 panes for %2 records").arg(all.size()).arg(plan->size());
    for (qsizetype k = 0; k < all.size(); ++k) {
        const auto *pane = qobject_cast<const VKPartitionResizeView *>(all.at(k));
        if (!pane || pane->partition() != (*plan)[static_cast<size_t>(k)])
            return QStringLiteral("pane %1 shows another record").arg(k);
        if (!isFinite(pane->frame()))
            return QStringLiteral("pane %1's frame is not finite").arg(k);
    }
    if (!isFinite(m_action.layoutEditor().splitVolumeView()->frame()))
        return QStringLiteral("the split view's frame is not finite");

    // What the host stores and hands on reads back, and holds the plan.
    m_action.updateParameters();
    QVariant value;
    QString error;
    // Writes the parameters as JSON and reads them back, so a value that JSON cannot hold shows up
    // here.
    if (!pipeworks::parseJsonValue(
            pipeworks::JsonWriter::toJson(m_action.parameters()), QStringLiteral("parameters"), &value, &error))
        return error;
    // A missing or wrongly typed entry becomes an empty list, whose size of 0 cannot match, as the
    // plan is known not to be empty.
    if (value.toMap().value(QStringLiteral("partitions")).toList().size() != static_cast<qsizetype>(plan->size()))
        return QStringLiteral("the parameters do not hold the plan");
    // One empty dictionary goes in, and the summary is expected in the first element of the result
    // under "partitionInfo".
    const pipeworks::RunValue result
        = m_action.runWithInputFromActionError(QVariantList{ QVariantMap() }, nullptr, &error);
    if (!pipeworks::parseJsonValue(
            pipeworks::JsonWriter::runValueToJson(result), QStringLiteral("result"), &value, &error))
        return error;
    const QVariantMap summary = value.toList().value(0).toMap().value(QStringLiteral("partitionInfo")).toMap();
    if (summary.value(QStringLiteral("numberOfPartitions")).toInt() != static_cast<int>(plan->size()))
        return QStringLiteral("the run's summary does not count the plan");
    return QString();
}

// Sum of the shares in percent. With gigabytes, a record's absolute size is added as a percentage
// of the largest partition size: 50 out of 200 counts as 25. Summed as double, so that adding up
// brings no further rounding of single precision.
double RandomUser::planTotal(bool gigabytes) const
{
    double total = 0.0;
    if (const PartitionListRef &plan = m_action.currentPartitionList())
        for (const PartitionRecordRef &record : *plan) {
            total += double(record->percentOfTotal());
            if (gigabytes)
                total += record->absoluteSize() * 100.0 / m_action.layoutEditor().maxPartitionSize();
        }
    return total;
}

// Performs up to count steps and stops at the first broken rule. An empty text means that the
// steps kept the rules.
QString RandomUser::actAndCheck(int count, bool finiteRecords)
{
    std::deque<QString> recent;
    for (int i = 0; i < count; ++i) {
        // Both totals are taken in advance, because only act() decides whether the step is a drag,
        // and by then the old state is gone.
        const double sharesBefore = planTotal(false);
        const double nominalBefore = planTotal(true);
        recent.push_back(act());
        if (recent.size() > kRememberedActions)
            recent.pop_front();
        QString broken = violation(finiteRecords);
        // Edits move share between partitions; only a new plan of equal partitions sets another total.
        // Single-precision shares round each move by a few millionths of the shares moved.
        const double totalBefore = m_dragged ? nominalBefore : sharesBefore;
        // m_dragged picks the same kind of sum as for the total before; mixing the two would
        // report a change where absolute sizes are set.
        const double totalAfter = planTotal(m_dragged);
        const double tolerance = std::max(kTotalTolerance, std::fabs(totalBefore) * kRelativeTotalTolerance);
        // Looks at the total only if no other rule is broken, and skips plans whose total was
        // already infinite or not a number. The negated comparison is deliberate: a total that
        // became NaN compares false with anything, so it is reported here, whereas a plain
        // "greater than" would let it pass. For a total of 100, a change of 0.002 is reported and
        // one of 0.0005 is not.
        if (broken.isEmpty() && !m_changesTotal && std::isfinite(totalBefore)
            && !(std::fabs(totalAfter - totalBefore) <= tolerance))
            broken = QStringLiteral("the plan's total went from %1 to %2")
                         .arg(totalBefore, 0, 'g', 9)
                         .arg(totalAfter, 0, 'g', 9);
        // The seed and the step's index, counted from 0, allow the run to be repeated. The three
        // texts go into one arg() call, which fills them in together; in separate calls, a "%"
        // with a digit inside one text could be taken for a place to fill.
        if (!broken.isEmpty())
            return QStringLiteral("seed %1, action %2: %3\nlast actions:\n  %4\nplan: %5")
                .arg(m_seed)
                .arg(i)
                .arg(broken, QStringList(recent.begin(), recent.end()).join(QStringLiteral("\n  ")),
                    QString::fromUtf8(pipeworks::JsonWriter::toJson(m_action.replayPlanValues())));
    }
    return QString();
}
