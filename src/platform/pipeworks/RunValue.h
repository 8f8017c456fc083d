#pragma once

#include "platform/deskbase/Dictionary.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace pipeworks {

// What a run hands from action to action: one JSON value, most often a list of dictionaries. Each
// element comes out in a form that says what it is: a dictionary as a deskbase::Dictionary (to read
// and change in place), anything else as an ordinary QVariant (QVariantMap, QVariantList, QString,
// numbers, bool, null), and toVariant() gives the whole value as ordinary QVariants.
//
// Read from a large input, the dictionaries and the lists inside the list keep their JSON text
// (deskbase::JsonListText for a list), so that the value costs little more than its text, and so does
// a number whose value would be written otherwise (deskbase::JsonNumberText: 3.0, -0), so that it is
// handed on as it came; those forms never show through this interface.
class RunValue {
public:
    // Null.
    RunValue() = default;
    // Not explicit: an action returns ordinary values as they are.
    RunValue(QVariant value);
    RunValue(QVariantList list);
    RunValue(QVariantMap map);

    bool isList() const;
    // The number of elements of the list; 0 when the value is no list.
    qsizetype size() const;
    // Element `index` of the list as an ordinary QVariant; an invalid one past the end.
    QVariant at(qsizetype index) const;
    // Element `index` as a dictionary to read or change in place; null when it is no dictionary.
    deskbase::Dictionary *dictionaryAt(qsizetype index);
    // Element `index` as the list keeps it when that is a dictionary: to read its text and what was
    // added beside it without making it a QVariantMap. Null for any other element.
    const deskbase::Dictionary *keptDictionaryAt(qsizetype index) const;
    // The value itself as a dictionary; null when it is none.
    deskbase::Dictionary *dictionary();
    // Stores `value` under `key` in every dictionary of the list (other elements stay as they
    // are); dictionaries that keep their text share one copy of what they got.
    void insertInEachDictionary(const QString &key, const QVariant &value);

    // The whole value, every dictionary a QVariantMap and every list a QVariantList.
    QVariant toVariant() const;

    friend bool operator==(const RunValue &a, const RunValue &b) { return a.toVariant() == b.toVariant(); }

private:
    // The JSON writer writes the kept texts as they are.
    friend class JsonWriter;

    QVariantList *list();

    QVariant m_value;
};

} // namespace pipeworks
