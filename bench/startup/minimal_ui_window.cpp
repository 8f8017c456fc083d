// The reference for the editor's start: a program that does no more than load an interface file
// with QUiLoader and show it, then hand out its pending events and paints as the editor's replay does
// before its first command.
#include <QApplication>
#include <QFile>
#include <QUiLoader>
#include <QWidget>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s INTERFACE_FILE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 2;
    }
    QUiLoader loader;
    const std::unique_ptr<QWidget> window(loader.load(&file));
    if (!window) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(loader.errorString()));
        return 2;
    }
    window->show();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
