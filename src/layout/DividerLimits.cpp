#include "layout/DividerLimits.h"

#include "model/PartitionRecord.h"

#include <optional>

namespace DividerLimits {

namespace {

float minimumPaneHeight(bool freeSpace)
{
    return freeSpace ? 0.0f : PartitionRecord::kMinimumPaneHeight;
}

// The limit both ends share without looking at the room the panes leave: the proposal itself for a
// divider the panes do not have, the present position for one beside a locked partition. None when
// the divider may move.
std::optional<float> fixedLimit(const Divider &divider, int i, float proposed)
{
    if (i < 0 || static_cast<size_t>(i) + 1 >= divider.positions.paneHeights.size())
        return proposed;
    // Where the split view holds it, so that a pinned divider stays exactly there.
    if (divider.lockedBelow || divider.lockedAbove)
        return divider.positions.dividerPositions[static_cast<size_t>(i)];
    return std::nullopt;
}

} // namespace

float lowestPosition(const Divider &divider, int index, float proposed)
{
    if (const std::optional<float> fixed = fixedLimit(divider, index, proposed))
        return *fixed;
    const float m = minimumPaneHeight(divider.freeSpaceAbove);
    const float top = divider.positions.paneTops[static_cast<size_t>(index)];
    if (proposed - top < m)
        return top + m;
    return proposed;
}

float highestPosition(const Divider &divider, int index, float proposed)
{
    if (const std::optional<float> fixed = fixedLimit(divider, index, proposed))
        return *fixed;
    const float m = minimumPaneHeight(divider.freeSpaceBelow);
    const auto below = static_cast<size_t>(index) + 1;
    const float bottom = divider.positions.paneTops[below] + divider.positions.paneHeights[below];
    // With its top edge here the divider leaves the pane below exactly m high.
    const float limit = bottom - m - divider.dividerThickness;
    if (proposed > limit)
        return limit;
    return proposed;
}

} // namespace DividerLimits
