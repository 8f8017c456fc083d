#pragma once

namespace deskframe {

// One divider drag of a split view, from the press on the divider (or a key's step) to its end: which
// divider, how many drags began before it, and where the pointer is, in whole points of the events
// exactly: pressed, now, and at the last step the split view reported.
class SplitDrag {
public:
    bool active() const { return m_divider >= 0; }
    // The divider dragged; -1 when none is.
    int divider() const { return m_divider; }
    // Each drag begun counts one.
    int number() const { return m_number; }
    // How far the pointer is from where the drag began (down positive), also where the divider could
    // not follow it; 0 when no divider is dragged.
    float distance() const { return active() ? m_pointer : 0.0f; }
    // Whether the drag is a key's step rather than the mouse's, and the same of the drag that ended last.
    bool byKeys() const { return active() && m_byKeys; }
    bool endedByKeys() const { return !active() && m_byKeys; }

    // A press at `pressY` on divider `divider`, whose top edge lies at `dividerTop`.
    void beginPress(int divider, float pressY, float dividerTop);
    // A key's step of `distance` points.
    void beginKeys(int divider, float distance);
    // The pointer moved to `y`: where it puts the divider, which keeps the grab point under the pointer.
    float pointerAt(float y);
    // Whether the pointer moved since the last step reported, which this one now is.
    bool reportPointer();
    void end() { m_divider = -1; }

private:
    void begin(int divider);

    int m_divider = -1;
    int m_number = 0;
    bool m_byKeys = false;
    float m_pressY = 0.0f;
    float m_grabOffset = 0.0f;
    float m_pointer = 0.0f;
    float m_reportedPointer = 0.0f;
};

} // namespace deskframe
