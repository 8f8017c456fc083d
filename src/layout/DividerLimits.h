#pragma once

#include <vector>

// The limits of a divider drag, worked out from the layout as it stands: neither pane beside the divider
// may become lower than the minimum pane height (a free-space pane may shrink to nothing), and a divider
// next to a locked partition does not move. Plain float arithmetic, no widgets. Divider i lies between
// pane i and pane i + 1; positions are the divider's top edge, measured down from the split view's top.
namespace DividerLimits {

// What the limits depend on. Pane k from the top is paneHeights[k] high and shows free space when
// paneShowsFreeSpace[k]; partition k of the plan is locked when partitionLocked[k].
struct Layout {
    std::vector<float> paneHeights;
    std::vector<bool> paneShowsFreeSpace;
    std::vector<bool> partitionLocked;
    float dividerThickness = 0.0f;
};

// The lowest position divider `divider` may take, the split view having proposed `proposed`. A divider
// that the panes or the plan do not have gets the proposal back.
float lowestPosition(const Layout &layout, int divider, float proposed);
// The highest position, likewise.
float highestPosition(const Layout &layout, int divider, float proposed);

} // namespace DividerLimits
