#include "platform/deskframe/LiveResizeScope.h"

#include "platform/deskframe/SplitView.h"

#include <QHash>

namespace deskframe {

namespace {

// Widgets in a live resize with their nesting depth. Asked on every drag step, so a lookup by address
// rather than a property looked up by name.
QHash<const QWidget *, int> &liveResizeDepths()
{
    static QHash<const QWidget *, int> depths;
    return depths;
}

} // namespace

bool inLiveResize(const QWidget *widget)
{
    if (!widget)
        return false;
    if (const auto *splitView = qobject_cast<const SplitView *>(widget); splitView && splitView->inLiveResize())
        return true;
    const QHash<const QWidget *, int> &depths = liveResizeDepths();
    return !depths.isEmpty() && depths.value(widget) > 0;
}

LiveResizeScope::LiveResizeScope(QWidget *widget)
    : m_widget(widget)
{
    if (!m_widget)
        return;
    ++liveResizeDepths()[m_widget];
    m_destroyed = QObject::connect(widget, &QObject::destroyed, [this] {
        liveResizeDepths().remove(m_widget);
        m_widget = nullptr;
    });
}

LiveResizeScope::~LiveResizeScope()
{
    if (!m_widget)
        return;
    QObject::disconnect(m_destroyed);
    QHash<const QWidget *, int> &depths = liveResizeDepths();
    const auto found = depths.find(m_widget);
    if (found != depths.end() && --*found <= 0)
        depths.erase(found);
}

} // namespace deskframe
