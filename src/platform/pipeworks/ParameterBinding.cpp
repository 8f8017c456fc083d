/*
 * Ties check boxes and text fields in a view to parameters of an action. bindControls() finds the
 * controls that name a key, bind() connects their user signals to store() and records a tie, and
 * showParameters() goes through the ties to push the current values into the controls. The binding
 * is a child of the view and watches both the action and the controls through guarded pointers, so
 * either may be destroyed first.
 */
#include "platform/pipeworks/ParameterBinding.h"

#include "platform/deskbase/Value.h"
#include "platform/deskframe/CheckBox.h"
#include "platform/deskframe/TextField.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QSignalBlocker>

namespace pipeworks {

namespace {

const char *const parameterKeyProperty = "parameterKey";

// A parameter shown in a text field: texts as they are, numbers and bools as they read.
QString textOf(const QVariant &value)
{
    if (deskbase::isText(value))
        return value.toString();
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return QString();
    }
}

} // namespace

ParameterBinding::ParameterBinding(PWBundleAction &action, QWidget *view)
    : QObject(view)
    , m_action(&action)
{
}

QString ParameterBinding::parameterKeyOf(const QWidget *control)
{
    const QVariant key = control->property(parameterKeyProperty);
    // A missing property gives an empty key, which bindControls() takes as not tied.
    return deskbase::isText(key) ? key.toString() : QString();
}

void ParameterBinding::bindControls()
{
    // The constructor made the view this object's parent. Controls added to it after this call are
    // not tied.
    auto *view = qobject_cast<QWidget *>(parent());
    if (!view)
        return;
    QList<QWidget *> controls = view->findChildren<QWidget *>();
    // findChildren() leaves out the view itself, which may carry a key too.
    controls.prepend(view);
    for (QWidget *control : controls) {
        const QString key = parameterKeyOf(control);
        if (!key.isEmpty())
            bind(control, key);
    }
    showParameters();
}

void ParameterBinding::bind(QWidget *control, const QString &key)
{
    // clicked and textEdited come from the user only, so pushing values in never writes them back.
    if (auto *box = qobject_cast<deskframe::CheckBox *>(control)) {
        connect(box, &QCheckBox::clicked, this, [this, key](bool checked) { store(key, checked); });
    } else if (auto *field = qobject_cast<deskframe::TextField *>(control)) {
        connect(field, &QLineEdit::textEdited, this, [this, key](const QString &text) { store(key, text); });
    } else {
        // Other kinds of control get no tie, so showParameters() never meets them.
        return;
    }
    m_ties.append({ key, control });
}

void ParameterBinding::store(const QString &key, const QVariant &value)
{
    if (!m_action)
        return;
    m_action->parameters().insert(key, value);
    emit m_action->parameterEdited(key);
}

void ParameterBinding::showParameters()
{
    if (!m_action)
        return;
    const QVariantMap &parameters = m_action->parameters();
    for (const Tie &tie : std::as_const(m_ties)) {
        if (!tie.control)
            continue;
        // Keeps the control's own signals from reaching its listeners while it is filled in.
        const QSignalBlocker blocker(tie.control);
        // A key without a parameter gives an invalid value, which a text field shows as empty
        // text.
        const QVariant value = parameters.value(tie.key);
        if (auto *box = qobject_cast<deskframe::CheckBox *>(tie.control))
            box->setState(deskbase::boolValue(value) ? 1 : 0);
        else if (auto *field = qobject_cast<deskframe::TextField *>(tie.control))
            field->setStringValue(textOf(value));
    }
}

} // namespace pipeworks
