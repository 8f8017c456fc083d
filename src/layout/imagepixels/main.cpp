// image_pixels OUTPUT NAMESPACE NAME=FILE...: writes the header OUTPUT, which holds for every NAME an
// ImagePixels of FILE's image as Qt reads it, for a program to draw without reading the file.

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QTextStream>

#include <cstdio>

namespace {

bool fail(const QString &message)
{
    std::fprintf(stderr, "image_pixels: %s\n", qPrintable(message));
    return false;
}

bool writeImage(QTextStream &out, const QString &name, const QString &file)
{
    const QImage image(file);
    if (image.isNull())
        return fail(QStringLiteral("%1 is no image Qt reads").arg(file));
    // What ImagePixels does not carry must be absent, or the compiled image would differ from the file's.
    if (image.colorCount() > 0 || image.colorSpace().isValid() || image.devicePixelRatio() != 1.0
        || !image.offset().isNull())
        return fail(QStringLiteral("%1 has a colour table, colour space, pixel ratio or offset").arg(file));
    out << "alignas(4) inline constexpr uchar " << name << "Bits[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        out << "\n   ";
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x)
            out << ' ' << line[x] << ',';
    }
    const char *format = QMetaEnum::fromType<QImage::Format>().valueToKey(image.format());
    out << "\n};\ninline constexpr ImagePixels " << name << " { " << image.width() << ", " << image.height() << ", "
        << image.bytesPerLine() << ", QImage::" << format << ", " << image.dotsPerMeterX() << ", "
        << image.dotsPerMeterY() << ", " << name << "Bits };\n\n";
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: image_pixels OUTPUT NAMESPACE NAME=FILE...\n");
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made by image_pixels when the project was built; do not edit.\n#pragma once\n\n"
        << "#include \"layout/ImagePixels.h\"\n\nnamespace " << argv[2] << " {\n\n";
    for (int i = 3; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(u'=');
        if (equals <= 0) {
            fail(QStringLiteral("%1 is not NAME=FILE").arg(argument));
            return 2;
        }
        if (!writeImage(out, argument.left(equals), argument.mid(equals + 1)))
            return 1;
    }
    out << "} // namespace " << argv[2] << '\n';
    out.flush();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        fail(QStringLiteral("cannot write %1").arg(file.fileName()));
        return 1;
    }
    return 0;
}
