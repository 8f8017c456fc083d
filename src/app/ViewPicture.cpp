#include "app/ViewPicture.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

namespace viewpicture {

QPixmap grabShown(QWidget &widget)
{
    widget.show();
    QCoreApplication::processEvents();
    // A pop-up menu that fits itself to its items does so when a timer of Qt's runs out (20 ms after
    // they were set). Where that happens among the events just handed out, the menu has taken its own
    // size and its layout asks to be done again: done now, it puts the menu back in its place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return widget.grab();
}

} // namespace viewpicture
