/*
 * Turns a value into JSON text by walking it recursively and appending to one byte buffer, m_text.
 * writeValue picks a writer by the stored type, and the writers of lists, maps and dictionaries
 * call it again for their members one depth further down; the depth sets the indentation and
 * selects the slot in which a map's text is remembered. With a device, the buffer is sent on after
 * a list element or a raw text once it is large enough, unless a map being written holds it back.
 * What remains goes out when the caller calls flush(). Without a device the text stays in the
 * buffer until it is taken.
 */
#include "platform/pipeworks/JsonWriter.h"

#include "platform/deskbase/JsonListText.h"
#include "platform/deskbase/JsonNumberText.h"
#include "platform/deskbase/Value.h"

#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUtf8StringView>

#include <algorithm>
#include <cmath>

namespace pipeworks {

namespace {

// Pieces of this size go to the device; the text never grows much beyond it.
constexpr qsizetype pieceSize = 1 << 16;
// Dictionaries with shorter texts are cheaper to write again than to look up.
constexpr qsizetype smallestSharedText = 64;
// Larger ones are not copied to be remembered.
constexpr qsizetype largestSharedText = 1 << 20;
// Only so many depths remember their last dictionary.
constexpr int deepestSharedMap = 16;

// Written as a map, whose keys are in order.
QVariantMap sortedByKey(const QVariantHash &hash)
{
    // A QHash has no fixed order, so equal hashes could otherwise give different texts. The map is
    // built anew at each call, so writeMap's sharing check does not match it.
    QVariantMap map;
    for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

JsonWriter::JsonWriter(Layout layout, QIODevice *device)
    : m_layout(layout)
    , m_device(device)
{
    // Twice the piece size leaves room for the element that carries the text past 65536 bytes, so
    // an ordinary one causes no reallocation.
    if (m_device)
        m_text.reserve(pieceSize * 2);
}

// The text goes in unescaped and without separators, so the caller has to place it where the JSON
// stays valid.
void JsonWriter::writeRaw(QByteArrayView text)
{
    m_text.append(text);
    flushIfFull();
}

bool JsonWriter::flush()
{
    if (!m_device)
        return true;
    // A short write counts as a failure too. The flag is never reset, so after one failed piece
    // every later flush() returns false, even if its own piece gets through.
    if (!m_text.isEmpty() && m_device->write(m_text) != m_text.size())
        m_deviceFailed = true;
    // Emptied after a failure as well, so a piece is not sent twice. The reserved room is kept for
    // the next one.
    m_text.resize(0);
    return !m_deviceFailed;
}

void JsonWriter::flushIfFull()
{
    // The result can be dropped here because m_deviceFailed carries a failure to the caller's own
    // flush(). While m_holdingText is above 0, writeMap relies on an offset into m_text that
    // emptying the buffer would make wrong.
    if (m_device && m_holdingText == 0 && m_text.size() >= pieceSize)
        flush();
}

QByteArray JsonWriter::toJson(const QVariant &value, Layout layout)
{
    JsonWriter writer(layout);
    writer.write(value);
    return writer.takeText();
}

QByteArray JsonWriter::runValueToJson(const RunValue &value, Layout layout)
{
    // writeRunValue passes on the stored value itself rather than toVariant(), so in the compact
    // layout the texts it keeps are copied out without being parsed.
    JsonWriter writer(layout);
    writer.writeRunValue(value);
    return writer.takeText();
}

void JsonWriter::write(const QVariant &value)
{
    writeValue(value, 0);
}

void JsonWriter::newLine(int depth)
{
    if (m_layout == Layout::Compact)
        return;
    m_text.append('\n');
    // Four spaces a level: depth 2 gives a line break and 8 spaces.
    m_text.append(QByteArray(depth * 4, ' '));
}

void JsonWriter::writeValue(const QVariant &value, int depth)
{
    // The three types tested here have no case in the switch below and would end up as null there,
    // so they are matched first. They are read in place through constData().
    if (value.metaType() == QMetaType::fromType<deskbase::Dictionary>()) {
        writeDictionary(*static_cast<const deskbase::Dictionary *>(value.constData()), depth);
        return;
    }
    if (value.metaType() == QMetaType::fromType<deskbase::JsonListText>()) {
        writeListText(*static_cast<const deskbase::JsonListText *>(value.constData()), depth);
        return;
    }
    if (value.metaType() == QMetaType::fromType<deskbase::JsonNumberText>()) {
        m_text.append(static_cast<const deskbase::JsonNumberText *>(value.constData())->text());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        writeMap(value.toMap(), depth);
        return;
    case QMetaType::QVariantHash:
        writeMap(sortedByKey(value.toHash()), depth);
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        writeList(value.toList(), depth);
        return;
    case QMetaType::QString:
        writeString(value.toString());
        return;
    case QMetaType::Bool:
        m_text.append(value.toBool() ? "true" : "false");
        return;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        m_text.append(QByteArray::number(value.toLongLong()));
        return;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        m_text.append(QByteArray::number(value.toULongLong()));
        return;
    case QMetaType::Float:
        writeFloatingPoint(value.toFloat());
        return;
    case QMetaType::Double:
        writeFloatingPoint(value.toDouble());
        return;
    case QMetaType::QJsonValue:
        // The Qt JSON types become ordinary variants first and then pass through this function
        // again at the same depth.
        writeValue(value.toJsonValue().toVariant(), depth);
        return;
    case QMetaType::QJsonObject:
        writeValue(value.toJsonObject().toVariantMap(), depth);
        return;
    case QMetaType::QJsonArray:
        writeValue(value.toJsonArray().toVariantList(), depth);
        return;
    case QMetaType::QJsonDocument:
        writeValue(value.toJsonDocument().toVariant(), depth);
        return;
    default:
        // An invalid QVariant, which stands for null, lands here together with the types that have
        // no case above.
        m_text.append("null");
        return;
    }
}

void JsonWriter::writeList(const QVariantList &list, int depth)
{
    m_text.append('[');
    bool first = true;
    for (const QVariant &element : list) {
        if (!first)
            m_text.append(',');
        first = false;
        newLine(depth + 1);
        writeValue(element, depth + 1);
        // Between elements nothing in this method keeps an offset into the buffer, so it may be
        // emptied. For a list inside a map this does nothing, as the map still holds the text.
        flushIfFull();
    }
    if (!first)
        newLine(depth);
    m_text.append(']');
}

void JsonWriter::writeListText(const deskbase::JsonListText &list, int depth)
{
    // The kept text is compact already; indenting it means reading it.
    if (m_layout == Layout::Compact)
        m_text.append(list.text());
    else
        writeList(list.toList(), depth);
}

void JsonWriter::writeMap(const QVariantMap &map, int depth)
{
    // Depths 1 to 16 each have a slot, at index depth - 1. A text is reused at its own depth only,
    // because indented text contains that depth's spaces.
    const bool rememberable = depth > 0 && depth <= deepestSharedMap;
    if (rememberable && depth <= m_lastMaps.size()) {
        const SharedMap &last = m_lastMaps.at(depth - 1);
        // isSharedWith compares which data the maps point to, not their contents: it is quick, and
        // an equal map built separately is simply written again. The remembered copy keeps that
        // data alive and unchanged, so a match means the same contents. An empty text marks a slot
        // that was added only to reach a deeper one.
        if (!last.text.isEmpty() && last.map.isSharedWith(map)) {
            m_text.append(last.text);
            return;
        }
    }
    // The dictionary's text stays whole in m_text while it is written, so that it can be remembered.
    ++m_holdingText;
    // An offset rather than a pointer, as the buffer may move while the members are written. The
    // count above is not a flag because maps nest, and an inner one must not release the text of
    // an outer one.
    const qsizetype start = m_text.size();
    m_text.append('{');
    bool first = true;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!first)
            m_text.append(',');
        first = false;
        newLine(depth + 1);
        writeString(it.key());
        m_text.append(m_layout == Layout::Compact ? ":" : ": ");
        writeValue(it.value(), depth + 1);
    }
    if (!first)
        newLine(depth);
    m_text.append('}');
    // When the outermost map brings this back to 0, the list around it may flush after the
    // element. A map at depth 0 has no such list, so its text waits for flush().
    --m_holdingText;
    const qsizetype length = m_text.size() - start;
    if (rememberable && length >= smallestSharedText && length <= largestSharedText) {
        // Inner maps finish first, so a map at depth 3 can need its slot before depths 1 and 2
        // have theirs: empty ones are added for those.
        while (m_lastMaps.size() < depth)
            m_lastMaps.append(SharedMap());
        m_lastMaps[depth - 1] = SharedMap{ map, m_text.mid(start) };
    }
}

void JsonWriter::writeDictionary(const deskbase::Dictionary &dictionary, int depth)
{
    if (m_layout == Layout::Indented) {
        writeMap(dictionary.toMap(), depth);
        return;
    }
    const QList<deskbase::Dictionary::Member> &members = dictionary.valueMembers();
    // With nothing held beside it, the kept text is the entire dictionary and is copied in one go.
    if (members.isEmpty()) {
        m_text.append(dictionary.text());
        return;
    }
    // Merges two sequences into one object: next walks the members held as values while
    // forEachTextMember walks the kept text. Both have to come in key order and share no key,
    // since an equal key would be written from both. With a and d in the text and b and e as
    // values, a is written, then b ahead of d, then d, and e after the last text key.
    qsizetype next = 0;
    bool first = true;
    const auto separate = [&] {
        if (!first)
            m_text.append(',');
        first = false;
    };
    const auto writeValueMember = [&] {
        separate();
        writeString(members.at(next).first);
        m_text.append(':');
        writeValue(members.at(next).second, depth + 1);
        ++next;
    };
    m_text.append('{');
    dictionary.forEachTextMember([&](QByteArrayView key, QByteArrayView value) {
        while (next < members.size() && QAnyStringView::compare(members.at(next).first, QUtf8StringView(key)) < 0)
            writeValueMember();
        separate();
        // Key and value are still JSON from the kept text, so they must not be escaped again.
        m_text.append('"').append(key).append("\":", 2).append(value);
    });
    while (next < members.size())
        writeValueMember();
    m_text.append('}');
}

template <typename Number> void JsonWriter::writeFloatingPoint(Number number)
{
    // JSON cannot hold NaN or an infinity.
    if (!std::isfinite(number)) {
        m_text.append("null");
        return;
    }
    // The number is still a float or a double here, so the digits suit its type: the float
    // 33.333332 would show further digits as a double.
    const QByteArray digits = deskbase::shortestText(number).toLatin1();
    m_text.append(digits);
    // A whole number still reads as floating point: 50.0, not 50.
    if (!digits.contains('.') && !digits.contains('e'))
        m_text.append(".0");
}

namespace {

// "\u001f": the unit as an escape, written at `out`; returns the end.
char *unitEscape(char *out, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    *out++ = '\\';
    *out++ = 'u';
    // Takes the hex digits from the highest down: for 0x001f the shifts 12, 8, 4 and 0 give 0, 0,
    // 1 and f.
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = hex[(unit >> shift) & 0xf];
    return out;
}

} // namespace

void JsonWriter::writeString(const QString &text)
{
    // One pass into room made beforehand, a piece at a time so that the room stays small: a UTF-16
    // unit takes at most six bytes (an escape), a surrogate pair four.
    constexpr qsizetype piece = 4096;
    const char16_t *const units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    m_text.append('"');
    for (qsizetype at = 0; at < size;) {
        // A surrogate pair may straddle the end of a piece: its high half is the last unit and the
        // low half is taken from beyond, so the next piece starts one unit later. The room
        // suffices, as the pair needs four of the six bytes counted for the high half.
        const qsizetype pieceEnd = std::min(size, at + piece);
        const qsizetype written = m_text.size();
        m_text.resize(written + (pieceEnd - at) * 6);
        // Fetched again for each piece, since resize() may have moved the buffer.
        char *const begin = m_text.data();
        char *out = begin + written;
        for (; at < pieceEnd; ++at) {
            const char16_t unit = units[at];
            if (unit >= 0x20 && unit < 0x80) {
                if (unit == u'"' || unit == u'\\')
                    *out++ = '\\';
                *out++ = char(unit);
            } else if (unit < 0x20) {
                *out++ = '\\';
                switch (unit) {
                case u'\n':
                    *out++ = 'n';
                    break;
                case u'\r':
                    *out++ = 'r';
                    break;
                case u'\t':
                    *out++ = 't';
                    break;
                case u'\b':
                    *out++ = 'b';
                    break;
                case u'\f':
                    *out++ = 'f';
                    break;
                default:
                    // The backslash is already written, so out - 1 lets unitEscape put its own
                    // over it instead of adding a second.
                    out = unitEscape(out - 1, unit);
                }
            } else if (unit < 0x800) {
                *out++ = char(0xc0 | (unit >> 6));
                *out++ = char(0x80 | (unit & 0x3f));
            } else if (!QChar::isSurrogate(unit)) {
                *out++ = char(0xe0 | (unit >> 12));
                *out++ = char(0x80 | ((unit >> 6) & 0x3f));
                *out++ = char(0x80 | (unit & 0x3f));
            } else if (QChar::isHighSurrogate(unit) && at + 1 < size && QChar::isLowSurrogate(units[at + 1])) {
                // The pre-increment consumes the low half as well. For D83D DE00 the point is
                // 1F600, written as F0 9F 98 80.
                const char32_t point = QChar::surrogateToUcs4(unit, units[++at]);
                *out++ = char(0xf0 | (point >> 18));
                *out++ = char(0x80 | ((point >> 12) & 0x3f));
                *out++ = char(0x80 | ((point >> 6) & 0x3f));
                *out++ = char(0x80 | (point & 0x3f));
            } else {
                // A surrogate without its other half has no UTF-8 form: an escape reads back as the same text.
                out = unitEscape(out, unit);
            }
        }
        // Cuts off the unused room. begin is the start of the whole buffer, so the difference
        // includes the text before this piece.
        m_text.resize(out - begin);
    }
    m_text.append('"');
}

} // namespace pipeworks
