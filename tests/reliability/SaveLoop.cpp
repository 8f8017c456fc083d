// Saves two workflows over one file, one after the other, until it is killed; prints "saved" after
// each save. The atomic-save test kills it at random moments.
#include "platform/pipeworks/WorkflowDocument.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: reliability_save_loop FIRST SECOND TARGET\n", stderr);
        return 2;
    }
    const QByteArray texts[] = { readAll(arguments.at(1)), readAll(arguments.at(2)) };
    for (unsigned i = 0;; ++i) {
        pipeworks::WorkflowDocument document;
        QString error;
        if (!document.parse(texts[i % 2], arguments.at(i % 2 + 1), &error)
            || !document.saveAs(arguments.at(3), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::puts("saved");
        std::fflush(stdout);
    }
}
