#pragma once

#include "platform/pipeworks/JsonScanner.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>

namespace pipeworks {

// Reads a text that is one JSON value straight into the values QJsonDocument's toVariant() gives for
// it: maps, lists, texts, whole numbers within 64 bits as integers and other numbers as doubles,
// bools and null, without QJsonDocument's own tree of the text on the way there. It reads the strict
// part of JSON that JsonScanner passes (a UTF-8 byte order mark before the value too) and gives up
// (read() returns false) on anything else, every error included: the caller then reads the text the
// general way, which also words the error.
class JsonVariantReader : private JsonScanner {
public:
    explicit JsonVariantReader(QByteArrayView text);

    bool read(QVariant *value);

private:
    bool readValue(int depth, QVariant *value);
    bool readObject(int depth, QVariantMap *map);
    bool readArray(int depth, QVariantList *list);
    // The text of the string at m_at; a key is made once and shared by every object that has it.
    bool readText(QString *text, bool key);

    QHash<QByteArrayView, QString> m_keys;
};

} // namespace pipeworks
