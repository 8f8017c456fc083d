#pragma once

#include "platform/deskbase/Dictionary.h"
#include "platform/pipeworks/RunValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QJsonValue>
#include <QList>
#include <QVariant>
#include <QVariantMap>

namespace deskbase {
class JsonListText;
}

namespace pipeworks {

// Writes values as JSON text without a QJsonDocument round trip, so that numbers keep their own
// type: a float is written in the shortest form that reads back as the same float (33.333332), a
// double likewise as a double, and whole numbers stored as floating point keep a ".0". Maps, lists,
// texts, bools, integers and null are written as JSON has them; NaN and infinities, which JSON cannot
// hold, become null, and values of any other type become null too.
//
// The texts that a RunValue keeps are written as they are; a deskbase::Dictionary that keeps one
// has the members it holds as values placed where a map would put them among the text's keys.
//
// A dictionary that is shared by many elements (one summary stored into every element of a large
// input) is written out once and its text repeated.
class JsonWriter {
public:
    enum class Layout { Compact, Indented };

    // With a device, the text goes to it in pieces as it is written (flush() sends the rest);
    // without one, it collects in text().
    explicit JsonWriter(Layout layout = Layout::Compact, QIODevice *device = nullptr);

    void write(const QVariant &value);
    void write(const QJsonValue &value) { write(value.toVariant()); }
    // Named apart: a QVariantMap or QVariantList converts to both a QVariant and a RunValue.
    void writeRunValue(const RunValue &value) { writeValue(value.m_value, 0); }
    void writeRaw(QByteArrayView text);
    // Sends what is held to the device; false when the device failed.
    bool flush();

    const QByteArray &text() const { return m_text; }
    QByteArray takeText() { return std::move(m_text); }

    static QByteArray toJson(const QVariant &value, Layout layout = Layout::Compact);
    static QByteArray runValueToJson(const RunValue &value, Layout layout = Layout::Compact);

private:
    struct SharedMap {
        QVariantMap map;
        QByteArray text;
    };

    void writeValue(const QVariant &value, int depth);
    void writeList(const QVariantList &list, int depth);
    void writeListText(const deskbase::JsonListText &list, int depth);
    void writeMap(const QVariantMap &map, int depth);
    void writeDictionary(const deskbase::Dictionary &dictionary, int depth);
    void writeString(const QString &text);
    // float and double, each in its own shortest form.
    template <typename Number> void writeFloatingPoint(Number number);
    void newLine(int depth);
    void flushIfFull();

    Layout m_layout;
    QIODevice *m_device;
    bool m_deviceFailed = false;
    int m_holdingText = 0;
    QByteArray m_text;
    // The last dictionary written at each depth, with its text.
    QList<SharedMap> m_lastMaps;
};

} // namespace pipeworks
