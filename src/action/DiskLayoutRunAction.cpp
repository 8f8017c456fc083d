/*
 * Builds the plan from the parameters on opening, drops it on closing, and on each run adds a
 * summary to the input and passes that on. A run has to come between the two calls to have a plan:
 * outside them the summary is asked for with a null one.
 */
#include "action/DiskLayoutRunAction.h"

#include "model/PlanParameters.h"

DiskLayoutRunAction::DiskLayoutRunAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : PWBundleAction(std::move(bundle), std::move(parameters))
{
}

void DiskLayoutRunAction::opened()
{
    m_plan = PlanParameters::planOfParameters(parameters(), localizedString(QStringLiteral("untitledFormat")));
    PWBundleAction::opened();
}

void DiskLayoutRunAction::closed()
{
    m_plan.reset();
    PWBundleAction::closed();
}

pipeworks::RunValue DiskLayoutRunAction::runWithInputFromActionError(
    pipeworks::RunValue input, pipeworks::PWBundleAction *, QString *)
{
    // Changed in place: a host that handed the input over has its dictionaries changed, not copied.
    input.insertInEachDictionary(
        PlanParameters::kPartitionInfoKey, PlanParameters::planSummary(parameters(), m_plan.get()));
    return input;
}
