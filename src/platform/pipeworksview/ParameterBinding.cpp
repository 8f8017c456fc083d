#include "platform/pipeworksview/ParameterBinding.h"

#include "platform/deskbase/Value.h"
#include "platform/deskframe/CheckBox.h"
#include "platform/deskframe/TextField.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QSignalBlocker>

#include <optional>

namespace pipeworks {

namespace {

const char *const parameterKeyProperty = "parameterKey";
const char *const parameterTypeProperty = "parameterType";

bool isNumberField(const QWidget *control)
{
    const QVariant type = control->property(parameterTypeProperty);
    return deskbase::isText(type) && type.toString() == QLatin1String("number");
}

// A parameter that is stored as a number (a bool or a text holding digits is none).
std::optional<double> storedNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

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
    connect(&action, &PWBundleAction::parametersReplaced, this, &ParameterBinding::showParameters);
    connect(&action, &PWBundleAction::parameterSet, this, &ParameterBinding::showParameter);
}

QString ParameterBinding::parameterKeyOf(const QWidget *control)
{
    const QVariant key = control->property(parameterKeyProperty);
    return deskbase::isText(key) ? key.toString() : QString();
}

void ParameterBinding::bindControls()
{
    auto *view = qobject_cast<QWidget *>(parent());
    if (!view)
        return;
    QList<QWidget *> controls = view->findChildren<QWidget *>();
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
        if (isNumberField(field)) {
            bindNumberField(field, key);
            return;
        }
        connect(field, &QLineEdit::textEdited, this, [this, key](const QString &text) { store(key, text); });
    } else {
        return;
    }
    m_ties.append({ key, control, false, QVariant() });
}

void ParameterBinding::bindNumberField(deskframe::TextField *field, const QString &key)
{
    // A complete number is stored as it is typed, so a save in mid-edit keeps it; while the text is
    // none, the value from before the edit stays stored, and a confirmed edit shows it again.
    const qsizetype index = m_ties.size();
    m_ties.append({ key, field, true, QVariant() });
    connect(field, &QLineEdit::textEdited, this, [this, field, index] {
        const Tie &tie = m_ties.at(index);
        const std::optional<double> number = field->numberValue();
        // The number shown before the edit, typed again, is stored as it was (100, not 100.0).
        const std::optional<double> shown = storedNumber(tie.shownValue);
        const QVariant value = number && (!shown || *shown != *number) ? QVariant(*number) : tie.shownValue;
        // Compared as numbers: 5 typed where a file stored the whole number 5 is no edit.
        if (m_action && m_action->parameters().value(tie.key) != value)
            store(tie.key, value);
    });
    connect(field, &deskframe::TextField::action, this, [this, field, index] {
        const QSignalBlocker blocker(field);
        show(m_ties[index]);
    });
}

void ParameterBinding::store(const QString &key, const QVariant &value)
{
    if (m_action && m_action->store(key, value))
        emit m_action->parameterEdited(key);
}

void ParameterBinding::showParameters()
{
    showParameter(QString());
}

void ParameterBinding::showParameter(const QString &key)
{
    if (!m_action)
        return;
    for (Tie &tie : m_ties) {
        // A null key stands for every key.
        if (!tie.control || (!key.isNull() && tie.key != key))
            continue;
        const QSignalBlocker blocker(tie.control);
        show(tie);
    }
}

void ParameterBinding::show(Tie &tie)
{
    if (!m_action)
        return;
    const QVariant value = m_action->parameters().value(tie.key);
    tie.shownValue = value;
    if (auto *box = qobject_cast<deskframe::CheckBox *>(tie.control)) {
        box->setState(deskbase::boolValue(value) ? 1 : 0);
    } else if (auto *field = qobject_cast<deskframe::TextField *>(tie.control)) {
        // A number field shows a stored text (an older file's) as it is, a number in the user's locale.
        const std::optional<double> number = tie.number ? storedNumber(value) : std::nullopt;
        if (number)
            field->setDoubleValue(*number);
        else
            field->setStringValue(textOf(value));
    }
}

} // namespace pipeworks
