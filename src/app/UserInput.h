#pragma once

#include <QString>

class QWidget;

namespace deskframe {
class SplitView;
}

// What a user does with keyboard and mouse, as real Qt events, for the replay scripts and the tests
// that act as a user.
namespace userinput {

// Types a text into the widget one character at a time, as key presses and releases. Characters
// that a key of a US keyboard makes are sent as that key; any other character (letters with accents,
// other scripts, control characters) arrives as a key event that carries just its text, as an input
// method delivers it, so that any text can be typed.
void typeText(QWidget *widget, const QString &text);

// Presses on the divider, moves the mouse `distance` points (down positive) in steps of one point,
// and releases.
void dragDivider(deskframe::SplitView *splitView, int dividerIndex, int distance);

} // namespace userinput
