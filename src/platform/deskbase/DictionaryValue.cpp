/*
 * Reads and writes one key of a dictionary inside a QVariant by looking at the exact stored type
 * and working on the stored object in place. A QVariantMap is handled here directly, while a
 * Dictionary gets the call through its own methods. Both writers find a Dictionary with the same
 * helper, and the list version falls back to the single one for other elements.
 */
#include "platform/deskbase/DictionaryValue.h"

#include "platform/deskbase/Dictionary.h"

#include <QVariantMap>

namespace deskbase {

namespace {

Dictionary *dictionaryIn(QVariant &value)
{
    // data() detaches the QVariant first, so writing through this pointer leaves other copies of
    // the value as they were.
    return value.metaType() == QMetaType::fromType<Dictionary>() ? static_cast<Dictionary *>(value.data()) : nullptr;
}

} // namespace

QVariant dictionaryValue(const QVariant &dictionary, const QString &key)
{
    if (dictionary.typeId() == QMetaType::QVariantMap)
        return static_cast<const QVariantMap *>(dictionary.constData())->value(key);
    if (dictionary.metaType() == QMetaType::fromType<Dictionary>())
        return static_cast<const Dictionary *>(dictionary.constData())->value(key);
    return {};
}

bool setDictionaryValue(QVariant &dictionary, const QString &key, const QVariant &value)
{
    if (dictionary.typeId() == QMetaType::QVariantMap) {
        static_cast<QVariantMap *>(dictionary.data())->insert(key, value);
        return true;
    }
    Dictionary *text = dictionaryIn(dictionary);
    if (text)
        text->insert(key, value);
    return text;
}

void setDictionaryValueInEach(QVariantList &list, const QString &key, const QVariant &value)
{
    // One holder serves the whole loop, which is right only because each element gets the same key
    // and value.
    Dictionary::MembersRef shared;
    for (QVariant &element : list) {
        if (Dictionary *text = dictionaryIn(element))
            text->insertShared(key, value, &shared);
        else
            setDictionaryValue(element, key, value);
    }
}

} // namespace deskbase
