#include "partitionscript/PartitionName.h"

#include <QList>

#include <algorithm>

namespace PartitionName {

namespace {

bool isRefusedCharacter(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    // Format characters (bidi overrides, zero-width marks) are invisible and make a name read as
    // something else; the separators end a line for some readers.
    return category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph || QChar::isNonCharacter(c);
}

bool hasUnpairedSurrogate(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> refusalReason(const QString &name, Output output)
{
    if (name.contains(u'"') || name.contains(u'\''))
        return QStringLiteral("reasonQuote");
    if (name.contains(u'\\'))
        return QStringLiteral("reasonBackslash");
    if (hasUnpairedSurrogate(name))
        return QStringLiteral("reasonControl");
    const QList<uint> characters = name.toUcs4();
    for (const char32_t c : characters) {
        if (isRefusedCharacter(c))
            return QStringLiteral("reasonControl");
    }
    // repart strips white space around a value, so such a name would not arrive as written.
    if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace()))
        return QStringLiteral("reasonOuterSpace");
    switch (output) {
    case Output::Sfdisk:
        if (std::any_of(characters.cbegin(), characters.cend(), [](uint c) { return c > 0xffff; }))
            return QStringLiteral("reasonOutsideBmp");
        if (name.size() > kMaximumUtf16Units)
            return QStringLiteral("reasonTooLong");
        break;
    case Output::Repart:
        if (name.toUtf8().size() > kMaximumRepartBytes)
            return QStringLiteral("reasonTooLongForRepart");
        break;
    }
    return std::nullopt;
}

QString repartLabelValue(const QString &safeName)
{
    QString value = safeName;
    value.replace(u'%', QStringLiteral("%%"));
    return value;
}

} // namespace PartitionName
