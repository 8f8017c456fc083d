/*
 * Maps role short names to string-table keys through one table that both functions read, so a new
 * row reaches both.
 */
#include "model/PartitionRole.h"

#include <array>

namespace PartitionRole {

namespace {
// Fewer rows than the count would leave trailing entries with null pointers.
constexpr std::array<Entry, 9> kTable{ {
    { "", "roleAutomatic" },
    { "esp", "roleEsp" },
    { "swap", "roleSwap" },
    { "root", "roleRoot" },
    { "home", "roleHome" },
    { "var", "roleVar" },
    { "srv", "roleSrv" },
    { "linux-generic", "roleLinuxGeneric" },
    { "basic-data", "roleBasicData" },
} };
} // namespace

std::span<const Entry> table()
{
    return kTable;
}

std::optional<QString> keyForShortName(const QString &shortName)
{
    // Case matters: "ESP" finds nothing, while an empty name gives "roleAutomatic".
    for (const Entry &entry : kTable)
        if (shortName == QLatin1String(entry.shortName))
            return QString::fromLatin1(entry.stringKey);
    return std::nullopt;
}

} // namespace PartitionRole
