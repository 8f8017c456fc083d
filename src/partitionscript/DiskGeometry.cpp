/*
 * Checks a disk size and an alignment given as doubles, then does the rounding of positions in
 * whole bytes. The constructor is private, so a geometry starts in create(), which lets through
 * only an alignment of at least 1 MiB; the divisions by m_alignment rely on that.
 * bytesOfSizeText() needs no geometry and turns a written size into the number create() takes.
 */
#include "partitionscript/DiskGeometry.h"

#include <QLocale>

#include <cmath>

namespace partitionscript {

namespace {

// Bytes as a whole number, clamped to the range every later sum stays exact in.
double clampedBytes(double bytes)
{
    // Written as a negation so that NaN, which fails every comparison, also ends up as 0.
    if (!(bytes > 0.0))
        return 0.0;
    return std::fmin(bytes, double(DiskGeometry::kMaximumDiskBytes));
}

} // namespace

DiskGeometry::DiskGeometry(uint64_t diskBytes, uint64_t alignment)
    : m_diskBytes(diskBytes)
    , m_alignment(alignment)
{
}

std::optional<DiskGeometry> DiskGeometry::create(double diskBytes, double alignmentBytes, ScriptWarnings &warnings)
{
    uint64_t alignment = kMebibyte;
    const bool wholeMebibytes = alignmentBytes >= double(kMebibyte) && alignmentBytes <= double(kMaximumAlignment)
        && std::fmod(alignmentBytes, double(kMebibyte)) == 0.0;
    if (wholeMebibytes)
        alignment = uint64_t(alignmentBytes);
    else
        warnings.add(QStringLiteral("warningAlignment"), { QLocale::c().toString(alignmentBytes, 'g', 17) });

    if (std::isnan(diskBytes)) {
        warnings.add(QStringLiteral("warningDiskSizeUnreadable"));
        return std::nullopt;
    }
    if (!(diskBytes > 0.0) || diskBytes > double(kMaximumDiskBytes)) {
        warnings.add(QStringLiteral("warningDiskSize"), { QLocale::c().toString(diskBytes, 'g', 17) });
        return std::nullopt;
    }
    // An image file need not end on a sector; the partial sector at its end is unusable.
    const uint64_t wholeSectors = uint64_t(diskBytes) / kSectorBytes * kSectorBytes;
    return DiskGeometry(wholeSectors, alignment);
}

std::optional<double> DiskGeometry::bytesOfSizeText(const QString &text)
{
    static const QString powers = QStringLiteral("KMGTPE");
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && (trimmed.at(end).isDigit() || trimmed.at(end) == u'.'))
        ++end;
    bool ok = false;
    // Fails for a text without leading digits, such as "-5", and for one with two points, such as
    // "1.2.3".
    const double number = trimmed.left(end).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const QString unit = trimmed.mid(end).trimmed().toUpper();
    if (unit.isEmpty() || unit == QLatin1String("B"))
        return number;
    // indexOf() gives −1 for an unknown letter, so 0 marks no match, K is 1 and G is 3: "8G" is 8
    // × 1024³, "8GB" is 8 × 1000³.
    const qsizetype power = powers.indexOf(unit.front()) + 1;
    const QString rest = unit.mid(1);
    if (power == 0 || !(rest.isEmpty() || rest == QLatin1String("IB") || rest == QLatin1String("B")))
        return std::nullopt;
    const double base = rest == QLatin1String("B") ? 1000.0 : 1024.0;
    return number * std::pow(base, double(power));
}

uint64_t DiskGeometry::usableEnd() const
{
    const uint64_t backup = 33 * kSectorBytes;
    // Without this the unsigned subtraction below would wrap round to a huge end.
    if (m_diskBytes < backup)
        return 0;
    // Rounds down: a 100 MiB disk aligned to 1 MiB ends at 99 MiB, since the backup table reaches
    // into the last unit.
    return (m_diskBytes - backup) / m_alignment * m_alignment;
}

uint64_t DiskGeometry::roundToAlignment(double bytes) const
{
    const double units = std::round(clampedBytes(bytes) / double(m_alignment));
    return uint64_t(units) * m_alignment;
}

uint64_t DiskGeometry::alignUp(double bytes) const
{
    const double units = std::ceil(clampedBytes(bytes) / double(m_alignment));
    return uint64_t(units) * m_alignment;
}

} // namespace partitionscript
