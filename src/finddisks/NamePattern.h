#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace finddisks {

// The name pattern a user types to narrow the device list: one or more wildcard patterns separated
// by white space, of which any may match. "*" stands for any text (also none), "?" for one
// character, and every other character for itself, so no text is ever taken as a regular
// expression. Matching takes time in proportion to the name's length times the pattern's, however
// many stars it holds.
class NamePattern {
public:
    explicit NamePattern(const QString &text = QString());

    // An empty pattern matches every name.
    bool isEmpty() const { return m_patterns.isEmpty(); }
    bool matches(QStringView name) const;

private:
    static bool matchesOne(QStringView pattern, QStringView name);

    QStringList m_patterns;
};

} // namespace finddisks
