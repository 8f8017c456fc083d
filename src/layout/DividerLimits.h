#pragma once

#include "platform/deskframe/SplitPositions.h"

// The limits of a divider drag, worked out from the layout as it stands: neither pane beside the divider
// may become lower than the minimum pane height (a free-space pane may shrink to nothing), and a divider
// next to a locked partition does not move. Plain float arithmetic, no widgets. Divider i lies between
// pane i and pane i + 1; positions are the divider's top edge, measured down from the split view's top.
namespace DividerLimits {

// What the limits of divider i depend on: where the panes and dividers lie (the split view's sums,
// of which the two panes beside the divider and its own position are read), the divider thickness, and
// for the two partitions beside the divider their locks and whether their panes show free space. The
// lowest position reads only freeSpaceAbove, the highest only freeSpaceBelow, so that a caller asked
// for one limit need not find out the other.
struct Divider {
    const deskframe::SplitPositions::Positions &positions;
    float dividerThickness = 0.0f;
    bool lockedAbove = false;
    bool lockedBelow = false;
    bool freeSpaceAbove = false;
    bool freeSpaceBelow = false;
};

// The lowest position divider `index` may take, the split view having proposed `proposed`. A divider
// that the pane heights do not have gets the proposal back.
float lowestPosition(const Divider &divider, int index, float proposed);
// The highest position, likewise.
float highestPosition(const Divider &divider, int index, float proposed);

} // namespace DividerLimits
