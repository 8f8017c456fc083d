#pragma once

#include "layout/AccessiblePane.h"

#include <QAccessibleWidget>

// What assistive technology is told of a partition pane: an item of the layout's list that can be
// selected and focused, named and described by the pane's accessible texts, which the pane builds
// when they are asked for.
class VKPartitionPaneAccessible : public QAccessibleWidget {
public:
    VKPartitionPaneAccessible(QWidget *widget, AccessiblePane *pane);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // Makes widgets of that class which are AccessiblePanes use this interface; the first call does
    // it, later ones nothing.
    static void install(const char *className);

private:
    AccessiblePane *m_pane;
};
