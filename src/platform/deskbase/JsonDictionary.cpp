/*
 * Answers lookups in a JSON object by scanning its text, and parses only the value asked for.
 * forEachTextMember() drives nextTextMember(), which uses endOfString() and endOfValue() to cut
 * out each key and value as views into the shared buffer, so these views must not outlive it.
 * Added members lie in a separate sorted list that is replaced, never changed, once a dictionary
 * holds it, which is what lets several dictionaries share it. A key is either in the text or in
 * that list, not in both, and toMap() joins the two.
 */
#include "platform/deskbase/JsonDictionary.h"

#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUtf8StringView>

#include <algorithm>

namespace deskbase {

// With 64-bit pointers the two references and the two 32-bit numbers take 8 + 8 + 4 + 4 = 24
// bytes, exactly the limit, so another field would break this.
static_assert(sizeof(JsonDictionary) <= 3 * sizeof(void *), "a QVariant holds a JsonDictionary without allocating");

namespace {

void registerConversion()
{
    // The static makes the registration happen once, however many dictionaries are built; Qt
    // refuses a second converter for the same pair of types.
    static const bool registered = QMetaType::registerConverter<JsonDictionary, QVariantMap>(&JsonDictionary::toMap);
    Q_UNUSED(registered);
}

// Index just past the string that starts at `at` (its opening quote).
qsizetype endOfString(QByteArrayView text, qsizetype at)
{
    for (++at; at < text.size(); ++at) {
        // The character after a backslash is skipped, so an escaped quote does not end the string.
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    return text.size();
}

// Index just past the value that starts at `at`.
qsizetype endOfValue(QByteArrayView text, qsizetype at)
{
    // Counts open braces and brackets together. Strings are jumped over whole, so a brace or comma
    // inside one does not count.
    qsizetype depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = endOfString(text, at);
            if (depth == 0)
                return at;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // A closing sign at depth 0 belongs to the enclosing object: a plain value such as 12
            // ends just before it.
            if (depth == 0)
                return at;
            if (--depth == 0)
                return at + 1;
        } else if (c == ',' && depth == 0) {
            return at;
        }
        ++at;
    }
    return at;
}

bool keyIs(QByteArrayView key, QStringView name)
{
    return QAnyStringView::equal(QUtf8StringView(key), name);
}

// Binary search, which relies on the members being in QString order; addMember() keeps them so by
// inserting at this position.
auto lowerBound(const QList<JsonDictionary::Member> &members, QStringView key)
{
    return std::lower_bound(members.cbegin(), members.cend(), key,
        [](const JsonDictionary::Member &member, QStringView name) { return QStringView(member.first) < name; });
}

} // namespace

JsonDictionary::JsonDictionary()
{
    registerConversion();
}

JsonDictionary::JsonDictionary(BufferRef buffer, uint32_t begin, uint32_t length)
    : m_buffer(std::move(buffer))
    , m_begin(begin)
    , m_length(length)
{
    registerConversion();
}

QByteArrayView JsonDictionary::text() const
{
    // The sum is made in qsizetype because two uint32_t could wrap around. A missing buffer, a
    // range past its end or one too short for two braces reads as an empty object.
    if (!m_buffer || qsizetype(m_begin) + qsizetype(m_length) > m_buffer->bytes.size() || m_length < 2)
        return QByteArrayView("{}");
    return QByteArrayView(m_buffer->bytes).sliced(m_begin, m_length);
}

const QList<JsonDictionary::Member> &JsonDictionary::addedMembers() const
{
    static const QList<Member> none;
    return m_added ? m_added->members : none;
}

bool JsonDictionary::nextTextMember(QByteArrayView object, qsizetype *at, TextMember *member)
{
    const qsizetype keyBegin = *at;
    if (keyBegin >= object.size() || object[keyBegin] != '"')
        return false;
    const qsizetype keyEnd = endOfString(object, keyBegin);
    if (keyEnd >= object.size() || object[keyEnd] != ':')
        return false;
    const qsizetype valueEnd = endOfValue(object, keyEnd + 1);
    // In {"a":12,"b":3} with *at = 1, keyEnd is 4 and valueEnd is 7: the key is the 1 character at
    // 2, the value the 2 characters at 5, and *at becomes 8, the quote of "b".
    member->key = object.sliced(keyBegin + 1, keyEnd - keyBegin - 2);
    member->value = object.sliced(keyEnd + 1, valueEnd - keyEnd - 1);
    // Past the comma to the next key; at the closing brace the walk ends.
    *at = valueEnd < object.size() && object[valueEnd] == ',' ? valueEnd + 1 : object.size();
    return !member->value.isEmpty();
}

QByteArrayView JsonDictionary::memberText(QStringView key) const
{
    QByteArrayView found;
    forEachTextMember([&](QByteArrayView name, QByteArrayView value) {
        if (found.isEmpty() && keyIs(name, key))
            found = value;
    });
    return found;
}

QVariant JsonDictionary::value(const QString &key) const
{
    const QList<Member> &added = addedMembers();
    const auto it = lowerBound(added, key);
    if (it != added.cend() && it->first == key)
        return it->second;
    // An empty view means the key is absent, since nextTextMember() stops at a member without a
    // value text.
    const QByteArrayView found = memberText(key);
    return found.isEmpty() ? QVariant() : valueOfText(found);
}

bool JsonDictionary::addMember(const QString &key, const QVariant &value, AddedRef *shared)
{
    // Checked before the shared copy is taken, because another dictionary's text may lack a key
    // that this one holds.
    if (!memberText(key).isEmpty())
        return false;
    // Only a dictionary with nothing added may take the shared list; one with members of its own
    // would lose them.
    if (!m_added && shared && *shared) {
        m_added = *shared;
        return true;
    }
    // A new list is built even to replace a value, since other dictionaries may hold the present
    // one.
    auto *added = new Added;
    added->members = addedMembers();
    const auto at = lowerBound(added->members, key);
    // Kept as an index because the non-const access below may detach the list and leave the
    // iterator invalid.
    const qsizetype index = at - added->members.cbegin();
    if (at != added->members.cend() && at->first == key)
        added->members[index].second = value;
    else
        added->members.insert(index, Member(key, value));
    // Only a list that started empty is offered for sharing; otherwise it would carry this
    // dictionary's earlier members to others.
    const bool first = !m_added;
    m_added = AddedRef(added);
    if (first && shared)
        *shared = m_added;
    return true;
}

QVariantMap JsonDictionary::toMap() const
{
    // "{}" is 2 characters long, so an empty object skips the parser.
    QVariantMap map
        = text().size() > 2 ? QJsonDocument::fromJson(text().toByteArray()).object().toVariantMap() : QVariantMap();
    for (const Member &member : addedMembers())
        map.insert(member.first, member.second);
    return map;
}

QVariant JsonDictionary::valueOfText(QByteArrayView valueText)
{
    // QJsonDocument takes an array or object at the top, so a bare value is wrapped: 12 becomes
    // [12] and the first element is read back. Text that does not parse gives an empty array and
    // so an invalid QVariant.
    QByteArray wrapped;
    wrapped.reserve(valueText.size() + 2);
    wrapped.append('[').append(valueText).append(']');
    const QJsonArray array = QJsonDocument::fromJson(wrapped).array();
    return array.isEmpty() ? QVariant() : array.first().toVariant();
}

} // namespace deskbase
