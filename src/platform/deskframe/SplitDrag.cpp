/*
 * Tracks a drag as pointer travel since its start, apart from the divider position proposed from
 * it.
 */
#include "platform/deskframe/SplitDrag.h"

#include <cmath>

namespace deskframe {

void SplitDrag::begin(int divider)
{
    m_divider = divider;
    ++m_number;
    m_byKeys = false;
    m_pointer = 0.0f;
    m_reportedPointer = 0.0f;
}

void SplitDrag::beginPress(int divider, float pressY, float dividerTop)
{
    begin(divider);
    m_pressY = pressY;
    // Pressing at 105 on a divider at 100 stores 5; a pointer at 125 then gives travel 20 and
    // position 120.
    m_grabOffset = pressY - dividerTop;
}

void SplitDrag::beginKeys(int divider, float distance)
{
    begin(divider);
    m_byKeys = true;
    m_pointer = std::isfinite(distance) ? distance : 0.0f;
}

float SplitDrag::pointerAt(float y)
{
    m_pointer = y - m_pressY;
    return y - m_grabOffset;
}

bool SplitDrag::reportPointer()
{
    const bool moved = active() && m_pointer != m_reportedPointer;
    m_reportedPointer = m_pointer;
    return moved;
}

} // namespace deskframe
