#pragma once

#include <QString>

#include <optional>

namespace partitionscript {

// Which texts a run writes: the sfdisk script, the systemd-repart definitions, or both.
enum class OutputFormat { Sfdisk, Repart, Both };

// The parameter that holds the format's name, read by the run and written by the view's menu.
inline const QString kOutputFormatParameter = QStringLiteral("outputFormat");

// The parameter's names for the formats ("sfdisk", "repart", "both"), one table used both ways.
QString nameOfOutputFormat(OutputFormat format);
std::optional<OutputFormat> outputFormatNamed(const QString &name);

inline bool writesSfdisk(OutputFormat format)
{
    return format != OutputFormat::Repart;
}
inline bool writesRepart(OutputFormat format)
{
    return format != OutputFormat::Sfdisk;
}

} // namespace partitionscript
