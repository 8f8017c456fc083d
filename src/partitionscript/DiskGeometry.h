#pragma once

#include "partitionscript/ScriptWarnings.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace partitionscript {

// The disk a script is written for: its size and the alignment of every partition boundary, in
// bytes. A gigabyte here is 2^30 bytes, as sfdisk's and truncate's "G" count it.
class DiskGeometry {
public:
    static constexpr uint64_t kSectorBytes = 512;
    static constexpr uint64_t kMebibyte = uint64_t(1) << 20;
    static constexpr double kBytesPerGigabyte = 1073741824.0;
    // Far beyond any disk, and small enough that every size below it converts to uint64_t exactly.
    static constexpr uint64_t kMaximumDiskBytes = uint64_t(1) << 60;
    static constexpr uint64_t kMaximumAlignment = uint64_t(1) << 30;

    // None, with a warning, for a disk size that is not a positive number of bytes within the
    // maximum; NaN stands for a size that could not be read at all. An alignment that is not a positive multiple of 1
    // MiB (up to 1 GiB) is replaced by 1 MiB, with a warning: positions in MiB keep the script independent of the
    // sector size.
    static std::optional<DiskGeometry> create(double diskBytes, double alignmentBytes, ScriptWarnings &warnings);

    // A size written as sfdisk reads one: a number of bytes, or with K, M, G, T, P or E (KiB, MiB ...)
    // for powers of 1024 and KB, MB ... for powers of 1000. None for any other text.
    static std::optional<double> bytesOfSizeText(const QString &text);

    uint64_t diskBytes() const { return m_diskBytes; }
    uint64_t alignment() const { return m_alignment; }
    // The primary GPT header and table take 34 sectors, less than the smallest alignment.
    uint64_t firstStart() const { return m_alignment; }
    // The backup table takes the last 33 sectors; partitions end on an aligned boundary before them.
    uint64_t usableEnd() const;

    // The nearest aligned size to `bytes` (negative and NaN give 0, huge ones the maximum).
    uint64_t roundToAlignment(double bytes) const;
    uint64_t alignUp(double bytes) const;

private:
    DiskGeometry(uint64_t diskBytes, uint64_t alignment);

    uint64_t m_diskBytes;
    uint64_t m_alignment;
};

} // namespace partitionscript
