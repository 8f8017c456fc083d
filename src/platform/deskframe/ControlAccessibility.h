#pragma once

#include <QString>

class QComboBox;

namespace deskframe {

// What assistive technology is told of standard widgets an interface is built of, where Qt's own
// account leaves it guessing.

// A plain frame drawn as a line (an interface file's Line) is a separator, not an unnamed frame.
// Installs the accessibility factory that says so; calls after the first do nothing.
void installAccessibleSeparators();

// The name of a menu's list while it is open: the menu's own accessible name, else the label it is
// labelled by as assistive technology reads it (without the mnemonic's mark); empty without either.
QString menuListName(QComboBox &menu);

} // namespace deskframe
