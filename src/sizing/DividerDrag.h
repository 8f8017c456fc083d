#pragma once

#include "model/PartitionRecord.h"

#include <optional>

// A divider drag measured from where it began: a pointer (or key) movement of Δ points from the start
// moves Δ × S ÷ H of share between the two partitions beside the divider, S being their total share and
// H their panes' total height when the drag began. A partition sized in gigabytes takes its part as
// gigabytes (on the nominal disk a point stands for as many gigabytes as for percent) and is given no
// share; neither pane gives more than it stands for above the minimum pane height (a pane shrunk at
// the start stands for the height of its share, and may give all of it). Presses of Alt+Up and Alt+Down in a row, and a
// drag that follows them, are one drag as long as nothing else changed the pair, so that one that ends where it began
// gives the pair back bit for bit. The size controller keeps one and asks it at every step.
class DividerDrag {
public:
    // What the pair holds: at the drag's start and as each step leaves it.
    struct Pair {
        float upperShare = 0.0f;
        float lowerShare = 0.0f;
        double upperGigabytes = 0.0;
        double lowerGigabytes = 0.0;
        float upperHeight = 0.0f;
        float lowerHeight = 0.0f;
        bool upperShrunk = false;
        bool lowerShrunk = false;

        static Pair of(const PartitionRecord &upper, const PartitionRecord &lower);
        void applyTo(PartitionRecord &upper, PartitionRecord &lower) const;
        bool operator==(const Pair &) const = default;
    };

    // `driveSize`: the gigabytes the whole nominal disk stands for (the editor's 100).
    explicit DividerDrag(double driveSize);

    // Follows a step of divider `divider` between `upper` and `lower`, the pointer (or the keys) `distance`
    // points from where drag number `drag` began: a drag that finds the pair as the last step left it goes
    // on with it (key presses, `byKeys`, adding up; a press of the pointer from where the divider stands);
    // any other begins anew from the pair as it is, `sharesFollowHeights` saying whether its shares are
    // those of its panes' heights. Returns the points moved since the start.
    float follow(int divider, const PartitionRecord &upper, const PartitionRecord &lower, int drag, float distance,
        bool byKeys, bool sharesFollowHeights);
    const Pair &start() const { return m_run->start; }
    // The pair as it was when the run stood `moved` points from its start before, exactly: at its start
    // and where the present drag began; none for any other distance.
    const Pair *pairAt(float moved) const;
    bool sharesFollowHeights() const { return m_run->sharesFollowHeights; }
    // The pair `moved` points from the start, each pane at the height its share has at the pair's rate
    // (a pane shrunk at the start held at the minimum until its share is large enough to draw taller).
    Pair measuredFromStart(bool upperFreeSpace, bool lowerFreeSpace, float moved) const;
    // What the step left the pair, for the next step to find.
    void leave(const PartitionRecord &upper, const PartitionRecord &lower);

private:
    // The pair's rate (share a point stands for) and what its start allows a drag, in points.
    struct Measure {
        bool valid = false;
        double rate = 0.0;
        double pairShare = 0.0;
        double pairHeight = 0.0;
        double upperStart = 0.0;
        double upperStands = 0.0;
        double lowerStands = 0.0;
        double lowest = 0.0;
        double highest = 0.0;
    };
    Measure measureOf(const Pair &start) const;

    struct Run {
        int divider = -1;
        const PartitionRecord *upper = nullptr;
        const PartitionRecord *lower = nullptr;
        Pair start;
        Pair left;
        bool sharesFollowHeights = false;
        float moved = 0.0f;
        // The points moved when the present drag began, and the pair at `dragStartMoved` points.
        float dragBase = 0.0f;
        Pair dragStart;
        float dragStartMoved = 0.0f;
    };

    double m_driveSize = 0.0;
    std::optional<Run> m_run;
    // The drag the last step belonged to and where its pointer was.
    int m_lastDrag = -1;
    float m_lastDistance = 0.0f;
};
