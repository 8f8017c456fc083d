#include "layout/VKPartitionPaneAccessible.h"

#include "layout/VKPartitionResizeView.h"

namespace {

QAccessibleInterface *paneInterface(const QString &className, QObject *object)
{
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

QString VKPartitionPaneAccessible::text(QAccessible::Text t) const
{
    auto *pane = static_cast<VKPartitionResizeView *>(widget());
    switch (t) {
    case QAccessible::Name:
        return pane->accessibleTexts().name;
    case QAccessible::Description: {
        // As for any widget: without a description of its own, the tooltip describes it.
        const VKPartitionResizeView::AccessibleTexts &texts = pane->accessibleTexts();
        return texts.description.isEmpty() ? texts.toolTip : texts.description;
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State VKPartitionPaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const auto *pane = static_cast<const VKPartitionResizeView *>(widget());
    state.selectable = true;
    state.selected = pane->isSelected();
    state.focusable = true;
    return state;
}

void VKPartitionPaneAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(paneInterface);
        return true;
    }();
    (void)installed;
}
