/*
 * Converts loosely typed values to C++ numbers. Numbers and texts meet in numberOf(), which yields
 * a double, and the public functions then narrow that double to their own type with its limits.
 * Texts go through doubleFromText(), which does not depend on the locale for ordinary numbers.
 * Nothing here reports failure: what cannot be read becomes 0 or false.
 */
#include "platform/deskbase/Value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace deskbase {

namespace {

// A double outside int's range (or NaN) has no int value; converting it would be undefined.
int32_t saturatedInt(double value)
{
    // NaN compares false with everything, so it would pass both range checks below and reach the
    // cast.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value); // truncates toward zero, like a C conversion
}

bool isNumber(const QVariant &value)
{
    // A bool counts as a number, so true converts to 1.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

double numberOf(const QVariant &value)
{
    if (isNumber(value))
        return value.toDouble();
    if (isText(value))
        return doubleFromText(value.toString());
    return 0.0;
}

} // namespace

double doubleFromText(const QString &text)
{
    // A character outside Latin-1 becomes "?", which ends the number like any other stray
    // character.
    const QByteArray bytes = text.trimmed().toLatin1();
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    // from_chars accepts a leading minus but no plus.
    if (begin != end && *begin == '+')
        ++begin;
    double result = 0.0;
    // Reads the longest number at the start: "1e3" is 1000, while "0x10" is 0 because the general
    // format knows no hexadecimal and stops at the x.
    const auto [ptr, ec] = std::from_chars(begin, end, result, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the result alone on overflow; a huge number reads as infinite, a tiny one as 0.
        const bool negative = begin != end && *begin == '-';
        // The copy ends in a null, which strtod needs. It includes the sign, so "-1e999" gives
        // minus infinity, and "-1e-999" gives -0.0.
        const QByteArray digits(begin, static_cast<qsizetype>(ptr - begin));
        const double magnitude = std::strtod(digits.constData(), nullptr);
        return std::isinf(magnitude) ? magnitude : (negative ? -0.0 : 0.0);
    }
    return ec == std::errc() ? result : 0.0;
}

int32_t intValue(const QVariant &value)
{
    // Above 2^53 the double is rounded, but such a number is clamped anyway: 5000000000 gives
    // 2147483647.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return saturatedInt(static_cast<double>(value.toLongLong()));
    return saturatedInt(numberOf(value));
}

float floatValue(const QVariant &value)
{
    // Narrowing a double beyond float's range gives an infinity, as the platform's numbers do.
    const double d = numberOf(value);
    // The cast is undefined for a finite double that float cannot hold, so 1e300 is turned into an
    // infinity by hand. Infinities and NaN convert as they are.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

double doubleValue(const QVariant &value)
{
    return numberOf(value);
}

bool boolValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Words are tried first, as they hold no number. Other texts count by their number: "0.5" is
    // true, "no" reads as 0 and is false.
    if (isText(value)) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        return doubleFromText(text) != 0.0;
    }
    return numberOf(value) != 0.0;
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool isDictionary(const QVariant &value)
{
    // Tests for the map type alone: a Dictionary gives false until ordinaryForm() has turned it
    // into a map.
    return value.typeId() == QMetaType::QVariantMap;
}

bool isList(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList;
}

QString shortestText(float value)
{
    std::array<char, 64> buffer{};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? QString::fromLatin1(buffer.data(), ptr - buffer.data()) : QString();
}

QString shortestText(double value)
{
    std::array<char, 64> buffer{};
    // Without a format, to_chars picks the shorter notation, so 100000 gives "1e+05". A double
    // needs at most 24 characters, well within the buffer.
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? QString::fromLatin1(buffer.data(), ptr - buffer.data()) : QString();
}

} // namespace deskbase
