#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace deskframe {

// Connects the control's action signal to the handler, whatever kind of control it is; false when the
// widget is no control with an action (a label, a plain widget, none).
bool connectAction(QWidget *control, QObject *context, std::function<void(QWidget *)> handler);

} // namespace deskframe
