/*
 * Checks the reported disk figures and does the byte arithmetic that keeps partition boundaries
 * aligned. The checks in create build on each other: the sector size is settled first, the
 * alignment is then fitted to it, and the disk size is last cut to whole sectors. The rounding
 * methods work in units of the resulting alignment, and usableEnd keeps room for the backup table.
 */
#include "partitionscript/DiskGeometry.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace partitionscript {

namespace {

// Bytes as a whole number, clamped to the range every later sum stays exact in.
double clampedBytes(double bytes)
{
    // Written as a negation so that NaN, for which every such comparison is false, gives 0 too.
    if (!(bytes > 0.0))
        return 0.0;
    return std::fmin(bytes, double(DiskGeometry::kMaximumDiskBytes));
}

// A size the input gives for the disk's sectors: a whole number of bytes, or 0 when there is none.
uint64_t wholeBytes(double bytes)
{
    // The range is tested before the conversion, since converting a double that is out of range is
    // undefined. NaN fails the first test.
    if (!(bytes >= 1.0) || bytes > double(DiskGeometry::kMaximumAlignment) || std::floor(bytes) != bytes)
        return 0;
    return uint64_t(bytes);
}

// Subtracting 1 flips the lowest set bit and those below it, so only a single-bit value leaves 0:
// 4096 & 4095 is 0, 1536 & 1535 is 1024.
bool isPowerOfTwo(uint64_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// The alignment made a multiple of one of the disk's sizes, unless that size is none or cannot be
// one (not whole sectors, or an alignment beyond the maximum).
uint64_t alignedTo(uint64_t alignment, double reported, uint64_t sector, const QString &what, ScriptWarnings &warnings)
{
    if (reported == 0.0)
        return alignment;
    const uint64_t bytes = wholeBytes(reported);
    // An alignment of 1 MiB and a size of 1.5 MiB give 3 MiB. Both operands are at most 2^30, so
    // their common multiple is at most 2^60 and cannot overflow.
    const uint64_t common = bytes > 0 && bytes % sector == 0 ? std::lcm(alignment, bytes) : 0;
    if (common == 0 || common > DiskGeometry::kMaximumAlignment) {
        warnings.add(QStringLiteral("warningSizeNotFollowed"),
            { warnings.text(what), QLocale::c().toString(reported, 'g', 17), QString::number(sector) });
        return alignment;
    }
    return common;
}

} // namespace

DiskGeometry::DiskGeometry(uint64_t diskBytes, uint64_t sectorBytes, uint64_t alignment)
    : m_diskBytes(diskBytes)
    , m_sectorBytes(sectorBytes)
    , m_alignment(alignment)
{
}

std::optional<DiskGeometry> DiskGeometry::create(
    double diskBytes, double alignmentBytes, const SectorSizes &sectors, ScriptWarnings &warnings)
{
    // A size that is not a whole number of bytes becomes 0 here and fails the power-of-two test
    // below.
    const uint64_t sector = sectors.logical == 0.0 ? kDefaultSectorBytes : wholeBytes(sectors.logical);
    if (!isPowerOfTwo(sector) || sector < kDefaultSectorBytes || sector > kMaximumSectorBytes) {
        warnings.add(QStringLiteral("warningSectorSize"), { QLocale::c().toString(sectors.logical, 'g', 17) });
        return std::nullopt;
    }
    uint64_t alignment = kMebibyte;
    const bool wholeMebibytes = alignmentBytes >= double(kMebibyte) && alignmentBytes <= double(kMaximumAlignment)
        && std::fmod(alignmentBytes, double(kMebibyte)) == 0.0;
    if (wholeMebibytes)
        alignment = uint64_t(alignmentBytes);
    else
        warnings.add(QStringLiteral("warningAlignment"), { QLocale::c().toString(alignmentBytes, 'g', 17) });
    alignment = alignedTo(alignment, sectors.physical, sector, QStringLiteral("physicalSector"), warnings);
    // Starts from the alignment already fitted to the physical sector, so the result is still a
    // multiple of that one.
    alignment = alignedTo(alignment, sectors.optimalIO, sector, QStringLiteral("optimalIO"), warnings);

    // Tested before the range check, which NaN would also fail, to give it its own warning. The
    // geometry keeps its sector and alignment, which repart definitions by weight still need.
    if (std::isnan(diskBytes)) {
        warnings.add(QStringLiteral("warningDiskSizeUnreadable"));
        return DiskGeometry(0, sector, alignment);
    }
    if (!(diskBytes > 0.0) || diskBytes > double(kMaximumDiskBytes)) {
        warnings.add(QStringLiteral("warningDiskSize"), { QLocale::c().toString(diskBytes, 'g', 17) });
        return DiskGeometry(0, sector, alignment);
    }
    // Integer division drops the partial sector: 1000000 bytes in 512-byte sectors become 1953
    // sectors, 999936 bytes.
    const uint64_t wholeSectors = uint64_t(diskBytes) / sector * sector;
    return DiskGeometry(wholeSectors, sector, alignment);
}

std::optional<double> DiskGeometry::bytesOfSizeText(const QString &text)
{
    static const QString powers = QStringLiteral("KMGTPE");
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    // A sign is not accepted, so "-5G" leaves no number and gives none.
    while (end < trimmed.size() && (trimmed.at(end).isDigit() || trimmed.at(end) == u'.'))
        ++end;
    bool ok = false;
    const double number = trimmed.left(end).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const QString unit = trimmed.mid(end).trimmed().toUpper();
    if (unit.isEmpty() || unit == QLatin1String("B"))
        return number;
    // An unknown letter gives -1 + 1 = 0, which is refused below; K gives 1, M 2 and so on. "1.5
    // GiB" becomes 1.5 × 1024^3 = 1610612736, "2KB" becomes 2000.
    const qsizetype power = powers.indexOf(unit.front()) + 1;
    const QString rest = unit.mid(1);
    if (power == 0 || !(rest.isEmpty() || rest == QLatin1String("IB") || rest == QLatin1String("B")))
        return std::nullopt;
    const double base = rest == QLatin1String("B") ? 1000.0 : 1024.0;
    return number * std::pow(base, double(power));
}

uint64_t DiskGeometry::usableEnd() const
{
    // The backup header and a table of 128 entries of 128 bytes.
    const uint64_t backup = m_sectorBytes + std::max<uint64_t>(16384, m_sectorBytes);
    // The subtraction below is unsigned and would wrap on a smaller disk. An unknown size, held as
    // 0, ends here as well.
    if (m_diskBytes < backup)
        return 0;
    return (m_diskBytes - backup) / m_alignment * m_alignment;
}

uint64_t DiskGeometry::roundToAlignment(double bytes) const
{
    // Halves round up: 1.5 MiB becomes 2 MiB at an alignment of 1 MiB.
    const double units = std::round(clampedBytes(bytes) / double(m_alignment));
    return uint64_t(units) * m_alignment;
}

uint64_t DiskGeometry::alignUp(double bytes) const
{
    const double units = std::ceil(clampedBytes(bytes) / double(m_alignment));
    return uint64_t(units) * m_alignment;
}

uint64_t DiskGeometry::alignDown(double bytes) const
{
    const double units = std::floor(clampedBytes(bytes) / double(m_alignment));
    return uint64_t(units) * m_alignment;
}

} // namespace partitionscript
