#include "program/RunCommand.h"

#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/WorkflowDocument.h"
#include "platform/pipeworks/WorkflowRunner.h"
#include "program/ProgramOutput.h"

#include <QFile>
#include <QVariantList>
#include <QVariantMap>

#include <sys/resource.h>

#include <algorithm>
#include <limits>

namespace {

// The run holds its input and what is read from it in at most this many times the input's size.
constexpr qint64 memoryPerInputByte = 5;

// A number from a /proc or /sys file: the one after `key` (a line's start), or the whole text.
qint64 numberIn(const QString &path, const QByteArray &key, qint64 unit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith(key))
            continue;
        bool ok = false;
        const qint64 number = line.mid(key.size()).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? number * unit : -1;
    }
    return -1;
}

// What the machine can still give this process: the memory available, within the process's
// address-space limit and its control group's limit.
qint64 availableMemory()
{
    qint64 available = numberIn(QStringLiteral("/proc/meminfo"), "MemAvailable:", 1024);
    if (available < 0)
        available = std::numeric_limits<qint64>::max();
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const qint64 used = numberIn(QStringLiteral("/proc/self/status"), "VmSize:", 1024);
        available = std::min(available, qint64(limit.rlim_cur) - std::max<qint64>(used, 0));
    }
    const qint64 groupLimit = numberIn(QStringLiteral("/sys/fs/cgroup/memory.max"), "", 1);
    const qint64 groupUsed = numberIn(QStringLiteral("/sys/fs/cgroup/memory.current"), "", 1);
    if (groupLimit > 0 && groupUsed >= 0)
        available = std::min(available, groupLimit - groupUsed);
    return std::max<qint64>(available, 0);
}

} // namespace

std::optional<int> runCommand(const CommandLine &line, const pipeworks::WorkflowRunner::ViewLoader &loadView)
{
    QString error;
    pipeworks::WorkflowDocument document;
    if (!document.load(line.workflow(), &error)) {
        programoutput::printError(error);
        return 2;
    }
    const pipeworks::ActionRegistry registry;
    if (!loadView) {
        for (int i = 0; i < document.actionCount(); ++i)
            if (registry.bundleForIdentifier(document.actionIdentifier(i))
                && !registry.runsWithoutView(document.actionIdentifier(i)))
                return std::nullopt;
    }

    pipeworks::RunValue input(QVariantList{ QVariantMap() });
    // An input the machine cannot hold is refused before it is read, not when memory runs out.
    const qint64 largestInput = availableMemory() / memoryPerInputByte;
    if (!line.input.isEmpty()
        && !pipeworks::readRunInput(
            line.input, &input, &error, largestInput, largestInput * (memoryPerInputByte - 1))) {
        programoutput::printError(error);
        return 2;
    }

    programoutput::printWarnings(registry.warnings());
    pipeworks::WorkflowRunner runner(registry, loadView);
    const pipeworks::RunValue result = runner.run(document, std::move(input));
    switch (runner.failure()) {
    case pipeworks::WorkflowRunner::Failure::None:
        break;
    case pipeworks::WorkflowRunner::Failure::ActionNotFound:
    case pipeworks::WorkflowRunner::Failure::ViewNotLoaded:
        programoutput::printError(QStringLiteral("%1: %2").arg(line.workflow(), runner.errorMessage()));
        return 2;
    case pipeworks::WorkflowRunner::Failure::RunFailed:
    case pipeworks::WorkflowRunner::Failure::Stopped:
        programoutput::printError(QStringLiteral("%1: %2").arg(line.workflow(), runner.errorMessage()));
        return 1;
    }
    QString reason;
    if (!programoutput::printRunValueLine(result, &reason)) {
        programoutput::printError(QStringLiteral("standard output cannot be written (%1)").arg(reason));
        return 1;
    }
    return 0;
}
