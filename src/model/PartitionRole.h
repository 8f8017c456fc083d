#pragma once

#include <QString>

#include <optional>
#include <span>

// What a partition is for, beside its file system: the roles a user can give it, stored in its entry
// by a short name. A partition without one (the empty name) is Automatic: its type follows its file
// system. Records keep any other stored name and hand it on unchanged.
namespace PartitionRole {

struct Entry {
    const char *shortName; // as the entry stores it; empty for Automatic
    const char *stringKey; // the key of its name in the bundle's string table
};

// The one table of roles, in the order the type menu lists them, Automatic first.
std::span<const Entry> table();

// The string-table key of a role's short name; none for a name that is not in the table.
std::optional<QString> keyForShortName(const QString &shortName);

} // namespace PartitionRole
