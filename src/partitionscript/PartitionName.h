#pragma once

#include <QString>

#include <optional>

// Names from the plan are outside input to a script. A name is written only where its format can
// carry it as it stands: inside sfdisk's quoted name field, as the whole value of a repart Label=
// line. Anything that could end the field, start another line or be changed on the way is refused
// everywhere; what only one tool cannot store is left out of that tool's text.
namespace PartitionName {

enum class Output { Sfdisk, Repart };

// GPT keeps a partition name in 36 UTF-16 units; sfdisk 2.38 stores none for a character beyond them.
constexpr qsizetype kMaximumUtf16Units = 36;
// systemd-repart takes a Label= of at most this many bytes of UTF-8.
constexpr qsizetype kMaximumRepartBytes = 36;

// The string-table key of the reason the name cannot be written for that output, none when it can.
std::optional<QString> refusalReason(const QString &name, Output output);

// The name as the value of a repart Label= line: repart expands % specifiers there, so % is doubled.
QString repartLabelValue(const QString &safeName);

} // namespace PartitionName
