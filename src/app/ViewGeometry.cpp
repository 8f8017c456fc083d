/*
 * Measures where an action's view and its surroundings lie in the window and gathers that in one
 * map. describe goes through the view's split view for panes and dividers, then through its named
 * controls, and last looks outward to the frame and the results dock. rectIn brings each rectangle
 * into the window's coordinates, so the view has to sit inside that window.
 */
#include "app/ViewGeometry.h"

#include "platform/deskframe/Controls.h"
#include "platform/deskframe/SplitView.h"
#include "platform/pipeworks/ItemListView.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QWidget>

namespace viewgeometry {

namespace {

// Takes a rectangle in the widget's own coordinates: for a widget at (10, 20) in the window, the
// rectangle (0, 100, 300, 8) gives [10, 120, 300, 8].
QVariantList rectIn(const QWidget &window, const QWidget &widget, const QRectF &rect)
{
    const QPointF topLeft = QPointF(widget.mapTo(&window, QPoint(0, 0))) + rect.topLeft();
    return { topLeft.x(), topLeft.y(), rect.width(), rect.height() };
}

bool isControl(const QWidget *widget)
{
    return qobject_cast<const deskframe::PopUpButton *>(widget) || qobject_cast<const deskframe::TextField *>(widget)
        || qobject_cast<const deskframe::CheckBox *>(widget) || qobject_cast<const deskframe::PushButton *>(widget);
}

} // namespace

// The action's view must be loaded already, as it is dereferenced at once. Without a split view,
// panes and dividers stay empty lists.
QVariantMap describe(const QWidget &window, const pipeworks::PWBundleAction &action)
{
    const QWidget &view = *action.view();
    const auto *items = qobject_cast<const pipeworks::ItemListView *>(&action);
    QVariantList panes;
    QVariantList dividers;
    if (const auto *split = view.findChild<deskframe::SplitView *>()) {
        for (qsizetype i = 0; i < split->subviews().size(); ++i) {
            const QWidget *pane = split->subviews().at(i);
            QVariantMap entry{ { QStringLiteral("rect"), rectIn(window, *pane, QRectF(pane->rect())) } };
            const auto lock
                = items ? items->pointOnItem(int(i), pipeworks::ItemListView::ItemSpot::Lock) : std::nullopt;
            // The point is relative to the widget that comes with it, not to the pane, so it is
            // mapped from there.
            if (lock && lock->widget) {
                const QPointF point = QPointF(lock->widget->mapTo(&window, QPoint(0, 0))) + lock->point;
                entry.insert(QStringLiteral("lock"), QVariantList{ point.x(), point.y() });
            }
            panes << entry;
            // A divider follows each pane but the last: three panes give dividers 0 and 1. The
            // QVariant keeps each rectangle one entry; a bare list would be appended as four
            // separate numbers.
            if (i + 1 < split->subviews().size())
                dividers << QVariant(rectIn(window, *split, split->dividerRect(int(i))));
        }
    }
    QVariantMap controls;
    for (const QWidget *widget : view.findChildren<QWidget *>()) {
        // The object name is the key, so a control without one is left out, and of two visible
        // ones with the same name the later replaces the earlier.
        if (isControl(widget) && !widget->objectName().isEmpty() && widget->isVisible())
            controls.insert(widget->objectName(), rectIn(window, *widget, QRectF(widget->rect())));
    }
    QVariantMap geometry{ { QStringLiteral("window"), QVariantList{ window.width(), window.height() } },
        { QStringLiteral("panes"), panes }, { QStringLiteral("dividers"), dividers },
        { QStringLiteral("controls"), controls } };
    // The window around the view: the action's frame with its disclosure button, and the results.
    if (const QWidget *frame = view.parentWidget()) {
        geometry.insert(QStringLiteral("frame"), rectIn(window, *frame, QRectF(frame->rect())));
        if (const auto *fold = frame->findChild<QWidget *>(QStringLiteral("foldAction")))
            geometry.insert(QStringLiteral("fold"), rectIn(window, *fold, QRectF(fold->rect())));
    }
    if (const auto *results = window.findChild<QWidget *>(QStringLiteral("resultsDock")))
        geometry.insert(QStringLiteral("results"), rectIn(window, *results, QRectF(results->rect())));
    return geometry;
}

} // namespace viewgeometry
