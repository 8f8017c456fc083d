/*
 * Lets Qt's accessibility layer describe partition panes: install() registers a factory, the
 * factory wraps each matching widget, and the wrapper asks the pane for its texts and selection at
 * every query, keeping no copy.
 */
#include "layout/VKPartitionPaneAccessible.h"

#include <QWidget>

namespace {

// Holds the caller's pointer, not a copy, so that string must outlive every factory call.
const char *paneClassName = nullptr;

QAccessibleInterface *paneInterface(const QString &className, QObject *object)
{
    // Null leaves the object to other factories; Qt also tries base class names, so subclasses of
    // the pane match too.
    if (className != QLatin1String(paneClassName))
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    auto *pane = dynamic_cast<AccessiblePane *>(object);
    // Qt's accessibility cache takes ownership of the new interface.
    return widget && pane ? new VKPartitionPaneAccessible(widget, pane) : nullptr;
}

} // namespace

VKPartitionPaneAccessible::VKPartitionPaneAccessible(QWidget *widget, AccessiblePane *pane)
    : QAccessibleWidget(widget, QAccessible::ListItem)
    , m_pane(pane)
{
}

QString VKPartitionPaneAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return m_pane->accessibleTexts().name;
    case QAccessible::Description: {
        // As for any widget: without a description of its own, the tooltip describes it.
        const AccessiblePane::Texts &texts = m_pane->accessibleTexts();
        return texts.description.isEmpty() ? texts.toolTip : texts.description;
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State VKPartitionPaneAccessible::state() const
{
    // Starts from the widget's own state, so flags such as focused and disabled are kept.
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = m_pane->isSelected();
    state.focusable = true;
    return state;
}

void VKPartitionPaneAccessible::install(const char *className)
{
    static const bool installed = [className] {
        // Must precede the registration, since the factory compares against this name.
        paneClassName = className;
        QAccessible::installFactory(paneInterface);
        return true;
    }();
    (void)installed;
}
