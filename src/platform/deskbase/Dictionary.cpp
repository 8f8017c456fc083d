/*
 * Keeps a dictionary in two layers: the text of a JSON object, a range of a shared buffer, and
 * above it a list of value members sorted by key. Lookups bisect the list first and then scan the
 * text, parsing just the value they find. Member lists may be shared between dictionaries, so an
 * insert puts a new list in place instead of changing the old one. The text scan does not skip
 * white space around keys, colons and commas, so it relies on compact JSON.
 */
#include "platform/deskbase/Dictionary.h"

#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUtf8StringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace deskbase {

static_assert(sizeof(Dictionary) <= 3 * sizeof(void *), "a QVariant holds a Dictionary without allocating");

namespace {

void registerConversion()
{
    // A static local runs this once, on the first construction. The converter is what lets
    // QVariant::toMap work on a variant that holds a Dictionary.
    static const bool registered = QMetaType::registerConverter<Dictionary, QVariantMap>(&Dictionary::toMap);
    Q_UNUSED(registered);
}

// Index just past the string that starts at `at` (its opening quote).
qsizetype endOfString(QByteArrayView text, qsizetype at)
{
    for (++at; at < text.size(); ++at) {
        // The character after a backslash is skipped, so the escaped quote in "a\"b" does not end
        // the string.
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    // An unterminated string ends with the text, which callers see as an index equal to the size.
    return text.size();
}

// Index just past the value that starts at `at`.
qsizetype endOfValue(QByteArrayView text, qsizetype at)
{
    // Counts open brackets: in [1,{"a":2}] the depth goes 1, 2, 1, 0 and the value ends just past
    // the last bracket. Strings are stepped over whole, so brackets and commas inside them do not
    // count.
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
            // This bracket closes the enclosing object, not the value: a number such as the 12 in
            // 12} ends in front of it.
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
    // Compares UTF-8 with UTF-16 directly, so scanning the members builds no QString for each key.
    return QAnyStringView::equal(QUtf8StringView(key), name);
}

// A member as its ordinary form: a dictionary inserted as one (what an action hands on) as a map.
QVariant ordinaryMember(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Dictionary>())
        return static_cast<const Dictionary *>(value.constData())->toMap();
    return value;
}

// The list must be sorted by key without duplicates. The result is the key's member, or the place
// where it would go, so callers still have to compare the key.
auto lowerBound(const QList<Dictionary::Member> &members, QStringView key)
{
    return std::lower_bound(members.cbegin(), members.cend(), key,
        [](const Dictionary::Member &member, QStringView name) { return QStringView(member.first) < name; });
}

} // namespace

Dictionary::Dictionary()
{
    registerConversion();
}

Dictionary::Dictionary(const QVariantMap &map)
{
    registerConversion();
    // Leaves m_members null, which insertShared takes as the sign that a shared list may be used.
    if (map.isEmpty())
        return;
    auto *members = new Members;
    members->list.reserve(map.size());
    // A QMap iterates in ascending key order, so appending already gives the sorted list that
    // lowerBound needs.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        members->list.append(Member(it.key(), it.value()));
    m_members = MembersRef(members);
}

Dictionary::Dictionary(BufferRef buffer, uint32_t begin, uint32_t length)
    : m_text{ std::move(buffer), begin, length }
{
    registerConversion();
}

Dictionary Dictionary::withText(BufferRef buffer, uint32_t begin, uint32_t length) const
{
    Dictionary result(std::move(buffer), begin, length);
    // The member list is shared, not copied, and its members go on hiding keys of the same name in
    // the new text.
    result.m_members = m_members;
    return result;
}

bool Dictionary::readsBackAsWritten(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::QString:
    case QMetaType::QStringList:
        return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // JSON whole numbers are held as qint64 by Qt, so 2^63 - 1 passes and 2^63 does not.
        return value.toULongLong() <= qulonglong(std::numeric_limits<qint64>::max());
    case QMetaType::Float:
    case QMetaType::Double: {
        // Past 2^64 a whole number is read back as floating point again.
        const double number = value.toDouble();
        // A whole number loses its floating-point type: 3.0 is written as 3 and read back as an
        // integer, so it is refused, while 2.5 and 1e20 pass.
        return !std::isfinite(number) || std::trunc(number) != number || std::fabs(number) >= 0x1p64;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), &Dictionary::readsBackAsWritten);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.cbegin(), map.cend(), &Dictionary::readsBackAsWritten);
    }
    default:
        // Other types are refused, a Dictionary among them, also when it sits inside a list or
        // map.
        return false;
    }
}

QByteArrayView Dictionary::text() const
{
    return m_text.textOr("{}");
}

const QList<Dictionary::Member> &Dictionary::valueMembers() const
{
    // Static, so that the returned reference stays valid for a dictionary without value members.
    static const QList<Member> none;
    return m_members ? m_members->list : none;
}

