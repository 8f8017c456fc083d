/*
 * Passes each click on as action, with the button itself as sender.
 */
#include "platform/deskframe/PushButton.h"

namespace deskframe {

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { emit action(this); });
}

} // namespace deskframe
