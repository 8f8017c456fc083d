#pragma once

#include <QImage>

// An image's pixels compiled into the program, made from an image file when the project is built
// (layout/imagepixels): drawn without Qt's image readers, whose first use loads every image-format
// plug-in.
struct ImagePixels {
    int width = 0;
    int height = 0;
    qsizetype bytesPerLine = 0;
    QImage::Format format = QImage::Format_Invalid;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
    const uchar *bits = nullptr;

    // The image as reading the file gave it, over the compiled pixels.
    QImage image() const;
};
