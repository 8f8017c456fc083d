/*
 * Loads the workflow, reads its input, runs it and prints the result, stopping at the first
 * failure: the status is 2 when the workflow or its input cannot be read or an action or its view
 * is missing, 1 when the run or the writing of its result fails, and 0 otherwise.
 */
#include "app/RunCommand.h"

#include "app/ProgramOutput.h"
#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/WorkflowDocument.h"
#include "platform/pipeworks/WorkflowRunner.h"

#include <QVariantList>
#include <QVariantMap>

int runCommand(const CommandLine &line)
{
    QString error;
    pipeworks::WorkflowDocument document;
    if (!document.load(line.workflow(), &error)) {
        programoutput::printError(error);
        return 2;
    }
    // Without an input file the run starts from a list of one empty dictionary, [{}], not from an
    // empty list.
    QVariant input = QVariantList{ QVariantMap() };
    if (!line.input.isEmpty()
        && !pipeworks::readJsonValue(line.input, &input, &error, pipeworks::ListDictionaries::AsText)) {
        programoutput::printError(error);
        return 2;
    }

    const pipeworks::ActionRegistry registry;
    pipeworks::WorkflowRunner runner(registry);
    const QVariant result = runner.run(document, std::move(input));
    // A Failure value without a case here would go on to the printing below and could return 0.
    switch (runner.failure()) {
    case pipeworks::WorkflowRunner::Failure::None:
        break;
    case pipeworks::WorkflowRunner::Failure::ActionNotFound:
    case pipeworks::WorkflowRunner::Failure::ViewNotLoaded:
        programoutput::printError(QStringLiteral("%1: %2").arg(line.workflow(), runner.errorMessage()));
        return 2;
    case pipeworks::WorkflowRunner::Failure::RunFailed:
        programoutput::printError(QStringLiteral("%1: %2").arg(line.workflow(), runner.errorMessage()));
        return 1;
    }
    QString reason;
    if (!programoutput::printJsonLine(result, &reason)) {
        programoutput::printError(QStringLiteral("standard output cannot be written (%1)").arg(reason));
        return 1;
    }
    return 0;
}
