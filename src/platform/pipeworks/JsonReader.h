#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <limits>

namespace pipeworks {

// How the dictionaries of a value read: as QVariantMaps, or, for a large input that is mostly passed
// on, as deskbase::Dictionary elements that keep their text (both are dictionaries to
// deskbase::isDictionary, and convert with toMap()).
enum class ListDictionaries { AsMaps, AsText };

// Reads one JSON value of any kind (object, list, text, number, bool or null) from text; `name`
// stands for the source in messages ("FILE: not valid JSON (...)"). Whole numbers read as integers,
// others as doubles. A UTF-8 byte order mark before the value is skipped. With AsText, the values
// read may take at most `largestHolding` bytes of memory; a text that needs more is refused.
bool parseJsonValue(const QByteArray &text, const QString &name, QVariant *value, QString *errorMessage,
    ListDictionaries dictionaries = ListDictionaries::AsMaps,
    qint64 largestHolding = std::numeric_limits<qint64>::max());

// Reads one JSON value from a file of any kind (a FIFO or a device too), or from standard input when
// `path` is "-". At most `largestInput` bytes are read, and reading stops at the first byte that
// cannot start a JSON value; the values read may take `largestHolding` bytes of memory.
bool readJsonValue(const QString &path, QVariant *value, QString *errorMessage,
    ListDictionaries dictionaries = ListDictionaries::AsMaps, qint64 largestInput = std::numeric_limits<qint64>::max(),
    qint64 largestHolding = std::numeric_limits<qint64>::max());

} // namespace pipeworks
