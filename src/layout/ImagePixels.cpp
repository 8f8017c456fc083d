#include "layout/ImagePixels.h"

QImage ImagePixels::image() const
{
    // Read-only pixels: a change to the image copies them first.
    QImage image(bits, width, height, bytesPerLine, format);
    image.setDotsPerMeterX(dotsPerMeterX);
    image.setDotsPerMeterY(dotsPerMeterY);
    return image;
}
