#pragma once

#include "platform/pipeworks/RunValue.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <limits>

namespace pipeworks {

// Reads one JSON value of any kind (object, list, text, number, bool or null) from text; `name`
// stands for the source in messages ("FILE: not valid JSON (...)"). Whole numbers read as integers,
// others as doubles. A UTF-8 byte order mark before the value is skipped.
bool parseJsonValue(const QByteArray &text, const QString &name, QVariant *value, QString *errorMessage);

// Reads one JSON value from a file of any kind (a FIFO or a device too), or from standard input when
// `path` is "-". At most `largestInput` bytes are read, and reading stops at the first byte that
// cannot start a JSON value.
bool readJsonValue(const QString &path, QVariant *value, QString *errorMessage,
    qint64 largestInput = std::numeric_limits<qint64>::max());

// The same for a run's input, which is mostly passed on: its dictionaries and the lists inside its
// list keep their text (RunValue). The values read may take at most `largestHolding` bytes of
// memory; a text that needs more is refused.
bool parseRunInput(const QByteArray &text, const QString &name, RunValue *value, QString *errorMessage,
    qint64 largestHolding = std::numeric_limits<qint64>::max());
bool readRunInput(const QString &path, RunValue *value, QString *errorMessage,
    qint64 largestInput = std::numeric_limits<qint64>::max(),
    qint64 largestHolding = std::numeric_limits<qint64>::max());

} // namespace pipeworks
