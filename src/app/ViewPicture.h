#pragma once

class QPixmap;
class QWidget;

namespace viewpicture {

// The widget shown (off the screen when it is so marked) and grabbed once its pending events are
// handed out and its layout is done again where they asked for it: the same picture on a slow or busy
// machine as on a fast one.
QPixmap grabShown(QWidget &widget);

} // namespace viewpicture
