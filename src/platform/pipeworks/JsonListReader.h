#pragma once

#include "platform/deskbase/Dictionary.h"
#include "platform/pipeworks/JsonScanner.h"
#include "platform/pipeworks/RunValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariantList>

#include <limits>
#include <vector>

namespace pipeworks {

// Reads a text that is one JSON value, checking all of it (JsonScanner), into values that cost little more than
// the text: every dictionary stays JSON text (deskbase::Dictionary, white space left out), the
// top-level one too, and so does a list inside a list (deskbase::JsonListText); a dictionary inside
// a list whose keys hold escapes or repeat is read into a QVariantMap instead. Texts, numbers and
// literals read as QJsonDocument reads them; a number outside a dictionary that would be written
// otherwise (3.0, -0, 12345678901234567890) keeps its text (deskbase::JsonNumberText).
//
// It reads a strict part of what QJsonDocument reads, and gives up (read() returns false) on
// anything else, every error included: the caller then reads the text the general way, which also
// words the error, unless the reader found the value too large to hold (tooLarge()).
class JsonListReader : public JsonScanner {
public:
    // `largestHolding`: the most memory the values read may take, roughly counted.
    explicit JsonListReader(QByteArrayView text, qint64 largestHolding = std::numeric_limits<qint64>::max());

    bool read(RunValue *value);

    bool tooLarge() const { return m_tooLarge; }

private:
    bool readElement(int depth, QVariantList *list);
    bool readList(int depth, QVariantList *list);
    bool readDictionaryElement(int depth, QVariant *element);
    bool readTopDictionary(QVariant *value);
    bool readScalar(QVariant *value);
    bool readValue(int depth, QByteArray *copy);
    bool readObject(int depth, QByteArray *copy);
    bool readArray(int depth, QByteArray *copy);
    QByteArray &bufferForNextDictionary();
    // Counts memory the values take; false once it is more than may be held.
    bool hold(qint64 bytes);

    const qint64 m_largestHolding;
    qint64 m_held = 0;
    bool m_tooLarge = false;
    deskbase::Dictionary::BufferRef m_buffer;
    // The dictionary being read needs a QVariantMap.
    bool m_needsMap = false;
    // The keys met so far in the object being read at each depth.
    std::vector<std::vector<QByteArrayView>> m_keys;
};

} // namespace pipeworks
