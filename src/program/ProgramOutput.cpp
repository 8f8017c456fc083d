#include "program/ProgramOutput.h"

#include "platform/pipeworks/JsonWriter.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace programoutput {

bool printLine(const QByteArray &text)
{
    const bool written
        = std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout) == static_cast<size_t>(text.size())
        && std::fputc('\n', stdout) != EOF;
    return std::fflush(stdout) == 0 && written;
}

bool printRunValueLine(const pipeworks::RunValue &value, QString *reason)
{
    std::fflush(stdout);
    // Straight to the descriptor: through stdio a write that fails is only seen when it is flushed.
    QFile output;
    if (!output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (reason)
            *reason = output.errorString();
        return false;
    }
    pipeworks::JsonWriter writer(pipeworks::JsonWriter::Layout::Compact, &output);
    writer.writeRunValue(value);
    writer.writeRaw("\n");
    if (writer.flush())
        return true;
    if (reason)
        *reason = output.errorString();
    return false;
}

bool printJsonLine(const QVariant &value, QString *reason)
{
    return printRunValueLine(pipeworks::RunValue(value), reason);
}

void printError(const QString &message)
{
    // A message quotes names from outside (files, identifiers, scripts): none of their characters may
    // act on the terminal, so every control character is written as an escape.
    QString line;
    line.reserve(message.size());
    for (const QChar c : message) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            line += QLatin1Char(' ');
        else if (c.category() == QChar::Other_Control)
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += c;
    }
    const QByteArray text = QStringLiteral("pipeworks: %1\n").arg(line).toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

void printWarnings(const QStringList &warnings)
{
    for (const QString &warning : warnings)
        printError(warning);
}

} // namespace programoutput
