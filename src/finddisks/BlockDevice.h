#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QtGlobal>

#include <optional>

namespace finddisks {

// One entry of lsblk's device tree, as lsblk reported it. Texts lsblk did not know are empty, numbers
// of a column older versions do not have are none.
struct BlockDevice {
    QString name; // the kernel's name: "sda", "loop0", "nvme0n1p2"
    QString path; // "/dev/sda"
    QString type; // "disk", "loop", "part", "rom", "crypt", "lvm", "raid1", ...
    qint64 size = 0; // bytes
    bool readOnly = false;
    bool removable = false;
    QString model;
    QString serial;
    QString fileSystem;
    QString label; // the file system's label
    QString partitionName; // the name in the partition table (GPT)
    QStringList mountPoints; // "[SWAP]" for active swap
    std::optional<qint64> logicalSectorSize; // bytes
    std::optional<qint64> physicalSectorSize;
    std::optional<qint64> optimalIOSize; // 0 when the device reports none
    QString partitionTable; // "gpt", "dos"
    std::optional<qint64> start; // of a partition, in bytes from the start of its disk
    QString partitionType; // a GUID on GPT, "0x83" and the like on DOS
    QString partitionUUID;
    QList<BlockDevice> children; // partitions, and the devices built on this one (crypt, lvm, raid)
};

} // namespace finddisks
