#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>

namespace partitionscript {

// The text of a string-table key: the texts of the warnings live in the bundle's string tables.
using TextLookup = std::function<QString(const QString &key)>;

struct ScriptWarning {
    QString key; // the string-table key, so that callers can tell warnings apart
    QString text; // the key's text with its arguments filled in
};

// Collects the warnings of one generation. Arguments fill %1 to %9 in one pass, so an argument that
// itself holds "%2" is never expanded again.
class ScriptWarnings {
public:
    explicit ScriptWarnings(TextLookup texts);

    void add(const QString &key, std::initializer_list<QStringView> arguments = {});
    // Before every other warning: what applying the texts does to the disk is said first.
    void prepend(const QString &key, std::initializer_list<QStringView> arguments = {});
    // Warnings made earlier with the same texts, after those held.
    void append(const QList<ScriptWarning> &warnings);
    // The text of a key, for a part of a warning (a reason) that has its own key.
    QString text(const QString &key) const;
    // The text of a key with its arguments filled in, as `add` makes it, without adding it.
    QString format(const QString &key, std::initializer_list<QStringView> arguments) const;
    const QList<ScriptWarning> &list() const { return m_warnings; }

private:
    TextLookup m_texts;
    QList<ScriptWarning> m_warnings;
};

} // namespace partitionscript
