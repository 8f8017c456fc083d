#pragma once

#include "platform/deskbase/JsonDictionary.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariantList>

#include <vector>

namespace pipeworks {

// Reads a text that is one JSON list, checking all of it, into a list whose dictionaries stay JSON
// text (deskbase::JsonDictionary, white space left out); a dictionary whose keys hold escapes or
// repeat is read into a QVariantMap instead. Other elements read as QJsonDocument reads them.
//
// It reads a strict part of what QJsonDocument reads, and gives up (read() returns false) on
// anything else, every error included: the caller then reads the text the general way, which also
// words the error.
class JsonListReader {
public:
    explicit JsonListReader(QByteArrayView text);

    bool read(QVariantList *list);

private:
    bool readElement(QVariantList *list, QByteArray *otherElements, std::vector<qsizetype> *otherIndexes);
    bool readValue(int depth, QByteArray *copy);
    // Members separated by commas between the bracket at m_at and `close`.
    template <typename ReadMember> bool readBracketed(char close, QByteArray *copy, ReadMember &&readMember);
    bool readObject(int depth, QByteArray *copy);
    bool readArray(int depth, QByteArray *copy);
    bool readString(QByteArray *copy, bool *escaped);
    bool readEscape();
    bool readUtf8Sequence();
    bool readNumber(QByteArray *copy);
    bool readLiteral(QByteArrayView literal, QByteArray *copy);
    void skipSpace();
    QByteArray &bufferForNextDictionary();

    const char *m_at;
    const char *m_end;
    deskbase::JsonDictionary::BufferRef m_buffer;
    // The dictionary being read needs a QVariantMap.
    bool m_needsMap = false;
    // The keys met so far in the object being read at each depth.
    std::vector<std::vector<QByteArrayView>> m_keys;
};

} // namespace pipeworks
