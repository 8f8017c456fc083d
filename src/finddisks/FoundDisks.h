#pragma once

#include "finddisks/BlockDevice.h"
#include "finddisks/DeviceSelection.h"
#include "finddisks/DiskDictionary.h"

#include <QList>
#include <QVariantList>

namespace finddisks {

// The dictionaries (see diskDictionary) of the top-level devices the selection accepts, ordered
// by path with numbers in the path compared as numbers: /dev/loop2 before /dev/loop10.
QVariantList foundDisks(const QList<BlockDevice> &devices, const DeviceSelection &selection, const TextLookup &texts);

// Whether `a` comes before `b` in that order.
bool pathComesBefore(const QString &a, const QString &b);

} // namespace finddisks
