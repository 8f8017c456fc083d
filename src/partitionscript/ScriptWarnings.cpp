#include "partitionscript/ScriptWarnings.h"

#include <utility>

namespace partitionscript {

ScriptWarnings::ScriptWarnings(TextLookup texts)
    : m_texts(std::move(texts))
{
}

void ScriptWarnings::add(const QString &key, const QStringList &arguments)
{
    m_warnings.append({ key, substituteArguments(text(key), arguments) });
}

QString ScriptWarnings::text(const QString &key) const
{
    return m_texts ? m_texts(key) : key;
}

QString substituteArguments(const QString &format, const QStringList &arguments)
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

} // namespace partitionscript
