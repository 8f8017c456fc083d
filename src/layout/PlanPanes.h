#pragma once

#include <QPointF>

#include <optional>

class LayoutEditor;
class QWidget;

// What the action (its replay and its undo history) asks of the panes that show the plan,
// without knowing the panes' class. Pane k shows record k of the editor's plan.
namespace PlanPanes {

// What the split view shows of pane `index`: the height it gave the pane and whether the pane is drawn
// shrunk.
struct Shown {
    float height = 0.0f;
    bool shrunk = false;
};
// None where the split view has no such pane.
std::optional<Shown> shown(const LayoutEditor &editor, int index);

// Pane `index` takes the keyboard and selects its partition, as a click clear of its padlock does;
// nothing where there is no such pane.
void selectAsClicked(const LayoutEditor &editor, int index);

// A point on pane `index`, in the pane's coordinates.
struct Spot {
    QWidget *pane = nullptr;
    QPointF point;
};
// Where a click selects pane `index` without touching its padlock; none where there is no such pane.
std::optional<Spot> pointClearOfPadlock(const LayoutEditor &editor, int index);
// The middle of pane `index`'s padlock; none where there is no such pane or it draws no padlock.
std::optional<Spot> padlockCentre(const LayoutEditor &editor, int index);

} // namespace PlanPanes
