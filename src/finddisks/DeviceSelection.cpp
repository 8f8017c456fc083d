#include "finddisks/DeviceSelection.h"

namespace finddisks {

bool DeviceSelection::accepts(const BlockDevice &device) const
{
    const bool typeListed
        = (disks && device.type == QLatin1String("disk")) || (loopDevices && device.type == QLatin1String("loop"));
    // A loop device without a file, or a card reader without a card, has nothing to lay out.
    return typeListed && device.size > 0 && (removable || !device.removable)
        && (pattern.matches(device.name) || pattern.matches(device.path));
}

} // namespace finddisks
