#pragma once

#include "partitionscript/ScriptWarnings.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace partitionscript {

// What the input says of the disk's sectors, in bytes; 0 where it says nothing.
struct SectorSizes {
    double logical = 0.0;
    double physical = 0.0;
    double optimalIO = 0.0;
};

// The disk a table is resolved for: its size, its logical sector and the alignment of every
// partition boundary, in bytes. A gigabyte here is 2^30 bytes, as sfdisk's and truncate's "G" count it.
class DiskGeometry {
public:
    static constexpr uint64_t kDefaultSectorBytes = 512;
    static constexpr uint64_t kMaximumSectorBytes = 65536;
    static constexpr uint64_t kMebibyte = uint64_t(1) << 20;
    static constexpr double kBytesPerGigabyte = 1073741824.0;
    // Far beyond any disk, and small enough that every size below it converts to uint64_t exactly.
    static constexpr uint64_t kMaximumDiskBytes = uint64_t(1) << 60;
    static constexpr uint64_t kMaximumAlignment = uint64_t(1) << 30;

    // None, with a warning, for a logical sector size that is not a power of two from 512 bytes to
    // 64 KiB: a script counted in other sectors than the disk's would put every partition elsewhere.
    // An alignment that is not a positive multiple of 1 MiB (up to 1 GiB) is replaced by 1 MiB, with a
    // warning; it grows to a multiple of the physical sector and the optimal I/O size where the disk
    // reports them. A disk size that is not a positive number of bytes within the maximum (NaN: one
    // that could not be read at all) is warned about and leaves the geometry without a size.
    static std::optional<DiskGeometry> create(
        double diskBytes, double alignmentBytes, const SectorSizes &sectors, ScriptWarnings &warnings);

    // A size written as sfdisk reads one: a number of bytes, or with K, M, G, T, P or E (KiB, MiB ...)
    // for powers of 1024 and KB, MB ... for powers of 1000. None for any other text.
    static std::optional<double> bytesOfSizeText(const QString &text);

    bool knowsSize() const { return m_diskBytes > 0; }
    // Whole logical sectors: the partial sector at the end of an image file is unusable.
    uint64_t diskBytes() const { return m_diskBytes; }
    uint64_t sectorBytes() const { return m_sectorBytes; }
    uint64_t alignment() const { return m_alignment; }
    // The primary GPT header and table take at most 34 sectors, less than the smallest alignment.
    uint64_t firstStart() const { return m_alignment; }
    // The backup table and header take the last sectors; partitions end on an aligned boundary before them.
    uint64_t usableEnd() const;

    // The nearest aligned size to `bytes` (negative and NaN give 0, huge ones the maximum).
    uint64_t roundToAlignment(double bytes) const;
    uint64_t alignUp(double bytes) const;
    uint64_t alignDown(double bytes) const;

private:
    DiskGeometry(uint64_t diskBytes, uint64_t sectorBytes, uint64_t alignment);

    uint64_t m_diskBytes;
    uint64_t m_sectorBytes;
    uint64_t m_alignment;
};

} // namespace partitionscript
