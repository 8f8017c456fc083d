/*
 * Runs a chain of actions, passing the result of one as the input of the next. run() creates the
 * actions from a document, loads a view where one is needed and owns both; runOpenActions() works
 * on actions its caller already holds. Both hand the single step to runOne(), which reports
 * progress and turns a stop or an error text into the recorded failure. The first failure ends the
 * chain with an empty value.
 */
#include "platform/pipeworks/WorkflowRunner.h"

#include <memory>

namespace pipeworks {

WorkflowRunner::WorkflowRunner(const ActionRegistry &registry, ViewLoader loadView)
    : m_registry(registry)
    , m_loadView(std::move(loadView))
{
}

void WorkflowRunner::fail(Failure failure, int index, const QString &identifier, const QString &message)
{
    m_failure = failure;
    // Identifier and message go in with one call, so a "%3" inside the identifier is not taken for
    // a placeholder.
    m_errorMessage = QStringLiteral("action %1 (%2): %3").arg(index).arg(identifier, message);
}

RunValue WorkflowRunner::run(const WorkflowDocument &document, RunValue input)
{
    m_failure = Failure::None;
    m_errorMessage.clear();
    // All identifiers are looked up before anything runs, so a missing last action is found before
    // the first one has had any effect.
    for (int i = 0; i < document.actionCount(); ++i) {
        if (!m_registry.bundleForIdentifier(document.actionIdentifier(i))) {
            fail(Failure::ActionNotFound, i, document.actionIdentifier(i), QStringLiteral("no such action installed"));
            return {};
        }
    }

    // An action and what holds its view, if it has one; the action goes first, while its controls exist.
    struct Loaded {
        // Members are destroyed in reverse order of declaration, so the view must be declared
        // before the action.
        std::unique_ptr<QObject> view;
        std::unique_ptr<PWBundleAction> action;
    };
    RunValue value = std::move(input);
    // The previous action stays alive while the next one runs: it is that run's `fromAction`.
    Loaded previous;
    for (int i = 0; i < document.actionCount(); ++i) {
        const QString identifier = document.actionIdentifier(i);
        QString error;
        const bool withView = !m_registry.runsWithoutView(identifier);
        Loaded current;
        current.action = m_registry.createAction(identifier, document.actionParameters(i), &error,
            withView ? ActionRegistry::Library::WithView : ActionRegistry::Library::RunOnly);
        if (!current.action) {
            fail(Failure::ActionNotFound, i, identifier, error);
            return {};
        }
        if (withView) {
            if (m_loadView)
                current.view = m_loadView(*current.action, &error);
            else
                error = QStringLiteral("its run needs its view, which this host cannot load");
            // Also catches a host without a view loader, whose error text was set just above.
            if (!current.view) {
                fail(Failure::ViewNotLoaded, i, identifier, error);
                return {};
            }
        }
        current.action->opened();
        const bool ran = runOne(*current.action, i, &value, previous.action.get());
        // Called before the result is looked at, so a failed run is closed too.
        current.action->closed();
        if (!ran)
            return {};
        // The move below assigns the view first, which would destroy the old view while its action
        // still existed; the action is therefore released beforehand.
        previous.action.reset();
        previous = std::move(current);
    }
    return value;
}

RunValue WorkflowRunner::runOpenActions(const QList<PWBundleAction *> &actions, const RunValue &input)
{
    m_failure = Failure::None;
    m_errorMessage.clear();
    RunValue value = input;
    PWBundleAction *previous = nullptr;
    for (int i = 0; i < actions.size(); ++i) {
        // The actions are neither opened, closed nor deleted here, and the list must hold no null
        // pointer.
        if (!runOne(*actions.at(i), i, &value, previous))
            return {};
        previous = actions.at(i);
    }
    return value;
}

bool WorkflowRunner::runOne(PWBundleAction &action, int index, RunValue *value, PWBundleAction *previous)
{
    QString error;
    bool stopped = false;
    if (m_progress) {
        action.setRunProgress([this, index, &stopped](qsizetype done, qsizetype total) {
            // Once a stop was asked for, it stays: m_progress is not called again, and further
            // reports get false.
            stopped = stopped || !m_progress(index, done, total);
            return !stopped;
        });
    }
    // Handed over, not copied: an action that adds to every element of a large input then does it in
    // place instead of copying each one.
    *value = action.runWithInputFromActionError(std::move(*value), previous, &error);
    // The callback refers to the local `stopped`, so it must not outlive this call.
    action.setRunProgress({});
    // Tested before the error, so a run that was stopped is reported as Stopped even if the action
    // also set an error text or returned a result.
    if (stopped) {
        *value = RunValue();
        fail(Failure::Stopped, index, action.bundle().identifier(), QStringLiteral("stopped"));
        return false;
    }
    if (error.isEmpty())
        return true;
    fail(Failure::RunFailed, index, action.bundle().identifier(), error);
    return false;
}

} // namespace pipeworks
