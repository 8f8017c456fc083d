#pragma once

#include "finddisks/BlockDevice.h"
#include "finddisks/NamePattern.h"

namespace finddisks {

// Which of lsblk's top-level devices are listed. Partitions and the devices built on others (crypt,
// lvm, raid) are never candidates, nor are devices of other types (rom) or of zero size. Read-only
// devices pass: they are listed with "readOnly" and a warning, and no script is written for them.
struct DeviceSelection {
    bool disks = true;
    bool loopDevices = true;
    bool removable = true;
    // Matched against the name ("sda") and the path ("/dev/sda").
    NamePattern pattern;

    bool accepts(const BlockDevice &device) const;
};

} // namespace finddisks
