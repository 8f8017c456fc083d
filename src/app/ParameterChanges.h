#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// What one edit changed in an action's parameters: each key whose stored value it changed, with the
// value before and after (none where the key was missing). It is the parameters' part of an undo
// step: it gives the parameters back as they were before or after the edit, and takes a later edit
// of a run into itself.
class ParameterChanges {
public:
    // The keys among `keys` whose values differ (as stored) from `before` to `after`.
    static ParameterChanges between(const QVariantMap &before, const QVariantMap &after, const QSet<QString> &keys);

    // Whether the edit changed nothing.
    bool isEmpty() const { return m_changes.isEmpty(); }

    // Takes in an edit made after this one: each key keeps the value it had first; a key that ends
    // with the value it began with is no change any more.
    void merge(const ParameterChanges &later);

    enum class Side { Before, After };
    // `parameters` with each key changed set to its value before the edit, or after it.
    QVariantMap applied(QVariantMap parameters, Side side) const;

private:
    struct Change {
        QString key;
        std::optional<QVariant> before;
        std::optional<QVariant> after;
    };

    QList<Change> m_changes;
};
