/*
 * Turns the live widgets of an action's view into nested maps and lists of plain numbers.
 * describe() walks the split view first, pairing panes, lock points and dividers by index, then
 * gathers the controls by object name. rectIn() shifts each rectangle from its widget's
 * coordinates to the window's.
 */
#include "app/ViewGeometry.h"

#include "platform/deskframe/Controls.h"
#include "platform/deskframe/SplitView.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QWidget>

namespace viewgeometry {

namespace {

QVariantList rectIn(const QWidget &window, const QWidget &widget, const QRectF &rect)
{
    // mapTo() needs the window to be an ancestor of the widget. Only the widget's origin goes
    // through it, so fractions in the rectangle survive: a corner at y 10.5 in a widget at y 100
    // gives 110.5.
    const QPointF topLeft = QPointF(widget.mapTo(&window, QPoint(0, 0))) + rect.topLeft();
    return { topLeft.x(), topLeft.y(), rect.width(), rect.height() };
}

bool isControl(const QWidget *widget)
{
    return qobject_cast<const deskframe::PopUpButton *>(widget) || qobject_cast<const deskframe::TextField *>(widget)
        || qobject_cast<const deskframe::CheckBox *>(widget) || qobject_cast<const deskframe::PushButton *>(widget);
}

} // namespace

QVariantMap describe(const QWidget &window, const pipeworks::PWBundleAction &action)
{
    const QWidget &view = *action.view();
    QVariantList panes;
    QVariantList dividers;
    if (const auto *split = view.findChild<deskframe::SplitView *>()) {
        for (qsizetype i = 0; i < split->subviews().size(); ++i) {
            const QWidget *pane = split->subviews().at(i);
            QVariantMap entry{ { QStringLiteral("rect"), rectIn(window, *pane, QRectF(pane->rect())) } };
            const auto lock = action.pointOnItem(int(i), pipeworks::PWBundleAction::ItemSpot::Lock);
            if (lock && lock->widget) {
                const QPointF point = QPointF(lock->widget->mapTo(&window, QPoint(0, 0))) + lock->point;
                entry.insert(QStringLiteral("lock"), QVariantList{ point.x(), point.y() });
            }
            panes << entry;
            // Three panes give dividers for i = 0 and 1 only. The QVariant keeps a divider's four
            // numbers together as one entry; a bare list would be appended number by number.
            if (i + 1 < split->subviews().size())
                dividers << QVariant(rectIn(window, *split, split->dividerRect(int(i))));
        }
    }
    QVariantMap controls;
    for (const QWidget *widget : view.findChildren<QWidget *>()) {
        // isVisible() is also false under a hidden parent. Visible controls that share a name
        // share a key, and the last one found stays.
        if (isControl(widget) && !widget->objectName().isEmpty() && widget->isVisible())
            controls.insert(widget->objectName(), rectIn(window, *widget, QRectF(widget->rect())));
    }
    return { { QStringLiteral("window"), QVariantList{ window.width(), window.height() } },
        { QStringLiteral("panes"), panes }, { QStringLiteral("dividers"), dividers },
        { QStringLiteral("controls"), controls } };
}

} // namespace viewgeometry
