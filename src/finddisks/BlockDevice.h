#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QtGlobal>

namespace finddisks {

// One entry of lsblk's device tree, as lsblk reported it. Texts lsblk did not know are empty.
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
    QList<BlockDevice> children; // partitions, and the devices built on this one (crypt, lvm, raid)
};

} // namespace finddisks
