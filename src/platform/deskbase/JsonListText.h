#pragma once

#include "platform/deskbase/Dictionary.h"

#include <QByteArrayView>
#include <QMetaType>
#include <QVariantList>

#include <cstdint>

namespace deskbase {

// A list kept as the JSON text of one array, for lists inside a large input that are passed on as
// they are: the text costs little more than itself, and toList() (registered as the conversion of a
// QVariant holding one to QVariantList) gives the whole list. The text lies in a buffer shared with
// Dictionary texts; it must be one valid JSON array without white space.
class JsonListText {
public:
    // An empty list, "[]".
    JsonListText();
    // The array at [begin, begin + length) of the buffer.
    JsonListText(Dictionary::BufferRef buffer, uint32_t begin, uint32_t length);

    QByteArrayView text() const;
    QVariantList toList() const;

    friend bool operator==(const JsonListText &a, const JsonListText &b) { return a.toList() == b.toList(); }

private:
    Dictionary::BufferText m_text;
};

// The value with a form kept for speed or exactness (a Dictionary, a JsonListText, a JsonNumberText)
// turned into the ordinary QVariantMap, QVariantList or number; any other value as it is.
QVariant ordinaryForm(const QVariant &value);

} // namespace deskbase

Q_DECLARE_TYPEINFO(deskbase::JsonListText, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(deskbase::JsonListText)
