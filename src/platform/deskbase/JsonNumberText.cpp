/*
 * Keeps a number as its text and parses that anew for each toVariant() call.
 */
#include "platform/deskbase/JsonNumberText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace deskbase {

static_assert(sizeof(JsonNumberText) <= 3 * sizeof(void *), "a QVariant holds a JsonNumberText without allocating");

JsonNumberText::JsonNumberText(QByteArray text)
    : m_text(std::move(text))
{
}

QVariant JsonNumberText::toVariant() const
{
    // Brackets make it a document, since QJsonDocument takes no bare number; unparsable text gives
    // an invalid QVariant.
    const QJsonArray array = QJsonDocument::fromJson("[" + m_text + "]").array();
    return array.isEmpty() ? QVariant() : array.first().toVariant();
}

} // namespace deskbase
