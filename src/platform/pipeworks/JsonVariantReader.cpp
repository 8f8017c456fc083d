/*
 * Builds the complete QVariant tree of a JSON text in one pass, converting every text and number
 * on the way. read() starts readValue at the top, which recurses through readObject and readArray,
 * while the scanner's cursor carries the position between them. Keys go through m_keys, so that
 * objects with the same keys share their strings. A false result leaves the caller's value as it
 * was.
 */
#include "platform/pipeworks/JsonVariantReader.h"

namespace pipeworks {

namespace {

constexpr QByteArrayView byteOrderMark("\xef\xbb\xbf");

// The scanner starts after the mark, so offset() does not count its three bytes.
QByteArrayView withoutByteOrderMark(QByteArrayView text)
{
    return text.startsWith(byteOrderMark) ? text.sliced(byteOrderMark.size()) : text;
}

} // namespace

JsonVariantReader::JsonVariantReader(QByteArrayView text)
    : JsonScanner(withoutByteOrderMark(text))
{
}

bool JsonVariantReader::read(QVariant *value)
{
    skipSpace();
    QVariant read;
    // An empty or blank text fails in here, as no value starts at its end.
    if (!readValue(0, &read))
        return false;
    skipSpace();
    if (m_at != m_end)
        return false;
    *value = std::move(read);
    return true;
}

bool JsonVariantReader::readValue(int depth, QVariant *value)
{
    // The top value has depth 0 and each object or list adds one, so values are read down to depth
    // 200.
    if (m_at == m_end || depth > deepestValue)
        return false;
    switch (*m_at) {
    case '{': {
        QVariantMap map;
        if (!readObject(depth, &map))
            return false;
        *value = std::move(map);
        return true;
    }
    case '[': {
        QVariantList list;
        if (!readArray(depth, &list))
            return false;
        *value = std::move(list);
        return true;
    }
    case '"': {
        QString text;
        if (!readText(&text, false))
            return false;
        *value = std::move(text);
        return true;
    }
    default:
        // The order works because a failed readLiteralValue leaves the cursor in place: for -1 it
        // returns false at once, and readNumberValue starts at the minus sign.
        return readLiteralValue(value) || readNumberValue(value);
    }
}

bool JsonVariantReader::readObject(int depth, QVariantMap *map)
{
    return readBracketed('}', nullptr, [&] {
        QString key;
        if (m_at == m_end || *m_at != '"' || !readText(&key, true))
            return false;
        skipSpace();
        if (m_at == m_end || *m_at != ':')
            return false;
        ++m_at;
        skipSpace();
        QVariant member;
        if (!readValue(depth + 1, &member))
            return false;
        // Written keys come in order, which the hint makes cheap; a key given twice keeps its last
        // value, as in QJsonDocument.
        map->insert(map->cend(), key, member);
        return true;
    });
}

bool JsonVariantReader::readArray(int depth, QVariantList *list)
{
    // A comma must be followed by an element: in [1,] readValue meets the closing bracket, which
    // starts no value, and the read fails.
    return readBracketed(']', nullptr, [&] {
        QVariant element;
        if (!readValue(depth + 1, &element))
            return false;
        list->append(std::move(element));
        return true;
    });
}

bool JsonVariantReader::readText(QString *text, bool key)
{
    const char *const start = m_at;
    bool escaped = false;
    if (!readString(nullptr, &escaped))
        return false;
    const QByteArrayView quoted(start, m_at - start);
    // Escaped keys are converted each time and never enter m_keys, which is searched by the bytes
    // as written.
    if (escaped) {
        *text = textOfEscaped(quoted);
        return true;
    }
    const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
    if (!key) {
        *text = QString::fromUtf8(inner);
        return true;
    }
    // A thousand objects with the key id convert it once; the others get a QString sharing the
    // same data.
    auto found = m_keys.constFind(inner);
    if (found == m_keys.constEnd())
        found = m_keys.insert(inner, QString::fromUtf8(inner));
    *text = *found;
    return true;
}

} // namespace pipeworks
