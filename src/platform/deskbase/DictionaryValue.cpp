#include "platform/deskbase/DictionaryValue.h"

#include "platform/deskbase/JsonDictionary.h"

#include <QVariantMap>

namespace deskbase {

namespace {

bool isJsonDictionary(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<JsonDictionary>();
}

bool setValue(QVariant &dictionary, const QString &key, const QVariant &value, JsonDictionary::AddedRef *shared)
{
    if (dictionary.typeId() == QMetaType::QVariantMap) {
        static_cast<QVariantMap *>(dictionary.data())->insert(key, value);
        return true;
    }
    if (!isJsonDictionary(dictionary))
        return false;
    auto *text = static_cast<JsonDictionary *>(dictionary.data());
    if (!text->addMember(key, value, shared)) {
        // The text holds the key already: only the whole dictionary can replace it.
        QVariantMap map = text->toMap();
        map.insert(key, value);
        dictionary = map;
    }
    return true;
}

} // namespace

QVariant dictionaryValue(const QVariant &dictionary, const QString &key)
{
    if (dictionary.typeId() == QMetaType::QVariantMap)
        return static_cast<const QVariantMap *>(dictionary.constData())->value(key);
    if (isJsonDictionary(dictionary))
        return static_cast<const JsonDictionary *>(dictionary.constData())->value(key);
    return {};
}

bool setDictionaryValue(QVariant &dictionary, const QString &key, const QVariant &value)
{
    return setValue(dictionary, key, value, nullptr);
}

void setDictionaryValueInEach(QVariantList &list, const QString &key, const QVariant &value)
{
    JsonDictionary::AddedRef shared;
    for (QVariant &element : list)
        setValue(element, key, value, &shared);
}

} // namespace deskbase
