#include "app/ActionState.h"

#include "platform/deskframe/SplitView.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QCoreApplication>
#include <QMouseEvent>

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
    const QVariant selected = action.replayPlanValues().value(QStringLiteral("selected"));
    const bool isIndex = selected.typeId() == QMetaType::Int || selected.typeId() == QMetaType::LongLong;
    return { action.parameters(), isIndex ? QVariant(selected.toInt()) : QVariant() };
}

bool ActionState::sameParameters(const ActionState &other) const
{
    // Compared as written: the number types of a value read back from a file and of one set by the
    // action may differ while the document stays the same.
    return pipeworks::JsonWriter::toJson(parameters) == pipeworks::JsonWriter::toJson(other.parameters);
}

void ActionState::showSelection(QWidget *view) const
{
    auto *splitView = view && selected.isValid() ? view->findChild<deskframe::SplitView *>() : nullptr;
    const int index = selected.toInt();
    if (!splitView || index < 0 || index >= splitView->subviews().size())
        return;
    QWidget *pane = splitView->subviews().at(index);
    QPointF point = QRectF(pane->rect()).center();
    // A click on the padlock would lock the pane as well as select it.
    const QRectF padlock = pane->property("padlockRect").toRectF();
    if (padlock.contains(point))
        point.setX((padlock.right() + pane->width()) / 2.0);
    sendClick(pane, point);
}
