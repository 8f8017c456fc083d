#pragma once

#include <QAccessibleWidget>

class VKPartitionResizeView;

// What assistive technology is told of a partition pane: an item of the layout's list that can be
// selected and focused. Its name and description are the pane's accessible texts, which the pane
// keeps current; this adds the role and the selected state.
class VKPartitionPaneAccessible : public QAccessibleWidget {
public:
    explicit VKPartitionPaneAccessible(VKPartitionResizeView *pane);

    QAccessible::State state() const override;

    // Makes panes use this interface; the first call does it, later ones nothing.
    static void install();
};
