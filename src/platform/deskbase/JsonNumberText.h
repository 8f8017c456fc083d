#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QVariant>

namespace deskbase {

// A number of a run's input kept as the text it came as, where the ordinary form would be written
// otherwise (12345678901234567890, -9223372036854775809, 3.0, -0): a number a run does not change is
// handed on exactly. The text must be one JSON number.
class JsonNumberText {
public:
    JsonNumberText() = default;
    explicit JsonNumberText(QByteArray text);

    const QByteArray &text() const { return m_text; }
    // The number as QJsonDocument reads it: whole numbers within 64 bits as integers, else a double.
    QVariant toVariant() const;

    friend bool operator==(const JsonNumberText &a, const JsonNumberText &b) { return a.toVariant() == b.toVariant(); }

private:
    QByteArray m_text;
};

} // namespace deskbase

Q_DECLARE_TYPEINFO(deskbase::JsonNumberText, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(deskbase::JsonNumberText)
