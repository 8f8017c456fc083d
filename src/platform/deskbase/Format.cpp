#include "platform/deskbase/Format.h"

#include <cmath>

namespace deskbase {

QString formatWithInteger(const QString &format, long long number)
{
    QString result;
    result.reserve(format.size() + 8);
    bool filled = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A "%" at the very end has nothing after it to read and is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            result.append(c);
            continue;
        }
        if (format.at(i + 1) == QLatin1Char('%')) {
            result.append(QLatin1Char('%'));
            ++i;
            continue;
        }
        // A conversion: an optional position ("1$"), length modifiers, then d, i, u or @.
        qsizetype j = i + 1;
        // Digits are skipped whether they are a position or a width, so "%05d" with 7 gives "7",
        // without padding.
        while (j < format.size() && (format.at(j).isDigit() || format.at(j) == QLatin1Char('$')))
            ++j;
        while (j < format.size()
            && (format.at(j) == QLatin1Char('l') || format.at(j) == QLatin1Char('h')
                || format.at(j) == QLatin1Char('q')))
            ++j;
        if (j < format.size()
            && (format.at(j) == QLatin1Char('d') || format.at(j) == QLatin1Char('i') || format.at(j) == QLatin1Char('u')
                || format.at(j) == QLatin1Char('@'))) {
            // Later conversions are dropped, not copied: "%d of %d" with 3 gives "3 of ".
            if (!filled)
                result.append(QString::number(number));
            filled = true;
            i = j;
            continue;
        }
        // Not an integer conversion: only the "%" is copied here and the next turns copy the rest,
        // so "%s" stays "%s".
        result.append(c);
    }
    return result;
}

namespace {

template <typename Arguments> QString filledWith(QStringView format, const Arguments &arguments)
{
    const qsizetype count = qsizetype(arguments.size());
    qsizetype length = format.size();
    for (const auto &argument : arguments)
        length += argument.size();
    QString result;
    result.reserve(length);
    // The text between the numbers goes in whole.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i + 1 < format.size(); ++i) {
        if (format.at(i) != u'%')
            continue;
        const int number = format.at(i + 1).digitValue();
        if (number < 1 || number > count)
            continue;
        result.append(format.sliced(runStart, i - runStart));
        result.append(*(arguments.begin() + (number - 1)));
        runStart = i + 2;
        ++i;
    }
    result.append(format.sliced(runStart));
    return result;
}

} // namespace

QString formatWithArguments(const QString &format, const QStringList &arguments)
{
    return filledWith(format, arguments);
}

QString formatWithArgumentViews(QStringView format, std::initializer_list<QStringView> arguments)
{
    return filledWith(format, arguments);
}

namespace {

// Beyond twelve whole digits a number has no digit a reader needs (a size in gigabytes stays below
// 2^34, twelve digits and two decimals are all exact in a double): three significant digits and the
// power of ten say it. Below this, a number that is not 0 keeps two significant digits rather than
// read as 0; from here down, in the power-of-ten form.
constexpr double kLargestInFull = 1e12;
constexpr double kSmallestInFull = 1e-6;
constexpr double kSmallestWithTwoDecimals = 0.005;

QString numberInFewDigits(double value, const QLocale &locale)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= kLargestInFull)
        return locale.toString(value, 'g', 3);
    if (magnitude < kSmallestInFull)
        return locale.toString(value, 'g', 2);
    // Two significant digits: 0.003 as "0.003", 0.00049 as "0.00049".
    const int decimals = 1 - static_cast<int>(std::floor(std::log10(magnitude)));
    return locale.toString(value, 'f', decimals);
}

// At most two decimals, trailing zeros and a bare decimal sign dropped; see numberInFewDigits for the
// very large and the very small.
QString numberWithShortDecimals(double value, const QLocale &locale)
{
    const double magnitude = std::fabs(value);
    const bool inFewDigits
        = std::isfinite(value) && value != 0.0 && (magnitude >= kLargestInFull || magnitude < kSmallestWithTwoDecimals);
    QString text = inFewDigits ? numberInFewDigits(value, locale) : locale.toString(value, 'f', 2);
    if (inFewDigits && (magnitude >= kLargestInFull || magnitude < kSmallestInFull))
        return text;
    const QString point = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    if (text.contains(point)) {
        while (text.endsWith(zero))
            text.chop(zero.size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // A small negative number rounds to "-0", which reads as a sign without a value.
    const QString minus = locale.negativeSign();
    if (text.size() == minus.size() + zero.size() && text.startsWith(minus) && text.endsWith(zero))
        text = zero;
    return text;
}

} // namespace

QString shortNumberText(double value, QLocale locale)
{
    // Group separators would make a size typed back into a field read as two numbers. (Setting the
    // options copies the locale's data: only where they change.)
    if (!locale.numberOptions().testFlag(QLocale::OmitGroupSeparator))
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return numberWithShortDecimals(value, locale);
}

QString readableNumberText(double value, QLocale locale)
{
    if (locale.numberOptions().testFlag(QLocale::OmitGroupSeparator))
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return numberWithShortDecimals(value, locale);
}

} // namespace deskbase
