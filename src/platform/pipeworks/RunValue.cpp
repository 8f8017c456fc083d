/*
 * Wraps one QVariant and gives list and dictionary access to it while hiding the forms that keep
 * JSON text. The constructor brings a list at the top into one form, on which isList() and the
 * element methods rely. Const access reads the stored list in place; the access for changes goes
 * through list(), and values that leave as a QVariant pass through ordinaryForm first where they
 * need it.
 */
#include "platform/pipeworks/RunValue.h"

#include "platform/deskbase/JsonListText.h"
#include "platform/deskbase/JsonNumberText.h"

#include <QVariantList>
#include <QVariantMap>

namespace pipeworks {

namespace {

bool holdsDictionary(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<deskbase::Dictionary>();
}

bool holdsListText(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<deskbase::JsonListText>();
}

// A form kept for speed or exactness, which never shows through this interface.
bool holdsKeptText(const QVariant &value)
{
    return holdsDictionary(value) || holdsListText(value)
        || value.metaType() == QMetaType::fromType<deskbase::JsonNumberText>();
}

} // namespace

// isList() recognises a QVariantList alone, so a kept list text or a QStringList left as it is
// would count as no list and have size 0.
RunValue::RunValue(QVariant value)
    : m_value(std::move(value))
{
    // Only the elements of a list keep a list's text: the list at the top is a QVariantList.
    if (holdsListText(m_value) || m_value.typeId() == QMetaType::QStringList)
        m_value = deskbase::ordinaryForm(m_value).toList();
}

RunValue::RunValue(QVariantList list)
    : m_value(std::move(list))
{
}

RunValue::RunValue(QVariantMap map)
    : m_value(std::move(map))
{
}

bool RunValue::isList() const
{
    return m_value.typeId() == QMetaType::QVariantList;
}

qsizetype RunValue::size() const
{
    return isList() ? static_cast<const QVariantList *>(m_value.constData())->size() : 0;
}

QVariant RunValue::at(qsizetype index) const
{
    if (index < 0 || index >= size())
        return {};
    return deskbase::ordinaryForm(static_cast<const QVariantList *>(m_value.constData())->at(index));
}

QVariantList *RunValue::list()
{
    // data() detaches, so a list shared with another value is copied before it can be changed
    // through this pointer.
    return isList() ? static_cast<QVariantList *>(m_value.data()) : nullptr;
}

deskbase::Dictionary *RunValue::dictionaryAt(qsizetype index)
{
    QVariantList *elements = list();
    if (!elements || index < 0 || index >= elements->size())
        return nullptr;
    return deskbase::Dictionary::heldBy((*elements)[index]);
}

const deskbase::Dictionary *RunValue::keptDictionaryAt(qsizetype index) const
{
    if (index < 0 || index >= size())
        return nullptr;
    // Reads through constData(), so neither the list nor the element is detached or converted.
    const QVariant &element = static_cast<const QVariantList *>(m_value.constData())->at(index);
    return holdsDictionary(element) ? static_cast<const deskbase::Dictionary *>(element.constData()) : nullptr;
}

deskbase::Dictionary *RunValue::dictionary()
{
    return deskbase::Dictionary::heldBy(m_value);
}

void RunValue::insertInEachDictionary(const QString &key, const QVariant &value)
{
    // Does nothing when the value is no list, even if it is itself a dictionary.
    if (QVariantList *elements = list())
        deskbase::Dictionary::insertSharedIntoEach(*elements, key, value);
}

QVariant RunValue::toVariant() const
{
    if (!isList())
        return deskbase::ordinaryForm(m_value);
    // This copy shares its data until the loop detaches it, so the stored list keeps its texts.
    QVariantList elements = *static_cast<const QVariantList *>(m_value.constData());
    for (QVariant &element : elements) {
        if (holdsKeptText(element))
            element = deskbase::ordinaryForm(element);
    }
    return elements;
}

} // namespace pipeworks
