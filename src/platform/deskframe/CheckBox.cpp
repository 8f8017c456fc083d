/*
 * Relays clicked, which setChecked() does not emit, as action with the box as sender.
 */
#include "platform/deskframe/CheckBox.h"

namespace deskframe {

CheckBox::CheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    connect(this, &QCheckBox::clicked, this, [this] { emit action(this); });
}

void CheckBox::setState(int state)
{
    setChecked(state != 0);
}

} // namespace deskframe
