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

// Presses on the divider, moves the mouse `distance` points (down positive) in `moves` equal moves
// (whole points, so the moves differ by at most one point), and releases. One move is a single jump,
// as a fast hand makes it; without a count the mouse moves one point at a time.
void dragDivider(deskframe::SplitView *splitView, int dividerIndex, int distance, int moves = -1);

} // namespace userinput
