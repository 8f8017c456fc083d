#include "finddisks/NamePattern.h"

namespace finddisks {

namespace {

constexpr QChar kAnyText = u'*';
constexpr QChar kAnyCharacter = u'?';

// Runs of stars match what one star does; folded, a pattern holds at most one star per other
// character, which bounds the backtracking below.
QString foldStars(const QString &pattern)
{
    QString folded;
    folded.reserve(pattern.size());
    for (const QChar c : pattern)
        if (c != kAnyText || folded.isEmpty() || folded.back() != kAnyText)
            folded.append(c);
    return folded;
}

} // namespace

NamePattern::NamePattern(const QString &text)
{
    for (const QString &pattern : text.simplified().split(u' ', Qt::SkipEmptyParts))
        m_patterns.append(foldStars(pattern));
}

bool NamePattern::matches(QStringView name) const
{
    if (m_patterns.isEmpty())
        return true;
    for (const QString &pattern : m_patterns)
        if (matchesOne(pattern, name))
            return true;
    return false;
}

bool NamePattern::matchesOne(QStringView pattern, QStringView name)
{
    // Each character other than a star takes one character of the name.
    if (pattern.size() - pattern.count(kAnyText) > name.size())
        return false;
    // Greedy matching that goes back only to the last star: a later star makes any earlier
    // choice final, so this never tries more than one position per star and name character.
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype star = -1;
    qsizetype resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern.at(p) != kAnyText
            && (pattern.at(p) == kAnyCharacter || pattern.at(p) == name.at(n))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern.at(p) == kAnyText) {
            star = p++;
            resumeAt = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == kAnyText)
        ++p;
    return p == pattern.size();
}

} // namespace finddisks
