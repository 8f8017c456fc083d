#include "layout/DividerLimits.h"

#include "model/PartitionRecord.h"
#include "platform/deskframe/SplitPositions.h"

#include <optional>

namespace DividerLimits {

namespace {

float minimumPaneHeight(bool freeSpace)
{
    return freeSpace ? 0.0f : PartitionRecord::kMinimumPaneHeight;
}

// The divider's pane heights in the form the split view's sums read them.
auto heightsOf(const Divider &divider)
{
    return [&divider](int k) { return divider.paneHeights[static_cast<size_t>(k)]; };
}

// The split view's own sums, so that a pinned divider stays exactly where the split view holds it.
float presentPosition(const Divider &divider, int i)
{
    return deskframe::SplitPositions::dividerPosition(heightsOf(divider), i, divider.dividerThickness);
}

float paneTop(const Divider &divider, int i)
{
    return deskframe::SplitPositions::paneTop(heightsOf(divider), i, divider.dividerThickness);
}

// The limit both ends share without looking at the room the panes leave: the proposal itself for a
// divider the panes do not have, the present position for one beside a locked partition. None when
// the divider may move.
std::optional<float> fixedLimit(const Divider &divider, int i, float proposed)
{
    if (i < 0 || static_cast<size_t>(i) + 1 >= divider.paneHeights.size())
        return proposed;
    if (divider.lockedBelow || divider.lockedAbove)
        return presentPosition(divider, i);
    return std::nullopt;
}

} // namespace

float lowestPosition(const Divider &divider, int index, float proposed)
{
    if (const std::optional<float> fixed = fixedLimit(divider, index, proposed))
        return *fixed;
    const float m = minimumPaneHeight(divider.freeSpaceAbove);
    const float top = paneTop(divider, index);
    if (proposed - top < m)
        return top + m;
    return proposed;
}

float highestPosition(const Divider &divider, int index, float proposed)
{
    if (const std::optional<float> fixed = fixedLimit(divider, index, proposed))
        return *fixed;
    const float m = minimumPaneHeight(divider.freeSpaceBelow);
    const float bottom = paneTop(divider, index + 1) + divider.paneHeights[static_cast<size_t>(index) + 1];
    // With its top edge here the divider leaves the pane below exactly m high.
    const float limit = bottom - m - divider.dividerThickness;
    if (proposed > limit)
        return limit;
    return proposed;
}

} // namespace DividerLimits
