#include "app/WindowCascade.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace windowcascade {

namespace {

// The room the window manager's frame takes around the client area.
QMargins frameRoom(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame != client)
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom());
    // Not shown yet, so not framed yet: a title bar above and borders around, with room to spare for
    // a window manager's resize handle at the bottom.
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, title + border, border, 2 * border);
}

} // namespace

void place(const QList<QWidget *> &windows)
{
    if (windows.size() < 2)
        return;
    QWidget *first = windows.first();
    const QScreen *screen = first->screen() ? first->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Placed by their client areas (setGeometry), which is what a remembered place restores too; the
    // frame goes around them, inside the free area.
    const auto clientArea = [&area](const QWidget *window) { return area - frameRoom(window); };
    if (!first->testAttribute(Qt::WA_Moved)) {
        const QRect inside = clientArea(first);
        QRect centred(QPoint(), first->size());
        centred.moveCenter(inside.center());
        centred.moveTopLeft(QPoint(std::max(centred.left(), inside.left()), std::max(centred.top(), inside.top())));
        first->setGeometry(centred);
    }
    QPoint at = first->geometry().topLeft();
    for (qsizetype i = 1; i < windows.size(); ++i) {
        QWidget *window = windows.at(i);
        const QRect inside = clientArea(window);
        // Kept inside the free area as far as it goes, even by less than a step.
        const QPoint last = at;
        at += step;
        at.setX(std::max(inside.left(), std::min(at.x(), inside.right() + 1 - window->width())));
        at.setY(std::max(inside.top(), std::min(at.y(), inside.bottom() + 1 - window->height())));
        if (at.x() <= last.x() || at.y() <= last.y())
            at = inside.topLeft();
        window->setGeometry(QRect(at, window->size()));
    }
}

} // namespace windowcascade
