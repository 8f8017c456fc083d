#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// Reading and changing dictionaries held in a QVariant, whichever form they have (a QVariantMap or a
// Dictionary), without turning one kept as text into a map when that is not needed.
namespace deskbase {

// The value under `key`; an invalid QVariant when there is none or `dictionary` is no dictionary.
QVariant dictionaryValue(const QVariant &dictionary, const QString &key);

// Stores `value` under `key`, in place; an earlier value under that key is replaced. False, and
// nothing changed, when `dictionary` is no dictionary.
bool setDictionaryValue(QVariant &dictionary, const QString &key, const QVariant &value);

// Stores the same value under `key` in every dictionary of the list (other elements stay as they
// are); dictionaries kept as text share one copy of what was added to them.
void setDictionaryValueInEach(QVariantList &list, const QString &key, const QVariant &value);

} // namespace deskbase
