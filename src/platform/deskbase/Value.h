#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// Conversions that the object framework's numbers offer: numbers and texts that hold a number convert
// to int, float, double and bool; a missing value (an invalid QVariant) and anything else convert to
// 0 or false. Texts are read like a C number prefix ("12.5 GB" reads as 12.5).
namespace deskbase {

int32_t intValue(const QVariant &value);
float floatValue(const QVariant &value);
double doubleValue(const QVariant &value);
bool boolValue(const QVariant &value);

// The number at the start of a text (leading white space skipped), 0.0 when there is none.
double doubleFromText(const QString &text);

bool isText(const QVariant &value);
bool isDictionary(const QVariant &value);
bool isList(const QVariant &value);

// The shortest text that reads back as the same float or double.
QString shortestText(float value);
QString shortestText(double value);

} // namespace deskbase
