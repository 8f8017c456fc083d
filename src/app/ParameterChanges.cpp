/*
 * Compares two sets of stored parameters and keeps both values of each key that differs, so that
 * an edit can be undone or repeated. A missing key is an empty optional, which differs from a key
 * that holds a null value. Each key stands in the list at most once: between takes its keys from a
 * set, and merge looks a key up before adding it.
 */
#include "app/ParameterChanges.h"

#include "platform/pipeworks/StoredValue.h"

#include <algorithm>

namespace {

std::optional<QVariant> valueOf(const QVariantMap &parameters, const QString &key)
{
    const auto found = parameters.constFind(key);
    return found == parameters.cend() ? std::nullopt : std::optional<QVariant>(*found);
}

bool sameValue(const std::optional<QVariant> &a, const std::optional<QVariant> &b)
{
    return a && b ? pipeworks::sameStoredValue(*a, *b) : a.has_value() == b.has_value();
}

} // namespace

ParameterChanges ParameterChanges::between(
    const QVariantMap &before, const QVariantMap &after, const QSet<QString> &keys)
{
    ParameterChanges changes;
    for (const QString &key : keys) {
        std::optional<QVariant> was = valueOf(before, key);
        std::optional<QVariant> is = valueOf(after, key);
        if (!sameValue(was, is))
            changes.m_changes.push_back({ key, std::move(was), std::move(is) });
    }
    return changes;
}

// A change from 1 to 2 followed by 2 to 3 becomes 1 to 3; followed by 2 to 1, it is removed.
void ParameterChanges::merge(const ParameterChanges &later)
{
    for (const Change &change : later.m_changes) {
        const auto mine = std::find_if(
            m_changes.begin(), m_changes.end(), [&change](const Change &held) { return held.key == change.key; });
        if (mine == m_changes.end())
            m_changes.push_back(change);
        else if (sameValue(mine->before, change.after))
            m_changes.erase(mine);
        else
            mine->after = change.after;
    }
}

QVariantMap ParameterChanges::applied(QVariantMap parameters, Side side) const
{
    for (const Change &change : m_changes) {
        const std::optional<QVariant> &value = side == Side::Before ? change.before : change.after;
        if (value)
            parameters.insert(change.key, *value);
        else
            parameters.remove(change.key);
    }
    return parameters;
}
