#pragma once

#include <QList>
#include <QPoint>

class QWidget;

// Windows opened together are placed as desktop programs cascade them: each one a step below and to
// the right of the one before (less where the screen's free area ends, frame included), starting again at the area's
// top left when there is no room left below and to the right. The first stays where it is (its remembered place),
// or is centred when it has none, so that the others have somewhere to start from.
namespace windowcascade {

inline constexpr QPoint step{ 32, 32 };

// Before the windows are shown.
void place(const QList<QWidget *> &windows);

} // namespace windowcascade
