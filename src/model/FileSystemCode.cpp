/*
 * Translates between the file-system codes that records hold and their string-table keys by
 * scanning one constant table, in either direction. A value without a row gives an empty optional.
 */
#include "model/FileSystemCode.h"

#include <array>

namespace FileSystemCode {

namespace {
// Rows are not in code order (2, 1, 4, 3, 5, -1), so a code cannot serve as an index.
constexpr std::array<Entry, 6> kTable{ {
    { NativeExtendedJournaled, "nativeFSExtendedJournaled" },
    { NativeExtended, "nativeFSExtended" },
    { NativeExtendedCaseSensitiveJournaled, "nativeFSExtendedCaseSensitiveJournaled" },
    { NativeExtendedCaseSensitive, "nativeFSExtendedCaseSensitive" },
    { MSDOS, "msDOSFileSystem" },
    { FreeSpace, "freeSpace" },
} };
} // namespace

std::span<const Entry> table()
{
    return kTable;
}

std::optional<QString> keyForCode(int32_t code)
{
    for (const Entry &entry : kTable)
        if (entry.code == code)
            return QString::fromLatin1(entry.stringKey);
    return std::nullopt;
}

std::optional<int32_t> codeForKey(const QString &key)
{
    // The comparison is exact, case included: "freespace" finds nothing.
    for (const Entry &entry : kTable)
        if (key == QLatin1String(entry.stringKey))
            return entry.code;
    return std::nullopt;
}

} // namespace FileSystemCode