bool Dictionary::nextTextMember(QByteArrayView object, qsizetype *at, TextMember *member)
{
    // The index must be at a key's opening quote. In {"a":1,"b":2} a start at 1 gives the key end
    // 4 and the value end 6, so the key is a, the value is 1 and the next start is 7.
    const qsizetype keyBegin = *at;
    if (keyBegin >= object.size() || object[keyBegin] != '"')
        return false;
    const qsizetype keyEnd = endOfString(object, keyBegin);
    if (keyEnd >= object.size() || object[keyEnd] != ':')
        return false;
    const qsizetype valueEnd = endOfValue(object, keyEnd + 1);
    member->key = object.sliced(keyBegin + 1, keyEnd - keyBegin - 2);
    member->value = object.sliced(keyEnd + 1, valueEnd - keyEnd - 1);
    // Past the comma to the next key; at the closing brace the walk ends.
    *at = valueEnd < object.size() && object[valueEnd] == ',' ? valueEnd + 1 : object.size();
    return !member->value.isEmpty();
}

QByteArrayView Dictionary::memberText(QStringView key) const
{
    // The first match is kept. An empty view can stand for a missing key because even an empty
    // JSON string still has its two quotes.
    QByteArrayView found;
    forEachTextMember([&](QByteArrayView name, QByteArrayView value) {
        if (found.isEmpty() && keyIs(name, key))
            found = value;
    });
    return found;
}

bool Dictionary::contains(const QString &key) const
{
    const QList<Member> &members = valueMembers();
    const auto it = lowerBound(members, key);
    return (it != members.cend() && it->first == key) || !memberText(key).isEmpty();
}

QVariant Dictionary::value(const QString &key) const
{
    const QList<Member> &members = valueMembers();
    const auto it = lowerBound(members, key);
    if (it != members.cend() && it->first == key)
        return ordinaryMember(it->second);
    const QByteArrayView found = memberText(key);
    return found.isEmpty() ? QVariant() : valueOfText(found);
}

void Dictionary::insert(const QString &key, const QVariant &value)
{
    // The text cannot drop one of its members: a key it holds takes the whole dictionary as values.
    if (!memberText(key).isEmpty())
        *this = Dictionary(toMap());
    auto *members = new Members;
    members->list = valueMembers();
    const auto at = lowerBound(members->list, key);
    // Taken as an index before the list is changed, since writing to a QList may detach it and
    // leave the iterator pointing at the old data.
    const qsizetype index = at - members->list.cbegin();
    if (at != members->list.cend() && at->first == key)
        members->list[index].second = value;
    else
        members->list.insert(index, Member(key, value));
    m_members = MembersRef(members);
}

void Dictionary::insertShared(const QString &key, const QVariant &value, MembersRef *shared)
{
    // Only members that are this one alone can be shared.
    if (m_members || !memberText(key).isEmpty()) {
        insert(key, value);
        return;
    }
    // The first call fills the list and later ones reuse it without looking at key or value, so
    // one shared reference must serve a single key and value.
    if (!*shared) {
        auto *members = new Members;
        members->list.append(Member(key, value));
        *shared = MembersRef(members);
    }
    m_members = *shared;
}

Dictionary *Dictionary::heldBy(QVariant &value)
{
    // A plain map is converted in place, so the pointer returned refers into the caller's variant
    // and lasts only while that variant is left alone. Types other than these two give null.
    if (value.typeId() == QMetaType::QVariantMap)
        value = QVariant::fromValue(Dictionary(*static_cast<const QVariantMap *>(value.constData())));
    return value.metaType() == QMetaType::fromType<Dictionary>() ? static_cast<Dictionary *>(value.data()) : nullptr;
}

void Dictionary::insertSharedIntoEach(QVariantList &values, const QString &key, const QVariant &value)
{
    // Elements without value members of their own, and without the key in their text, end up with
    // this one list; the others get their own through insert.
    MembersRef shared;
    for (QVariant &element : values) {
        if (Dictionary *dictionary = heldBy(element))
            dictionary->insertShared(key, value, &shared);
    }
}

QVariantMap Dictionary::toMap() const
{
    // Two characters are just the braces of an empty object, so parsing is skipped.
    QVariantMap map
        = text().size() > 2 ? QJsonDocument::fromJson(text().toByteArray()).object().toVariantMap() : QVariantMap();
    // Inserted after the text's members, so that a value member wins here as it does in value().
    for (const Member &member : valueMembers())
        map.insert(member.first, ordinaryMember(member.second));
    return map;
}

QVariant Dictionary::valueOfText(QByteArrayView valueText)
{
    // QJsonDocument may refuse a bare scalar at the top level, so 5 is parsed as [5] and the first
    // element taken. Text that does not parse leaves the array empty and gives an invalid
    // QVariant.
    QByteArray wrapped;
    wrapped.reserve(valueText.size() + 2);
    wrapped.append('[').append(valueText).append(']');
    const QJsonArray array = QJsonDocument::fromJson(wrapped).array();
    return array.isEmpty() ? QVariant() : array.first().toVariant();
}

} // namespace deskbase
