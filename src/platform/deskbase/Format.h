#pragma once

#include <QString>

namespace deskbase {

// Formats a text that takes one integer ("Partition %d", "%d Partitions", "%1$d"). Only the first
// integer conversion is filled; "%%" gives "%". Nothing else in the format is interpreted, so a
// format from a string table can never read arguments that are not there.
QString formatWithInteger(const QString &format, long long number);

} // namespace deskbase
