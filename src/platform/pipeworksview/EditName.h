#pragma once

#include <QString>

class QObject;

namespace pipeworks {

// The name an interface file gives the edits of a control (its "undoName" property, untranslated),
// from the control or the nearest of its parents that has one (an open pop-up menu's list is a child
// of its menu button); empty when none does.
QString editNameOf(const QObject *control);

} // namespace pipeworks
