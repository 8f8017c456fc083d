#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

namespace pipeworks {

// Steps through JSON text for the readers that read a strict part of what QJsonDocument reads and
// leave the rest to it. Each read checks what it passes and fails on anything outside that part,
// errors included: escapes that leave a lone surrogate, text that is not UTF-8, numbers beyond a
// double's range. A read starts at m_at and leaves it just after what it read; `copy`, when given,
// receives the text read.
class JsonScanner {
public:
    // Where reading stopped, from the start of the text.
    qsizetype offset() const { return m_at - m_start; }

protected:
    // Deeper values are left to QJsonDocument, which has its own limit.
    static constexpr int deepestValue = 200;

    explicit JsonScanner(QByteArrayView text);

    void skipSpace();
    bool readString(QByteArray *copy, bool *escaped);
    bool readNumber(QByteArray *copy);
    bool readLiteral(QByteArrayView literal, QByteArray *copy);
    // true, false or null, and a number (numberOfText), as their values.
    bool readLiteralValue(QVariant *value);
    bool readNumberValue(QVariant *value);
    // Members separated by commas between the bracket at m_at and `close`.
    template <typename ReadMember> bool readBracketed(char close, QByteArray *copy, ReadMember &&readMember);

    // A number as QJsonDocument gives it: whole numbers within 64 bits as integers, others as
    // doubles. The text was read by readNumber.
    static QVariant numberOfText(QByteArrayView text);
    // A text with escapes, quotes included, read by readString, as QJsonDocument reads it.
    static QString textOfEscaped(QByteArrayView quoted);

    const char *m_start;
    const char *m_at;
    const char *m_end;

private:
    bool readEscape();
    bool readUtf8Sequence();
};

template <typename ReadMember> bool JsonScanner::readBracketed(char close, QByteArray *copy, ReadMember &&readMember)
{
    if (copy)
        copy->append(*m_at);
    ++m_at;
    skipSpace();
    if (m_at != m_end && *m_at == close) {
        ++m_at;
        if (copy)
            copy->append(close);
        return true;
    }
    for (;;) {
        skipSpace();
        if (!readMember())
            return false;
        skipSpace();
        if (m_at == m_end)
            return false;
        const char c = *m_at++;
        if (copy)
            copy->append(c);
        if (c == close)
            return true;
        if (c != ',')
            return false;
    }
}

} // namespace pipeworks
