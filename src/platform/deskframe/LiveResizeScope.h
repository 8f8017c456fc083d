#pragma once

#include <QMetaObject>

class QWidget;

namespace deskframe {

// Whether the widget is being resized live: a split view while a divider is dragged, a scroll view's
// content area while the window is resized. Set only through LiveResizeScope (or by the split view).
bool inLiveResize(const QWidget *widget);

// Marks a widget as in live resize for the lifetime of the scope (nests).
class LiveResizeScope {
public:
    explicit LiveResizeScope(QWidget *widget);
    ~LiveResizeScope();
    LiveResizeScope(const LiveResizeScope &) = delete;
    LiveResizeScope &operator=(const LiveResizeScope &) = delete;

private:
    const QWidget *m_widget;
    // Ends the mark early when the widget goes first, so that no later widget at its address inherits it.
    QMetaObject::Connection m_destroyed;
};

} // namespace deskframe
