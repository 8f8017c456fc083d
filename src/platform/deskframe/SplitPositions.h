#pragma once

#include <concepts>

// Where the panes and dividers of a vertical split lie, from the pane heights (top first) and the
// divider thickness d. The split view places its panes and finds its dividers with these sums, and the
// limits of a divider drag are measured with them. Float additions round, so the order of each sum is
// part of its result: a limit summed in another order than the position it pins would stand a rounding
// step away from the divider, and a drag of a locked divider would move it by that step.
namespace deskframe::SplitPositions {

// The top edge of the pane below a pane of that top edge and height: each pane's height with its
// divider, added to the sum above.
constexpr float nextPaneTop(float top, float height, float dividerThickness)
{
    return top + (height + dividerThickness);
}

// The top edge of divider i from h_0 + … + h_i: the heights first, then i × d.
constexpr float dividerPositionFromHeights(float heightsDownToDivider, int dividerIndex, float dividerThickness)
{
    return heightsDownToDivider + static_cast<float>(dividerIndex) * dividerThickness;
}

// The top edge of pane i: (h_0 + d) + … + (h_(i−1) + d); heightOf(k) is pane k's height.
template <std::invocable<int> HeightOf> float paneTop(const HeightOf &heightOf, int paneIndex, float dividerThickness)
{
    float top = 0.0f;
    for (int k = 0; k < paneIndex; ++k)
        top = nextPaneTop(top, heightOf(k), dividerThickness);
    return top;
}

// The top edge of divider i, between pane i and pane i + 1: (h_0 + … + h_i) + i × d.
template <std::invocable<int> HeightOf>
float dividerPosition(const HeightOf &heightOf, int dividerIndex, float dividerThickness)
{
    float heights = 0.0f;
    for (int k = 0; k <= dividerIndex; ++k)
        heights = heights + heightOf(k);
    return dividerPositionFromHeights(heights, dividerIndex, dividerThickness);
}

} // namespace deskframe::SplitPositions
