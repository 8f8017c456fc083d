#pragma once

#include <QList>
#include <QPoint>

class QWidget;

// Windows opened together are placed as desktop programs cascade them: each one a step below and to
// the right of the one before, starting again at the top left of the screen's free area when the
// next would reach past its bottom or right edge. The first stays where it is (its remembered place),
// or is centred when it has none, so that the others have somewhere to start from.
namespace windowcascade {

inline constexpr QPoint step{ 32, 32 };

// Before the windows are shown.
void place(const QList<QWidget *> &windows);

} // namespace windowcascade
