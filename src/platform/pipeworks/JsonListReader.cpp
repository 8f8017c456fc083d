/*
 * Turns one JSON text into a RunValue whose dictionaries and nested lists stay slices of JSON
 * text. A top-level list is walked twice, first to check and count its elements, then to build
 * them; a top-level dictionary is copied in one pass, and other values go through readScalar. The
 * steps share the cursor m_at: each starts there and leaves it after what it read. readValue,
 * readObject and readArray append to the buffer their caller passes, or only check when it is
 * null. An instance serves one read, as neither the cursor nor the memory count is reset.
 */
#include "platform/pipeworks/JsonListReader.h"

#include "platform/deskbase/JsonListText.h"
#include "platform/deskbase/JsonNumberText.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <limits>

namespace pipeworks {

namespace {

// Dictionaries share buffers of about this size, so that one kept alive holds on to little else.
constexpr qsizetype bufferSize = 1 << 20;

// Up to 8 keys are compared pair by pair, at most 28 comparisons without an allocation. More are
// sorted in a copy, which puts equal keys side by side.
bool hasRepeatedKey(const std::vector<QByteArrayView> &keys)
{
    if (keys.size() <= 8) {
        for (size_t i = 1; i < keys.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (keys[i] == keys[j])
                    return true;
        return false;
    }
    std::vector<QByteArrayView> sorted = keys;
    std::sort(sorted.begin(), sorted.end(), [](QByteArrayView a, QByteArrayView b) { return a.compare(b) < 0; });
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

// Whether the number read from `text` is written again as that same text.
bool isWrittenAsIs(QByteArrayView text, const QVariant &number)
{
    // Whole numbers, by far the most common, without making a text: -0 and those beyond 64 bits differ.
    if (number.typeId() == QMetaType::LongLong) {
        // The longest 64-bit number, -9223372036854775808, takes 20 characters, so to_chars has
        // room for every value.
        char digits[24];
        const char *const end = std::to_chars(digits, digits + sizeof digits, number.toLongLong()).ptr;
        // 1e2 is read as the integer 100, whose digits differ from the text, so the caller keeps
        // the text.
        return QByteArrayView(digits, end - digits) == text;
    }
    return JsonWriter::toJson(number) == text;
}

} // namespace

JsonListReader::JsonListReader(QByteArrayView text, qint64 largestHolding)
    : JsonScanner(text)
    , m_largestHolding(largestHolding)
{
}

// The count only grows, and a total equal to the limit still passes. Going past it sets
// m_tooLarge, on which parseRunInput refuses the text instead of trying QJsonDocument.
bool JsonListReader::hold(qint64 bytes)
{
    m_held += bytes;
    if (m_held <= m_largestHolding)
        return true;
    m_tooLarge = true;
    return false;
}

// Writes to value only on success, and takes nothing but white space after the value: "[1] 2"
// fails with the cursor at the 2.
bool JsonListReader::read(RunValue *value)
{
    skipSpace();
    if (m_at == m_end)
        return false;
    QVariant read;
    bool readWhole = false;
    if (*m_at == '[') {
        QVariantList list;
        readWhole = readList(0, &list);
        read = std::move(list);
    } else if (*m_at == '{') {
        readWhole = readTopDictionary(&read);
    } else {
        readWhole = readScalar(&read);
    }
    if (!readWhole)
        return false;
    skipSpace();
    if (m_at != m_end)
        return false;
    // The last shared buffer was reserved at more than a megabyte, which a short list would
    // otherwise keep. Fuller ones were squeezed when bufferForNextDictionary replaced them.
    if (m_buffer)
        m_buffer->bytes.squeeze();
    *value = RunValue(std::move(read));
    return true;
}

bool JsonListReader::readList(int depth, QVariantList *list)
{
    if (depth >= deepestValue)
        return false;
    // A list's elements are counted first, so that the list is allocated once at its size.
    const char *const start = m_at;
    qsizetype count = 0;
    if (!readBracketed(']', nullptr, [&] {
            ++count;
            return readValue(depth + 1, nullptr);
        }))
        return false;
    constexpr qint64 listHeader = 32;
    // Checked before the list is allocated: three elements count as 32 + 3 * sizeof(QVariant).
    // What the elements hold is added as each is built.
    if (!hold(listHeader + count * qint64(sizeof(QVariant))))
        return false;
    // Back to the opening bracket for the second pass. The text has passed all checks by now, so
    // that pass can fail only on the memory count or on a nested list too long for 32 bits.
    m_at = start;
    list->reserve(count);
    return readBracketed(']', nullptr, [&] { return readElement(depth + 1, list); });
}

bool JsonListReader::readElement(int depth, QVariantList *list)
{
    if (m_at == m_end)
        return false;
    if (*m_at == '{') {
        QVariant element;
        if (!readDictionaryElement(depth, &element))
            return false;
        list->append(std::move(element));
        return true;
    }
    if (*m_at == '[') {
        // A list in the list is passed on as it is: it keeps its text, as a dictionary does.
        QByteArray &bytes = bufferForNextDictionary();
        // Earlier elements may already fill part of the buffer, so this one is known by where it
        // begins and how long it is.
        const qsizetype begin = bytes.size();
        if (!readArray(depth, &bytes))
            return false;
        const qsizetype length = bytes.size() - begin;
        if (!hold(qint64(sizeof(QVariant)) + length))
            return false;
        // Position and length are handed on as 32-bit numbers. The position stays below
        // bufferSize, because bufferForNextDictionary changes buffers there, so it is the length
        // that can exceed this.
        constexpr qsizetype largest = std::numeric_limits<uint32_t>::max();
        if (begin > largest || length > largest) {
            bytes.truncate(begin);
            return false;
        }
        list->append(QVariant::fromValue(deskbase::JsonListText(m_buffer, uint32_t(begin), uint32_t(length))));
        return true;
    }
    QVariant scalar;
    if (!readScalar(&scalar))
        return false;
    list->append(std::move(scalar));
    return true;
}

bool JsonListReader::readDictionaryElement(int depth, QVariant *element)
{
    const char *const start = m_at;
    QByteArray &bytes = bufferForNextDictionary();
    const qsizetype begin = bytes.size();
    // Cleared for each element, since the counting pass and lists copied by readArray can raise it
    // too.
    m_needsMap = false;
    if (!readObject(depth, &bytes))
        return false;
    const qsizetype length = bytes.size() - begin;
    if (!hold(qint64(sizeof(QVariant)) + length))
        return false;
    constexpr qsizetype largest = std::numeric_limits<uint32_t>::max();
    // The flag covers objects at any depth inside: {"a":{"b":1,"b":2}} becomes a map as a whole.
    // The copied text is then cut off the buffer, and the element is read again from the source
    // between start and m_at.
    if (m_needsMap || begin > largest || length > largest) {
        bytes.truncate(begin);
        *element = QJsonDocument::fromJson(QByteArray::fromRawData(start, m_at - start)).object().toVariantMap();
        return true;
    }
    *element = QVariant::fromValue(deskbase::Dictionary(m_buffer, uint32_t(begin), uint32_t(length)));
    return true;
}

bool JsonListReader::readTopDictionary(QVariant *value)
{
    // One dictionary of its own: a buffer of the text's size, not a shared one.
    deskbase::Dictionary::BufferRef buffer(new deskbase::Dictionary::Buffer);
    // The rest of the text is the most the copy can take, as the copy only leaves out white space.
    // Reserving as much means the buffer never grows while it is filled.
    if (!hold(m_end - m_at))
        return false;
    buffer->bytes.reserve(m_end - m_at);
    m_needsMap = false;
    if (!readObject(1, &buffer->bytes))
        return false;
    constexpr qsizetype largest = std::numeric_limits<uint32_t>::max();
    // There is no map for a top-level dictionary here: failing without m_tooLarge lets
    // parseRunInput go on to its QJsonDocument route.
    if (m_needsMap || buffer->bytes.size() > largest)
        return false;
    buffer->bytes.squeeze();
    // Taken first, because the next statement moves the buffer away.
    const auto length = uint32_t(buffer->bytes.size());
    *value = QVariant::fromValue(deskbase::Dictionary(std::move(buffer), 0, length));
    return true;
}

bool JsonListReader::readScalar(QVariant *value)
{
    const char *const start = m_at;
    if (m_at == m_end)
        return false;
    switch (*m_at) {
    case '"': {
        bool escaped = false;
        if (!readString(nullptr, &escaped))
            return false;
        const QByteArrayView inner(start + 1, m_at - start - 2);
        // UTF-16 needs at most two bytes for each byte of UTF-8: an ASCII letter goes from one to
        // two, a four-byte character stays at four.
        if (!hold(qint64(sizeof(QVariant)) + inner.size() * 2))
            return false;
        *value = escaped ? textOfEscaped(QByteArrayView(start, m_at - start)) : QString::fromUtf8(inner);
        return true;
    }
    case 't':
    case 'f':
    case 'n':
        return readLiteralValue(value);
    default:
        break;
    }
    // Any other first character ends up here too, and fails for want of a digit.
    if (!readNumber(nullptr))
        return false;
    const QByteArrayView text(start, m_at - start);
    *value = numberOfText(text);
    // Handed on as it came: a number whose value would be written otherwise (3.0, -0) keeps its text.
    if (!isWrittenAsIs(text, *value)) {
        constexpr qint64 textHeader = 32;
        if (!hold(textHeader + text.size()))
            return false;
        *value = QVariant::fromValue(deskbase::JsonNumberText(text.toByteArray()));
    }
    return true;
}

// The reference holds until a later call changes buffers, so a caller finishes its element before
// asking again. The limit is tested only between elements, never within one.
QByteArray &JsonListReader::bufferForNextDictionary()
{
    if (!m_buffer || m_buffer->bytes.size() >= bufferSize) {
        if (m_buffer)
            m_buffer->bytes.squeeze();
        m_buffer = deskbase::Dictionary::BufferRef(new deskbase::Dictionary::Buffer);
        // The extra sixteenth, 65536 bytes, lets an element begun just under the limit usually end
        // without a reallocation.
        m_buffer->bytes.reserve(bufferSize + bufferSize / 16);
    }
    return m_buffer->bytes;
}

// A value at depth 200 is still read, one inside it is not. This bounds the recursion through
// readObject and readArray.
bool JsonListReader::readValue(int depth, QByteArray *copy)
{
    if (m_at == m_end || depth > deepestValue)
        return false;
    switch (*m_at) {
    case '{':
        return readObject(depth, copy);
    case '[':
        return readArray(depth, copy);
    case '"': {
        bool escaped = false;
        return readString(copy, &escaped);
    }
    case 't':
        return readLiteral("true", copy);
    case 'f':
        return readLiteral("false", copy);
    case 'n':
        return readLiteral("null", copy);
    default:
        return readNumber(copy);
    }
}

bool JsonListReader::readObject(int depth, QByteArray *copy)
{
    if (m_keys.size() <= size_t(depth))
        m_keys.resize(size_t(depth) + 1);
    // Clearing keeps the storage, so the next object at this depth reuses it.
    m_keys[size_t(depth)].clear();
    const bool read = readBracketed('}', copy, [&] {
        if (m_at == m_end || *m_at != '"')
            return false;
        const char *const keyStart = m_at;
        bool escaped = false;
        if (!readString(copy, &escaped))
            return false;
        // Keys are compared as they are written, which holds only without escapes.
        m_needsMap = m_needsMap || escaped;
        // The list is looked up by depth each time: a deeper object may resize m_keys and move its
        // lists, so a reference kept across readValue could dangle. The views point into the
        // source text and are not affected.
        m_keys[size_t(depth)].push_back(QByteArrayView(keyStart + 1, m_at - keyStart - 2));
        skipSpace();
        if (m_at == m_end || *m_at != ':')
            return false;
        ++m_at;
        if (copy)
            copy->append(':');
        skipSpace();
        return readValue(depth + 1, copy);
    });
    if (!read)
        return false;
    // Members lie at greater depths, so this object's keys are still complete here after nested
    // objects have been read. The search is skipped when a map is needed anyway.
    m_needsMap = m_needsMap || hasRepeatedKey(m_keys[size_t(depth)]);
    return true;
}

bool JsonListReader::readArray(int depth, QByteArray *copy)
{
    return readBracketed(']', copy, [&] { return readValue(depth + 1, copy); });
}

} // namespace pipeworks
