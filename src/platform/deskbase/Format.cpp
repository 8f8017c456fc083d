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

} // namespace deskbase
