#pragma once

#include "finddisks/BlockDevice.h"

#include <QVariantMap>

#include <functional>

namespace finddisks {

// The text of a string-table key: the warnings' texts live in the bundle's string tables.
using TextLookup = std::function<QString(const QString &key)>;

// What Find Disks hands on for one device:
//   {"disk": path, "diskSize": bytes (an integer), "model", "serial" (where known), "removable",
//    "readOnly", "fileSystem", "label" (of a file system on the whole device, where known),
//    "logicalSectorSize", "physicalSectorSize", "optimalIOSize" (bytes), "partitionTable" ("gpt",
//    "dos"; where lsblk gives them),
//    "partitions": [{"path", "size", "fileSystem", "label", "partitionName", "start" (bytes),
//                    "partitionType", "partitionUUID" (where known), "mountPoints": [texts]}],
//    "inUse": bool, "warnings": [texts]}
// The partitions are those of its partition table; a partition inside a partition is listed after
// the one holding it. A device is in use when it, a partition of it or anything built on them
// (an encrypted volume, a logical volume, a RAID array) is mounted or is active swap, or when such
// a device is built on it at all: the kernel then holds it, mounted or not.
QVariantMap diskDictionary(const BlockDevice &disk, const TextLookup &texts);

} // namespace finddisks
