#include "platform/deskbase/Format.h"

namespace deskbase {

QString formatWithInteger(const QString &format, long long number)
{
    QString result;
    result.reserve(format.size() + 8);
    bool filled = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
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
        while (j < format.size() && (format.at(j).isDigit() || format.at(j) == QLatin1Char('$')))
            ++j;
        while (j < format.size()
            && (format.at(j) == QLatin1Char('l') || format.at(j) == QLatin1Char('h')
                || format.at(j) == QLatin1Char('q')))
            ++j;
        if (j < format.size()
            && (format.at(j) == QLatin1Char('d') || format.at(j) == QLatin1Char('i') || format.at(j) == QLatin1Char('u')
                || format.at(j) == QLatin1Char('@'))) {
            if (!filled)
                result.append(QString::number(number));
            filled = true;
            i = j;
            continue;
        }
        result.append(c);
    }
    return result;
}

QString formatWithArguments(const QString &format, const QStringList &arguments)
{
    QString result;
    result.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'%' && i + 1 < format.size()) {
            const int number = format.at(i + 1).digitValue();
            if (number >= 1 && number <= arguments.size()) {
                result += arguments.at(number - 1);
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

namespace {

// At most two decimals, trailing zeros and a bare decimal sign dropped.
QString numberWithShortDecimals(double value, const QLocale &locale)
{
    QString text = locale.toString(value, 'f', 2);
    const QString point = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    if (text.contains(point)) {
        while (text.endsWith(zero))
            text.chop(zero.size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // A small negative number rounds to "-0", which reads as a sign without a value.
    if (text == locale.negativeSign() + zero)
        text = zero;
    return text;
}

} // namespace

QString shortNumberText(double value, QLocale locale)
{
    // Group separators would make a size typed back into a field read as two numbers.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return numberWithShortDecimals(value, locale);
}

QString readableNumberText(double value, QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return numberWithShortDecimals(value, locale);
}

} // namespace deskbase
