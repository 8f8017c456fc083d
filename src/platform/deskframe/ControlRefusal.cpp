#include "platform/deskframe/ControlRefusal.h"

#include "platform/deskframe/PlainToolTip.h"

#include <QVariant>
#include <QWidget>

namespace deskframe {

void setRefusal(QWidget *control, const QString &reason)
{
    if (!control)
        return;
    // The control's own texts, kept aside while a reason stands in for them.
    static const char *const ownToolTip = "deskframe_ownToolTip";
    static const char *const ownDescription = "deskframe_ownAccessibleDescription";
    const bool refused = !reason.isEmpty();
    if (refused && !control->property(ownToolTip).isValid()) {
        control->setProperty(ownToolTip, control->toolTip());
        control->setProperty(ownDescription, control->accessibleDescription());
    }
    if (!refused && !control->property(ownToolTip).isValid())
        return;
    const QString toolTip = refused ? plainToolTip(reason) : control->property(ownToolTip).toString();
    const QString description = refused ? reason : control->property(ownDescription).toString();
    // Compared first: each change is an event, and a drag step refreshes the inspector.
    if (control->toolTip() != toolTip)
        control->setToolTip(toolTip);
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

} // namespace deskframe
