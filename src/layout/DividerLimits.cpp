#include "layout/DividerLimits.h"

#include "model/PartitionRecord.h"

#include <optional>

namespace DividerLimits {

namespace {

// Whether the panes and the plan both have divider i; a drag only ever asks for those.
bool isDivider(const Layout &layout, int i)
{
    const auto next = static_cast<size_t>(i) + 1;
    return i >= 0 && next < layout.paneHeights.size() && next < layout.paneShowsFreeSpace.size()
        && next < layout.partitionLocked.size();
}

float minimumPaneHeight(const Layout &layout, int pane)
{
    return layout.paneShowsFreeSpace[static_cast<size_t>(pane)] ? 0.0f : PartitionRecord::kMinimumPaneHeight;
}

// h_0 + … + h_i, then i × d added.
float presentPosition(const Layout &layout, int i)
{
    float heights = 0.0f;
    for (int k = 0; k <= i; ++k)
        heights += layout.paneHeights[static_cast<size_t>(k)];
    return heights + static_cast<float>(i) * layout.dividerThickness;
}

// (h_0 + d) + … + (h_(count−1) + d).
float panesWithDividers(const Layout &layout, int count)
{
    float sum = 0.0f;
    for (int k = 0; k < count; ++k)
        sum += layout.paneHeights[static_cast<size_t>(k)] + layout.dividerThickness;
    return sum;
}

// The limit both ends share without looking at the room the panes leave: the proposal itself for a
// divider the layout does not have, the present position for one beside a locked partition. None when
// the divider may move.
std::optional<float> fixedLimit(const Layout &layout, int i, float proposed)
{
    if (!isDivider(layout, i))
        return proposed;
    const auto above = static_cast<size_t>(i);
    if (layout.partitionLocked[above + 1] || layout.partitionLocked[above])
        return presentPosition(layout, i);
    return std::nullopt;
}

} // namespace

float lowestPosition(const Layout &layout, int divider, float proposed)
{
    if (const std::optional<float> fixed = fixedLimit(layout, divider, proposed))
        return *fixed;
    const float m = minimumPaneHeight(layout, divider);
    const float top = panesWithDividers(layout, divider);
    if (proposed - top < m)
        return top + m;
    return proposed;
}

float highestPosition(const Layout &layout, int divider, float proposed)
{
    if (const std::optional<float> fixed = fixedLimit(layout, divider, proposed))
        return *fixed;
    const float m = minimumPaneHeight(layout, divider + 1);
    const float bottom = panesWithDividers(layout, divider + 1) + layout.paneHeights[static_cast<size_t>(divider) + 1];
    // With its top edge here the divider leaves the pane below exactly m high.
    const float limit = bottom - m - layout.dividerThickness;
    if (proposed > limit)
        return limit;
    return proposed;
}

} // namespace DividerLimits
