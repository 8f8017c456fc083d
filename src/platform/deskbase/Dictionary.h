#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QMetaType>
#include <QSharedData>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <utility>

namespace deskbase {

// A dictionary of texts to values, as a value type: the form in which an action is handed the
// dictionaries of its run input. Its values come out as ordinary QVariants (QVariantMap,
// QVariantList, QString, numbers, bool, null), and toMap() gives all of it as a QVariantMap, even
// where a value inserted is itself a Dictionary (as an action may hand on what it made).
//
// One read from a large input keeps the JSON text of its object, in a buffer that many dictionaries
// share, and holds what is inserted beside the text, so that a list of many costs little more than
// its text. Inserting a key the text holds turns the dictionary into values only. The text must be
// one valid JSON object without white space, whose keys hold no escapes and appear once at every
// depth; its numbers and texts are read as QJsonDocument reads them. Text that breaks this gives
// wrong values, never a crash.
class Dictionary {
public:
    struct Buffer : QSharedData {
        QByteArray bytes;
    };
    using BufferRef = QExplicitlySharedDataPointer<Buffer>;
    // Where one JSON text lies in a buffer: [begin, begin + length) of its bytes.
    struct BufferText {
        BufferRef buffer;
        uint32_t begin = 0;
        uint32_t length = 0;
        // The text; `none` when it is not all inside the buffer or too short to be an object or array.
        QByteArrayView textOr(QByteArrayView none) const
        {
            if (!buffer || qsizetype(begin) + qsizetype(length) > buffer->bytes.size() || length < 2)
                return none;
            return QByteArrayView(buffer->bytes).sliced(begin, length);
        }
    };
    using Member = std::pair<QString, QVariant>;
    struct Members : QSharedData {
        QList<Member> list; // in key order
    };
    using MembersRef = QExplicitlySharedDataPointer<const Members>;

    // An empty dictionary.
    Dictionary();
    explicit Dictionary(const QVariantMap &map);
    // The object at [begin, begin + length) of the buffer.
    Dictionary(BufferRef buffer, uint32_t begin, uint32_t length);
    // The members this one holds as values (shared, not copied), beside the object at [begin, begin +
    // length) of the buffer, which must hold none of their keys.
    Dictionary withText(BufferRef buffer, uint32_t begin, uint32_t length) const;
    // Whether `value`, written as JSON text and read back from a dictionary's text, is written again
    // as before: not a whole number held as floating point (read back as an integer) nor an unsigned
    // one past the signed range, at any depth, nor a type the text cannot tell.
    static bool readsBackAsWritten(const QVariant &value);

    bool contains(const QString &key) const;
    // The value under `key`; an invalid QVariant when there is none.
    QVariant value(const QString &key) const;
    // Stores `value` under `key`; an earlier value under that key is replaced.
    void insert(const QString &key, const QVariant &value);
    // The same insert into many dictionaries: those that held nothing beside their text, and whose
    // text lacks `key`, share the one copy of it. Pass the same `shared` (initially empty) with the
    // same key and value for all of them.
    void insertShared(const QString &key, const QVariant &value, MembersRef *shared);

    // The dictionary that `value` holds, a QVariantMap made one in place; null for anything else.
    static Dictionary *heldBy(QVariant &value);
    // insertShared into every dictionary that an element of `values` holds.
    static void insertSharedIntoEach(QVariantList &values, const QString &key, const QVariant &value);

    QVariantMap toMap() const;

    // What the JSON reader and writer see: the object's text ("{}" when it keeps none) and the
    // members held as values beside it, in key order.
    QByteArrayView text() const;
    const QList<Member> &valueMembers() const;
    // The text of the top-level member `key`'s value, empty when the text has none.
    QByteArrayView memberText(QStringView key) const;
    // Calls `visit(key, valueText)` for each top-level member of the text, in text order.
    template <typename Visit> void forEachTextMember(Visit &&visit) const
    {
        const QByteArrayView object = text();
        TextMember member;
        for (qsizetype at = 1; nextTextMember(object, &at, &member);)
            visit(member.key, member.value);
    }

    friend bool operator==(const Dictionary &a, const Dictionary &b) { return a.toMap() == b.toMap(); }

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
    BufferText m_text;
    MembersRef m_members;
};

} // namespace deskbase

Q_DECLARE_TYPEINFO(deskbase::Dictionary, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(deskbase::Dictionary)
