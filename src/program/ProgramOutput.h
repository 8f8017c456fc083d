#pragma once

#include "platform/pipeworks/RunValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the program writes: results to standard output, faults as one line on standard error.
namespace programoutput {

// Writes the text and a newline to standard output; false when it could not be written.
bool printLine(const QByteArray &text);
// Writes the value as one line of JSON to standard output, in pieces as it is written; false, with
// the system's `reason`, when it could not all be written.
bool printJsonLine(const QVariant &value, QString *reason = nullptr);
bool printRunValueLine(const pipeworks::RunValue &value, QString *reason = nullptr);
// Writes "pipeworks: MESSAGE" as one line on standard error: line breaks in it become spaces, other
// control characters escapes ("\x1b").
void printError(const QString &message);
// Each warning as such a line.
void printWarnings(const QStringList &warnings);

} // namespace programoutput
