#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace pipeworks {

// Reads one JSON value of any kind (object, list, text, number, bool or null) from text; `name`
// stands for the source in messages ("FILE: not valid JSON (...)"). Whole numbers read as integers,
// others as doubles.
bool parseJsonValue(const QByteArray &text, const QString &name, QVariant *value, QString *errorMessage);

// Reads one JSON value from a file, or from standard input when `path` is "-".
bool readJsonValue(const QString &path, QVariant *value, QString *errorMessage);

} // namespace pipeworks
