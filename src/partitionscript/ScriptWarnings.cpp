/*
 * Turns string-table keys into finished warning texts and keeps them as one ordered list; add,
 * prepend and format all get the raw text through the same lookup.
 */
#include "partitionscript/ScriptWarnings.h"

#include "platform/deskbase/Format.h"

#include <utility>

namespace partitionscript {

ScriptWarnings::ScriptWarnings(TextLookup texts)
    : m_texts(std::move(texts))
{
}

void ScriptWarnings::add(const QString &key, std::initializer_list<QStringView> arguments)
{
    m_warnings.append({ key, format(key, arguments) });
}

void ScriptWarnings::prepend(const QString &key, std::initializer_list<QStringView> arguments)
{
    // Each call goes in front of earlier ones, so prepending A and then B lists B first.
    m_warnings.prepend({ key, format(key, arguments) });
}

void ScriptWarnings::append(const QList<ScriptWarning> &warnings)
{
    // Into none, the list is shared rather than copied.
    if (m_warnings.isEmpty())
        m_warnings = warnings;
    else
        m_warnings.append(warnings);
}

QString ScriptWarnings::format(const QString &key, std::initializer_list<QStringView> arguments) const
{
    return deskbase::formatWithArgumentViews(text(key), arguments);
}

QString ScriptWarnings::text(const QString &key) const
{
    // An empty std::function throws when called, so without a lookup the key serves as the text.
    return m_texts ? m_texts(key) : key;
}

} // namespace partitionscript
