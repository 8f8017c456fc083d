#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// The values of a partition's file-system field. Any other value names no file system; records keep
// such a value and hand it on unchanged.
namespace FileSystemCode {

constexpr int32_t NativeExtended = 1;
constexpr int32_t NativeExtendedJournaled = 2;
constexpr int32_t NativeExtendedCaseSensitive = 3;
constexpr int32_t NativeExtendedCaseSensitiveJournaled = 4;
constexpr int32_t MSDOS = 5;
constexpr int32_t FreeSpace = -1;

struct Entry {
    int32_t code;
    const char *stringKey; // the key of its name in the bundle's string table
};

// The one table of codes and their string-table keys, in the order the format menu lists them.
std::span<const Entry> table();

// The string-table key of a known code, none for any other value.
std::optional<QString> keyForCode(int32_t code);
// The code whose key this is, none for a text that is no key of the table.
std::optional<int32_t> codeForKey(const QString &key);

} // namespace FileSystemCode
