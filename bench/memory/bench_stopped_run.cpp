// Resident memory of the editor window around runs over a large input, against the same window
// before any run: after a run stopped half-way, after a whole run, and after that result was
// replaced by the result of a small run. The workflow is a plan and its partition script, as the
// example one without Find Disks; every dictionary names a disk. Prints the figures in MB
// (KiB / 1000), resident and in use by the heap.
//   bench_stopped_run DICTIONARIES
#include "app/EditorWindow.h"
#include "app/ResultsPane.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <malloc.h>

namespace {

const QByteArray workflow = R"({"pipeworks": 1, "actions": [
    {"action": "pipeworks.disklayout", "parameters": {"partitions": [
        {"fileSystem": 5, "volumeName": "EFI", "percentSize": 0.5, "absoluteSize": 0.0, "minimumSize": 0.0, "locked": true},
        {"fileSystem": 1, "volumeName": "Swap", "percentSize": 0.0, "absoluteSize": 8.0, "minimumSize": 0.0, "locked": false},
        {"fileSystem": 2, "volumeName": "System", "percentSize": 30.0, "absoluteSize": 0.0, "minimumSize": 2.0, "locked": false},
        {"fileSystem": 2, "volumeName": "Home", "percentSize": 69.5, "absoluteSize": 0.0, "minimumSize": 0.0, "locked": false}],
        "confirmErase": true, "specifyTarget": false, "targetVolume": ""}},
    {"action": "pipeworks.partitionscript", "parameters": {"outputFormat": "both", "alignmentMiB": 1}}]})";

struct Memory {
    double resident = 0;
    double inUse = 0;
};

Memory measure()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Memory memory;
    memory.inUse = double(mallinfo2().uordblks) / 1e6;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                memory.resident = line.mid(6).trimmed().split(' ').first().toDouble() / 1000.0;
        }
    }
    return memory;
}

bool write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void runWith(EditorWindow &window, const QString &input)
{
    window.resultsPane()->setInputKind(ResultsPane::InputKind::File);
    window.resultsPane()->setInputFile(input);
    window.findChild<QAction *>(QStringLiteral("runAction"))->trigger();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int count = argc == 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (count < 1) {
        std::fprintf(stderr, "usage: bench_stopped_run DICTIONARIES\n");
        return 2;
    }
    QTemporaryDir directory;
    const QString plan = directory.filePath(QStringLiteral("plan.workflow"));
    const QString large = directory.filePath(QStringLiteral("large.json"));
    const QString small = directory.filePath(QStringLiteral("small.json"));
    QByteArrayList dictionaries;
    for (int i = 0; i < count; ++i)
        dictionaries
            << QStringLiteral("{\"id\": %1, \"diskSize\": %2}").arg(i).arg(500107862016LL + i * 4096LL).toUtf8();
    if (!write(plan, workflow) || !write(large, "[" + dictionaries.join(',') + "]")
        || !write(small, "[{\"diskSize\": 500107862016}]"))
        return 1;

    const pipeworks::ActionRegistry registry;
    EditorWindow window(registry, false);
    if (!window.openWorkflow(plan, nullptr))
        return 1;
    window.show();
    const Memory before = measure();

    // Stopped a moment after the run has begun to show its progress.
    QAction *stop = window.findChild<QAction *>(QStringLiteral("stopAction"));
    QTimer::singleShot(2000, stop, &QAction::trigger);
    runWith(window, large);
    if (!window.resultsPane()->resultJson().isEmpty()) {
        std::fprintf(stderr, "the run ended before it was stopped: take more dictionaries\n");
        return 1;
    }
    const Memory stopped = measure();
    runWith(window, large);
    const Memory whole = measure();
    runWith(window, small);
    const Memory replaced = measure();

    std::printf("%d dictionaries, MB resident (in use): before any run %.1f (%.1f), after a stopped run %.1f (%.1f), "
                "after a whole run %.1f (%.1f), after it was replaced %.1f (%.1f)\n",
        count, before.resident, before.inUse, stopped.resident, stopped.inUse, whole.resident, whole.inUse,
        replaced.resident, replaced.inUse);
    return 0;
}
