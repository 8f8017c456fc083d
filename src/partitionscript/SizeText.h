#pragma once

#include <QString>

namespace partitionscript {

// Sizes in the texts of warnings and reasons, in the C locale like every number of a warning. A
// gigabyte is 2^30 bytes.
QString gigabytesText(double bytes); // "3.20"
QString mebibytesText(double bytes); // "33"
// A size as a person reads it: "3.2 GB", "512 MiB", "24 KiB", "100 bytes".
QString sizeText(double bytes);

} // namespace partitionscript
