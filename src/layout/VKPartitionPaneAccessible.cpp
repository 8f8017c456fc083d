/*
 * Qt finds the interface through a registered factory, and each state query reads the selection
 * from the pane afresh.
 */
#include "layout/VKPartitionPaneAccessible.h"

#include "layout/VKPartitionResizeView.h"

namespace {

QAccessibleInterface *paneInterface(const QString &className, QObject *object)
{
    // Qt asks again with each base class's name, so null here just passes the search on.
    if (className != QLatin1String("VKPartitionResizeView"))
        return nullptr;
    auto *pane = qobject_cast<VKPartitionResizeView *>(object);
    return pane ? new VKPartitionPaneAccessible(pane) : nullptr;
}

} // namespace

VKPartitionPaneAccessible::VKPartitionPaneAccessible(VKPartitionResizeView *pane)
    : QAccessibleWidget(pane, QAccessible::ListItem)
{
}

QAccessible::State VKPartitionPaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The cast holds because the constructor takes no other widget type.
    const auto *pane = static_cast<const VKPartitionResizeView *>(widget());
    state.selectable = true;
    state.selected = pane->isSelected();
    state.focusable = true;
    return state;
}

void VKPartitionPaneAccessible::install()
{
    // The static's initialiser runs once, however many panes are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(paneInterface);
        return true;
    }();
    (void)installed;
}
