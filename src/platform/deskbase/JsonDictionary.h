#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QMetaType>
#include <QSharedData>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <utility>

namespace deskbase {

// A dictionary kept as the JSON text of one object, plus the members added to it since. A large
// list read from JSON costs little more than its text this way, while toMap() (registered as the
// conversion of a QVariant holding one to QVariantMap) gives the whole dictionary.
//
// The text lies in a buffer that many dictionaries share. It must be one valid JSON object without
// white space, whose keys hold no escapes and appear once at every depth; its numbers and texts are
// read as QJsonDocument reads them. Text that breaks this gives wrong values, never a crash.
class JsonDictionary {
public:
    struct Buffer : QSharedData {
        QByteArray bytes;
    };
    using BufferRef = QExplicitlySharedDataPointer<Buffer>;
    using Member = std::pair<QString, QVariant>;
    struct Added : QSharedData {
        QList<Member> members; // in key order
    };
    using AddedRef = QExplicitlySharedDataPointer<const Added>;

    // An empty dictionary, "{}".
    JsonDictionary();
    // The object at [begin, begin + length) of the buffer.
    JsonDictionary(BufferRef buffer, uint32_t begin, uint32_t length);

    QByteArrayView text() const;
    const QList<Member> &addedMembers() const;

    // The text of the top-level member `key`'s value, empty when the text has none.
    QByteArrayView memberText(QStringView key) const;
    QVariant value(const QString &key) const;

    // Adds a member the text does not hold; false (and nothing added) when it holds `key`, which
    // needs the whole dictionary. Dictionaries that had nothing added and get the same key and value
    // may share the one copy of it: pass the same `shared` (initially empty) for all of them.
    bool addMember(const QString &key, const QVariant &value, AddedRef *shared = nullptr);

    QVariantMap toMap() const;

    // Calls `visit(key, valueText)` for each top-level member of the text, in text order.
    template <typename Visit> void forEachTextMember(Visit &&visit) const
    {
        const QByteArrayView object = text();
        TextMember member;
        for (qsizetype at = 1; nextTextMember(object, &at, &member);)
            visit(member.key, member.value);
    }

    friend bool operator==(const JsonDictionary &a, const JsonDictionary &b) { return a.toMap() == b.toMap(); }

private:
    // The value that the JSON text of one value stands for, as QJsonDocument reads it.
    static QVariant valueOfText(QByteArrayView valueText);

    struct TextMember {
        QByteArrayView key;
        QByteArrayView value;
    };
    // Reads the member that starts at *at (just past '{' or ','), moving *at past it.
    static bool nextTextMember(QByteArrayView object, qsizetype *at, TextMember *member);

    // Small enough for a QVariant to hold without allocating.
    BufferRef m_buffer;
    uint32_t m_begin = 0;
    uint32_t m_length = 0;
    AddedRef m_added;
};

} // namespace deskbase

Q_DECLARE_TYPEINFO(deskbase::JsonDictionary, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(deskbase::JsonDictionary)
