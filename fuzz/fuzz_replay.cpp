// Replay scripts of any content through the program's editor window on an example workflow: the
// script may fail, but never crashes the program, and the view it leaves keeps its rules.
#include "FuzzHost.h"
#include "PlanInvariants.h"

#include "app/EditorWindow.h"
#include "replay/ReplayScript.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir &scratch()
{
    static QTemporaryDir directory;
    return directory;
}

const QStringList &examples()
{
    static const QStringList names = QDir(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples"))
                                         .entryList({ QStringLiteral("*.workflow") }, QDir::Files, QDir::Name);
    return names;
}

// A fresh copy of an example, so that the script's `save` writes over the copy only.
QString workflowCopy(size_t choice)
{
    const QString name = examples().at(static_cast<qsizetype>(choice % static_cast<size_t>(examples().size())));
    const QString copy = scratch().filePath(QStringLiteral("workflow.workflow"));
    QFile::remove(copy);
    if (!QFile::copy(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/") + name, copy))
        std::abort();
    return copy;
}

// Pictures go to the scratch folder, wherever the script names them.
QByteArray withSnapshotsInScratch(QByteArray script)
{
    static const QRegularExpression snapshot(
        QStringLiteral("^(\\s*snapshot)\\b.*$"), QRegularExpression::MultilineOption);
    const QString target = scratch().filePath(QStringLiteral("snapshot.png"));
    return QString::fromUtf8(script).replace(snapshot, QStringLiteral("\\1 ") + target).toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzhost::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || examples().isEmpty())
        return 0;
    const QString scriptPath = scratch().filePath(QStringLiteral("script.replay"));
    {
        QFile script(scriptPath);
        if (!script.open(QIODevice::WriteOnly))
            std::abort();
        script.write(withSnapshotsInScratch(
            QByteArray(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1))));
    }
    EditorWindow window(fuzzhost::registry(), false);
    QString error;
    if (!window.openWorkflow(workflowCopy(data[0]), &error))
        std::abort();
    const int status = ReplayScript(window, scriptPath).run();
    if (status < 0 || status > 2)
        std::abort();
    for (pipeworks::PWBundleAction *action : window.actions()) {
        const QVariantMap plan = action->replayPlanValues();
        if (!plan.isEmpty() && !planinvariants::violation(plan, true).isEmpty())
            std::abort();
    }
    return 0;
}
