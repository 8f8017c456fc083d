/*
 * Tries the known control classes in turn and connects the handler to the first that matches. The
 * action signal is declared in each class separately, so the template must name the class; a new
 * kind of control needs its own call in connectAction().
 */
#include "platform/deskframe/ControlAction.h"

#include "platform/deskframe/CheckBox.h"
#include "platform/deskframe/PopUpButton.h"
#include "platform/deskframe/PushButton.h"
#include "platform/deskframe/TextField.h"

namespace deskframe {

namespace {

template <typename Control>
bool connectIfKind(QWidget *widget, QObject *context, const std::function<void(QWidget *)> &handler)
{
    auto *control = qobject_cast<Control *>(widget);
    if (!control)
        return false;
    // The connection ends with the context, or with the control when none is given.
    QObject::connect(control, &Control::action, context ? context : control, handler);
    return true;
}

} // namespace

bool connectAction(QWidget *control, QObject *context, std::function<void(QWidget *)> handler)
{
    if (!control || !handler)
        return false;
    return connectIfKind<PopUpButton>(control, context, handler) || connectIfKind<TextField>(control, context, handler)
        || connectIfKind<CheckBox>(control, context, handler) || connectIfKind<PushButton>(control, context, handler);
}

} // namespace deskframe
