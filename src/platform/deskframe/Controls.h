#pragma once

// The controls of an action's view, for code that works with them as a set (the interface file's
// loader, the inspector, the replay script). Each is the Qt widget of its kind with the surface the
// action calls, and one signal, action(sender), sent when the user operates the control (never when
// the program sets its value). Texts are always plain text. Code that uses one control includes its
// header alone.
#include "platform/deskframe/CheckBox.h"
#include "platform/deskframe/ControlAction.h"
#include "platform/deskframe/ControlRefusal.h"
#include "platform/deskframe/ControlTextColor.h"
#include "platform/deskframe/Label.h"
#include "platform/deskframe/PopUpButton.h"
#include "platform/deskframe/PushButton.h"
#include "platform/deskframe/TextField.h"
