#include "app/ActionState.h"

#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

void sendClick(QWidget *widget, const QPointF &point)
{
    const QPointF global = widget->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

ActionState ActionState::of(pipeworks::PWBundleAction &action)
{
    action.updateParameters();
    return { action.parameters(), action.selectedItem() };
}

bool ActionState::sameParameters(const ActionState &other) const
{
    // Compared as written: the number types of a value read back from a file and of one set by the
    // action may differ while the document stays the same.
    return pipeworks::JsonWriter::toJson(parameters) == pipeworks::JsonWriter::toJson(other.parameters);
}

void ActionState::showSelection(const pipeworks::PWBundleAction &action) const
{
    if (!selected.isValid())
        return;
    const auto target = action.pointOnItem(selected.toInt(), pipeworks::PWBundleAction::ItemSpot::Body);
    if (target && target->widget)
        sendClick(target->widget, target->point);
}
