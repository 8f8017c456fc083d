#pragma once

#include <QVariantMap>

class QWidget;

namespace pipeworks {
class PWBundleAction;
}

// Where an action's view shows its parts in the window, for a script that acts on the window from
// outside it (real mouse and keys through the display server): the window's size, each pane of the
// view's split view (with the point a click on its padlock goes to, where it has one), each divider,
// each named control, the frame around the view with its disclosure button, and the results pane, as
// [x, y, width, height] (or [x, y]) in points from the window's top left.
namespace viewgeometry {

QVariantMap describe(const QWidget &window, const pipeworks::PWBundleAction &action);

} // namespace viewgeometry
