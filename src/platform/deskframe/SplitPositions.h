#pragma once

#include <vector>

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

// Every pane's top edge, (h_0 + d) + … + (h_(i−1) + d), and every divider's, (h_0 + … + h_i) + i × d,
// worked out in one pass, so that a split view of thousands of panes asked about each divider adds
// each height once.
struct Positions {
    // Pane k's height; the top edge of pane k, and of the bottom below the last pane at the end;
    // divider i's top edge.
    std::vector<float> paneHeights;
    std::vector<float> paneTops;
    std::vector<float> dividerPositions;

    template <class HeightOf> void measure(const HeightOf &heightOf, int paneCount, float dividerThickness)
    {
        paneHeights.clear();
        paneTops.clear();
        dividerPositions.clear();
        float top = 0.0f;
        float heights = 0.0f;
        for (int k = 0; k < paneCount; ++k) {
            const float height = heightOf(k);
            paneHeights.push_back(height);
            paneTops.push_back(top);
            top = nextPaneTop(top, height, dividerThickness);
            heights = heights + height;
            if (k + 1 < paneCount)
                dividerPositions.push_back(dividerPositionFromHeights(heights, k, dividerThickness));
        }
        paneTops.push_back(top);
    }
};

} // namespace deskframe::SplitPositions
