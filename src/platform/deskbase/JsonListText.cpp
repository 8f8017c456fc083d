/*
 * Lists stay as references into a shared buffer, and the text is parsed only when toList() runs,
 * whether through the registered QVariant conversion, ordinaryForm() or a comparison. Nothing is
 * cached, so each such call parses again.
 */
#include "platform/deskbase/JsonListText.h"

#include "platform/deskbase/JsonNumberText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace deskbase {

static_assert(sizeof(JsonListText) <= 3 * sizeof(void *), "a QVariant holds a JsonListText without allocating");

namespace {

void registerConversion()
{
    // Both constructors come here, but the static's initializer runs only once; Qt refuses a
    // second converter for the same pair of types, with a warning.
    static const bool registered = QMetaType::registerConverter<JsonListText, QVariantList>(&JsonListText::toList);
    Q_UNUSED(registered);
}

} // namespace

JsonListText::JsonListText()
{
    registerConversion();
}

JsonListText::JsonListText(Dictionary::BufferRef buffer, uint32_t begin, uint32_t length)
    : m_text{ std::move(buffer), begin, length }
{
    registerConversion();
}

QByteArrayView JsonListText::text() const
{
    return m_text.textOr("[]");
}

QVariantList JsonListText::toList() const
{
    // A valid array of two characters can only be "[]", so empty lists skip the parser.
    return text().size() > 2 ? QJsonDocument::fromJson(text().toByteArray()).array().toVariantList() : QVariantList();
}

QVariant ordinaryForm(const QVariant &value)
{
    // The kept forms are types of their own: a type Qt has is ordinary already.
    if (value.typeId() < QMetaType::User)
        return value;
    // The exact type match is what makes the cast of constData() valid.
    if (value.metaType() == QMetaType::fromType<Dictionary>())
        return static_cast<const Dictionary *>(value.constData())->toMap();
    if (value.metaType() == QMetaType::fromType<JsonListText>())
        return static_cast<const JsonListText *>(value.constData())->toList();
    if (value.metaType() == QMetaType::fromType<JsonNumberText>())
        return static_cast<const JsonNumberText *>(value.constData())->toVariant();
    return value;
}

} // namespace deskbase
