#pragma once

#include "platform/deskframe/SplitDividers.h"
#include "platform/deskframe/SplitDrag.h"
#include "platform/deskframe/SplitPositions.h"
#include "platform/deskframe/SplitViewDelegate.h"
#include "platform/deskframe/View.h"

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

namespace deskframe {

// A vertical split container: panes stacked top to bottom in list order, each as wide as the split
// view, one horizontal divider between neighbours. It keeps this contract exactly:
// - a change of its own size (setFrame to another size) calls the delegate's
//   splitViewResizeSubviewsWithOldSize and then splitViewDidResizeSubviews, synchronously, before
//   setFrame returns; an unchanged size calls neither, and adjustSubviews calls no delegate method;
// - a divider drag asks the two constraint methods with the widest proposals (either pane shrinking to
//   nothing), keeps the divider between the results, changes only the two panes beside it (keeping
//   their sum) and calls splitViewDidResizeSubviews after each step, with inLiveResize() true; a step
//   of the pointer that the divider cannot follow calls it too, the panes unchanged.
// The split view owns its panes; SplitDrag follows a drag and SplitDividers draws the dividers.
class SplitView : public View {
    Q_OBJECT
public:
    explicit SplitView(QWidget *parent = nullptr);
    ~SplitView() override;

    void setDelegate(SplitViewDelegate *delegate) { m_delegate = delegate; }
    SplitViewDelegate *delegate() const { return m_delegate; }

    // The thick divider style (9 points) or the thin one (1 point).
    void setIsPaneSplitter(bool paneSplitter);
    bool isPaneSplitter() const { return m_paneSplitter; }
    float dividerThickness() const;
    // When adjustSubviews has to take height away, panes at or below this height keep it while others
    // can give (0, the default: every pane gives in proportion to its height).
    void setProtectedPaneHeight(float height) { m_protectedPaneHeight = height; }
    float protectedPaneHeight() const { return m_protectedPaneHeight; }

    // Panes, top first.
    const QList<View *> &subviews() const { return m_panes; }
    // Where the pane is in subviews(), -1 when it is none of them; looked up in a table made again
    // only after the panes changed, since every pane of thousands asks for its own place.
    qsizetype indexOfSubview(const View *pane) const;
    // Appends a pane at the bottom and takes ownership of it.
    void addSubview(View *pane);
    // Takes a pane out; the pane is destroyed once control returns to the event loop.
    void removeSubview(View *pane);

    // Places the panes in list order with one divider between neighbours, scaling their heights so
    // that panes and dividers fill the split view's height exactly. Calls no delegate method.
    void adjustSubviews();

    // The position (top edge) of divider i from the panes' present heights: h0 + ... + hi + i × d.
    float dividerPosition(int dividerIndex) const;
    // The panes' heights, tops and dividers as they stand, worked out again only after a pane's height,
    // the panes or the divider thickness changed.
    const SplitPositions::Positions &positions() const;
    // The divider's rectangle in the split view's coordinates.
    QRectF dividerRect(int dividerIndex) const;

    // True while a divider is being dragged.
    bool inLiveResize() const { return m_drag.active(); }
    // The divider being dragged; -1 when none is.
    int draggedDivider() const { return m_drag.divider(); }
    // Drags are counted: each press on a divider (and each moveDividerBy) begins the next one.
    int dragNumber() const { return m_drag.number(); }
    // How far the pointer is from where the drag began, in points (down positive), also where the
    // divider could not follow it; 0 when no divider is dragged.
    float dragDistance() const { return m_drag.distance(); }
    // Whether the drag is a step of moveDividerBy (a key press) rather than the mouse's.
    bool draggedByKeys() const { return m_drag.byKeys(); }
    // The same of the drag that ended last, for the delegate told of its end.
    bool endedDragByKeys() const { return m_drag.endedByKeys(); }
    // Whether the delegate's limits leave divider i room to move.
    bool canMoveDivider(int dividerIndex);
    // One step of a divider drag by `distance` points (down positive), as a press on the divider, one
    // move of the mouse and its release make it: the same limits, live resize and delegate calls.
    // Nothing while the mouse drags a divider.
    void moveDividerBy(int dividerIndex, float distance);
    // Gives the keyboard focus to the next (or previous) stop of the window's Tab chain outside the
    // split view: how the keyboard leaves panes that take Tab themselves (Ctrl+Tab, Ctrl+Shift+Tab).
    void focusNextOutside(bool next);

    void setFrame(const QRectF &frame) override;
    // Redraws the dividers and passes the call on to each pane, so that unchanged panes keep their pixels.
    void setNeedsDisplay() override;

protected:
    void subviewFrameSizeChanged() override { m_positionsStale = true; }
    bool event(QEvent *event) override;
    // The panes are one stop of the Tab chain: entering it gives the keyboard to the selected pane.
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Marks what is worked out from the list of panes for working out again.
    void panesChanged();
    SplitDividers::Geometry dividerGeometry() const;
    void moveDivider(int dividerIndex, float proposedPosition);
    struct Limits {
        float minimum;
        float maximum;
    };
    // The delegate's limits for divider i, asked with the widest proposals (either pane shrinking to
    // nothing); none when the delegate took the divider away meanwhile.
    std::optional<Limits> dividerLimits(int dividerIndex);
    // Tells the panes and the delegate that the drag ended.
    void endDrag();
    void placePanes();

    SplitViewDelegate *m_delegate = nullptr;
    QList<View *> m_panes;
    bool m_paneSplitter = false;
    float m_protectedPaneHeight = 0.0f;
    SplitDrag m_drag;
    SplitDividers m_dividers{ *this };
    mutable SplitPositions::Positions m_positions;
    mutable bool m_positionsStale = true;
    mutable QHash<const View *, qsizetype> m_paneIndexes;
    mutable bool m_paneIndexesStale = true;
    // Reused on every layout, so that a drag step allocates nothing.
    std::vector<float> m_heightBuffer;
};

} // namespace deskframe
