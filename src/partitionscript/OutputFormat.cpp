/*
 * Converts output formats to their parameter names and back by searching one small table in both
 * directions.
 */
#include "partitionscript/OutputFormat.h"

#include <array>
#include <utility>

namespace partitionscript {

namespace {

constexpr std::array<std::pair<OutputFormat, const char *>, 3> kNames{ {
    { OutputFormat::Sfdisk, "sfdisk" },
    { OutputFormat::Repart, "repart" },
    { OutputFormat::Both, "both" },
} };

} // namespace

QString nameOfOutputFormat(OutputFormat format)
{
    for (const auto &[value, name] : kNames) {
        if (value == format)
            return QString::fromLatin1(name);
    }
    return QString();
}

std::optional<OutputFormat> outputFormatNamed(const QString &name)
{
    for (const auto &[value, text] : kNames) {
        // The match is exact and case-sensitive, so PartitionScriptAction::outputFormat() trims
        // and lower-cases a text before asking.
        if (name == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

} // namespace partitionscript
