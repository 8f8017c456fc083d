/*
 * Checks JSON text one piece at a time, moving the cursor m_at towards m_end over bytes it does
 * not own. A derived reader calls the method that fits the character at the cursor; the method
 * passes the piece and may append its text to a copy, or returns false. readString leaves escapes
 * and non-ASCII bytes to two helpers, while numberOfText and textOfEscaped turn text already
 * checked into values. After a failure the cursor may stand inside the piece, except in
 * readLiteral and readLiteralValue, which do not move it then.
 */
#include "platform/pipeworks/JsonScanner.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cmath>

namespace pipeworks {

namespace {

// Numbers this short without an exponent are always in a double's range.
constexpr qsizetype longestPlainNumber = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

// Only pointers are kept, so the text must outlive the scanner.
JsonScanner::JsonScanner(QByteArrayView text)
    : m_start(text.data())
    , m_at(text.data())
    , m_end(text.data() + text.size())
{
}

QVariant JsonScanner::numberOfText(QByteArrayView text)
{
    const bool plain = !text.contains('.') && !text.contains('e') && !text.contains('E');
    if (plain) {
        qint64 whole = 0;
        // Fails for whole numbers beyond 64 bits, such as 12345678901234567890, which then go on
        // as doubles.
        if (std::from_chars(text.data(), text.data() + text.size(), whole).ec == std::errc())
            return QVariant(qlonglong(whole));
    }
    double number = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    // The upper bound is excluded because 2^63 itself does not fit a qint64, while -2^63 does. So
    // 1e3 gives the integer 1000, and 2.5 and 1e19 stay doubles.
    constexpr double twoToThe63 = 9223372036854775808.0;
    if (std::trunc(number) == number && number >= -twoToThe63 && number < twoToThe63)
        return QVariant(qlonglong(number));
    return QVariant(number);
}

QString JsonScanner::textOfEscaped(QByteArrayView quoted)
{
    // Escapes are rare: QJsonDocument reads those.
    return QJsonDocument::fromJson("[" + quoted.toByteArray() + "]").array().at(0).toString();
}

void JsonScanner::skipSpace()
{
    while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
        ++m_at;
}

// Expects the cursor on the opening quote. The flag escaped is only ever set, so the caller must
// start it at false; copy receives the text, quotes included, once the closing quote is found.
bool JsonScanner::readString(QByteArray *copy, bool *escaped)
{
    const char *const start = m_at;
    ++m_at;
    while (m_at != m_end) {
        // Unsigned, since bytes from 0x80 up could be negative as plain char and be taken for
        // control characters below.
        const auto c = static_cast<unsigned char>(*m_at);
        if (c == '"') {
            ++m_at;
            if (copy)
                copy->append(start, m_at - start);
            return true;
        }
        if (c == '\\') {
            *escaped = true;
            if (!readEscape())
                return false;
        } else if (c < 0x20) {
            return false;
        } else if (c < 0x80) {
            ++m_at;
        } else if (!readUtf8Sequence()) {
            return false;
        }
    }
    return false;
}

bool JsonScanner::readEscape()
{
    const auto hexUnit = [this](char32_t *unit) {
        if (m_end - m_at < 6 || m_at[0] != '\\' || m_at[1] != 'u')
            return false;
        *unit = 0;
        // Each digit shifts the unit by four bits: for 00e9 it goes 0, 0, 14, 14 * 16 + 9 = 233.
        // Setting bit 0x20 makes a capital letter small, so E counts as e.
        for (int i = 2; i < 6; ++i) {
            if (!isHexDigit(m_at[i]))
                return false;
            const char c = m_at[i];
            *unit = *unit * 16 + char32_t(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        m_at += 6;
        return true;
    };
    if (m_end - m_at < 2)
        return false;
    switch (m_at[1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        m_at += 2;
        return true;
    case 'u': {
        char32_t unit = 0;
        if (!hexUnit(&unit))
            return false;
        // The second half of a pair cannot come first.
        if (unit >= 0xdc00 && unit <= 0xdfff)
            return false;
        if (unit < 0xd800 || unit > 0xdbff)
            return true;
        // A surrogate only as the first of a pair.
        char32_t low = 0;
        return hexUnit(&low) && low >= 0xdc00 && low <= 0xdfff;
    }
    default:
        return false;
    }
}

bool JsonScanner::readUtf8Sequence()
{
    const auto lead = static_cast<unsigned char>(*m_at);
    int continuation = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // Leads 0xc0 and 0xc1 are left out because they could only spell ASCII characters in two
    // bytes.
    if (lead >= 0xc2 && lead <= 0xdf) {
        continuation = 1;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        continuation = 2;
        // No overlong forms and no surrogates.
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        continuation = 3;
        // No overlong forms and nothing past U+10FFFF.
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return false;
    }
    // What remains includes the lead byte, so a two-byte sequence needs at least 2 bytes here.
    if (m_end - m_at <= continuation)
        return false;
    for (int i = 1; i <= continuation; ++i) {
        const auto byte = static_cast<unsigned char>(m_at[i]);
        // Only the first byte after the lead has the narrowed range. ED A0 80, which would be the
        // surrogate U+D800, fails because A0 is above 9F.
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xbf))
            return false;
    }
    m_at += continuation + 1;
    return true;
}

bool JsonScanner::readNumber(QByteArray *copy)
{
    const char *const start = m_at;
    const auto digits = [this] {
        const char *const first = m_at;
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
        return m_at != first;
    };
    if (m_at != m_end && *m_at == '-')
        ++m_at;
    if (m_at == m_end || !isDigit(*m_at))
        return false;
    // A leading zero ends the whole part: of 01 only the 0 is read, and the caller then fails on
    // the 1.
    if (*m_at == '0')
        ++m_at;
    else
        digits();
    // Means without an exponent; a fraction leaves it true.
    bool plain = true;
    if (m_at != m_end && *m_at == '.') {
        ++m_at;
        if (!digits())
            return false;
    }
    if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
        plain = false;
        ++m_at;
        if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
            ++m_at;
        if (!digits())
            return false;
    }
    // 123456789012345, with 15 characters, skips the conversion. 1e400 is short but has an
    // exponent, so it is tried and found out of range.
    if (!plain || m_at - start > longestPlainNumber) {
        // QJsonDocument refuses numbers beyond a double's range, tiny ones too.
        double number = 0.0;
        if (std::from_chars(start, m_at, number).ec != std::errc())
            return false;
    }
    if (copy)
        copy->append(start, m_at - start);
    return true;
}

// What follows the word is not looked at: "truex" passes here and leaves the cursor on the x, for
// the caller to refuse.
bool JsonScanner::readLiteral(QByteArrayView literal, QByteArray *copy)
{
    if (m_end - m_at < literal.size() || QByteArrayView(m_at, literal.size()) != literal)
        return false;
    m_at += literal.size();
    if (copy)
        copy->append(literal);
    return true;
}

bool JsonScanner::readNumberValue(QVariant *value)
{
    const char *const start = m_at;
    if (!readNumber(nullptr))
        return false;
    *value = numberOfText(QByteArrayView(start, m_at - start));
    return true;
}

// The value is set before the word is checked, so it means something only when this returns true.
bool JsonScanner::readLiteralValue(QVariant *value)
{
    // The end of the text is mapped to a character that matches no case, so m_end is never read.
    switch (m_at == m_end ? '\0' : *m_at) {
    case 't':
        *value = true;
        return readLiteral("true", nullptr);
    case 'f':
        *value = false;
        return readLiteral("false", nullptr);
    case 'n':
        *value = QVariant::fromValue(nullptr);
        return readLiteral("null", nullptr);
    default:
        return false;
    }
}

} // namespace pipeworks
