#pragma once

#include "finddisks/BlockDevice.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace finddisks {

// Why lsblk's output could not be read.
struct LsblkReadError {
    enum class Kind {
        NotJson, // `detail` is the parser's message
        NoDeviceList, // JSON, but no {"blockdevices": [...]}
        BadEntry, // an entry of the tree that is not as lsblk writes it: `detail` is the member
    };
    Kind kind = Kind::NotJson;
    QString detail;
    QString device; // BadEntry: the entry's name, or its place ("#2/#1") when it has none
};

// Reads the device tree that `lsblk --json --bytes` prints with LsblkCommand's columns. Every entry
// needs a name, a path, a type, a whole number of bytes and the two flags; the other columns may be
// null or missing. Values of another kind than lsblk writes make the whole output unreadable rather
// than guessed at: the devices are what a partition plan is written for.
class LsblkReader {
public:
    static bool read(const QByteArray &json, QList<BlockDevice> *devices, LsblkReadError *error);
};

} // namespace finddisks
