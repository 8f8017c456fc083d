#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace pipeworks {

// How the dictionaries of a list read: as QVariantMaps, or, for a large input that is mostly passed
// on, as deskbase::JsonDictionary elements that keep their text (both are dictionaries to
// deskbase::isDictionary, and convert with toMap()).
enum class ListDictionaries { AsMaps, AsText };

// Reads one JSON value of any kind (object, list, text, number, bool or null) from text; `name`
// stands for the source in messages ("FILE: not valid JSON (...)"). Whole numbers read as integers,
// others as doubles.
bool parseJsonValue(const QByteArray &text, const QString &name, QVariant *value, QString *errorMessage,
    ListDictionaries dictionaries = ListDictionaries::AsMaps);

// Reads one JSON value from a file, or from standard input when `path` is "-".
bool readJsonValue(const QString &path, QVariant *value, QString *errorMessage,
    ListDictionaries dictionaries = ListDictionaries::AsMaps);

} // namespace pipeworks
