#include "app/WindowCascade.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace windowcascade {

void place(const QList<QWidget *> &windows)
{
    if (windows.size() < 2)
        return;
    QWidget *first = windows.first();
    const QScreen *screen = first->screen() ? first->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!first->testAttribute(Qt::WA_Moved)) {
        QRect centred(QPoint(), first->size());
        centred.moveCenter(area.center());
        first->move(std::max(centred.left(), area.left()), std::max(centred.top(), area.top()));
    }
    QPoint at = first->pos();
    for (qsizetype i = 1; i < windows.size(); ++i) {
        QWidget *window = windows.at(i);
        // Kept inside the free area as far as it goes, even by less than a step.
        const QPoint last = at;
        at += step;
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - window->width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - window->height())));
        if (at.x() <= last.x() || at.y() <= last.y())
            at = area.topLeft();
        window->move(at);
    }
}

} // namespace windowcascade
