#pragma once

#include <QString>

#include <optional>

// Names from the plan are outside input to a script. A name is written only when both formats can
// carry it as it stands: inside sfdisk's quoted name field and as the whole value of a repart Label=
// line. Anything that could end the field, start another line or be changed on the way is refused.
namespace PartitionName {

// GPT keeps a partition name in 36 UTF-16 units.
constexpr qsizetype kMaximumUtf16Units = 36;

// The string-table key of the reason a name is refused, none when it is safe.
std::optional<QString> refusalReason(const QString &name);

// The name as the value of a repart Label= line: repart expands % specifiers there, so % is doubled.
QString repartLabelValue(const QString &safeName);

} // namespace PartitionName
