/*
 * Writes byte counts as text, in a fixed unit or in one chosen by size, with the C locale's number
 * format whatever the user's locale is.
 */
#include "partitionscript/SizeText.h"

#include "partitionscript/DiskGeometry.h"
#include "platform/deskbase/Format.h"

#include <QLocale>

namespace partitionscript {

QString gigabytesText(double bytes)
{
    return QLocale::c().toString(bytes / DiskGeometry::kBytesPerGigabyte, 'f', 2);
}

QString mebibytesText(double bytes)
{
    // No decimals, so the count is rounded: 1.6 MiB gives "2".
    return QLocale::c().toString(bytes / double(DiskGeometry::kMebibyte), 'f', 0);
}

QString sizeText(double bytes)
{
    // The unit is chosen from the unrounded count, largest first: 1536 is below a mebibyte but
    // reaches 1024, so it is divided to 1.5 and given in KiB.
    const QLocale c = QLocale::c();
    if (bytes >= DiskGeometry::kBytesPerGigabyte)
        return deskbase::shortNumberText(bytes / DiskGeometry::kBytesPerGigabyte, c) + QStringLiteral(" GB");
    if (bytes >= double(DiskGeometry::kMebibyte))
        return deskbase::shortNumberText(bytes / double(DiskGeometry::kMebibyte), c) + QStringLiteral(" MiB");
    if (bytes >= 1024.0)
        return deskbase::shortNumberText(bytes / 1024.0, c) + QStringLiteral(" KiB");
    return deskbase::shortNumberText(bytes, c) + QStringLiteral(" bytes");
}

} // namespace partitionscript
