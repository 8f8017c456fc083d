/*
 * Keeps an action's parameters and tells listeners when they change, and supplies neutral defaults
 * for the calls an action may override. Replacing the whole map is always announced, while a
 * single parameter is announced only if store() finds that its value differs. By default a run
 * passes its input through, and no outlet or handler is offered.
 */
#include "platform/pipeworks/PWBundleAction.h"

#include "platform/pipeworks/StoredValue.h"

namespace pipeworks {

PWBundleAction::PWBundleAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : m_bundle(std::move(bundle))
    , m_parameters(std::move(parameters))
{
}

PWBundleAction::~PWBundleAction() = default;

void PWBundleAction::setParameters(const QVariantMap &parameters)
{
    m_parameters = parameters;
    emit parametersReplaced();
}

bool PWBundleAction::setParameter(const QString &key, const QVariant &value)
{
    if (!store(key, value))
        return false;
    // Sent after the value is stored, so a listener that reads parameters() sees the new one.
    emit parameterSet(key);
    return true;
}

bool PWBundleAction::store(const QString &key, const QVariant &value)
{
    const auto stored = m_parameters.constFind(key);
    // A key not yet present counts as a change whatever its value, even a null one.
    if (stored != m_parameters.cend() && sameStoredValue(*stored, value))
        return false;
    m_parameters.insert(key, value);
    return true;
}

QString PWBundleAction::localizedString(const QString &key) const
{
    return bundle().localizedStringForKey(key, QString(), QString());
}

void PWBundleAction::opened()
{
}

void PWBundleAction::closed()
{
}

void PWBundleAction::updateParameters()
{
}

RunValue PWBundleAction::runWithInputFromActionError(RunValue input, PWBundleAction *, QString *)
{
    return input;
}

bool PWBundleAction::reportRunProgress(qsizetype done, qsizetype total)
{
    // Without a listener the run goes on.
    return !m_runProgress || m_runProgress(done, total);
}

bool PWBundleAction::setOutlet(const QString &, QWidget *)
{
    return false;
}

std::function<void(QWidget *sender)> PWBundleAction::handlerForControl(const QString &)
{
    return {};
}

} // namespace pipeworks
