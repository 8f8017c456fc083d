// PartitionInspector: the one table of its controls by the names the view gives them: the field that
// keeps each, whether the inspector works without it, and what the user's edit in it calls: an edit of
// the inspector or a command of its owner.

#include "action/PartitionInspector.h"

#include <algorithm>

namespace {

using Edit = void (PartitionInspector::*)(QWidget *sender);
using Command = void (PartitionInspector::Owner::*)(QWidget *sender);

// Read by hasAllControls alone; binding and handling treat both kinds alike.
enum class Need { Required, Optional };

struct Control {
    const char *name;
    // Keeps the control when it is of the field's class; none for a control only handled.
    std::function<bool(InspectorControls &, QWidget *)> bind;
    // Empty for a control only handled, so such an entry has to be Optional: hasAllControls calls
    // this for a Required one without testing it.
    std::function<bool(const InspectorControls &)> present;
    Need need;
    // Neither for a control only shown.
    Edit edit = nullptr;
    Command command = nullptr;
};

// The legend and total entries pass nullptr for the edit and still land here, as the overload for
// commands takes no fourth argument.
template <typename Type>
Control kept(
    const char *name, QPointer<Type> InspectorControls::*field, Edit edit = nullptr, Need need = Need::Required)
{
    return { name,
        [field](InspectorControls &controls, QWidget *control) {
            auto *typed = qobject_cast<Type *>(control);
            // A null control or one of another class leaves the field as it was, so a failed call
            // does not drop a control kept earlier.
            if (typed)
                controls.*field = typed;
            return typed != nullptr;
        },
        [field](const InspectorControls &controls) { return !(controls.*field).isNull(); }, need, edit };
}

// Chosen when the third argument is a member of Owner; the entry's edit stays null, so
// handlerForControl reaches the command.
template <typename Type> Control kept(const char *name, QPointer<Type> InspectorControls::*field, Command command)
{
    Control control = kept(name, field);
    control.command = command;
    return control;
}

// With no bind, setOutlet answers false for specifyTargetButton, although handlerForControl has a
// handler for it.
Control handled(const char *name, Edit edit)
{
    return { name, nullptr, nullptr, Need::Optional, edit };
}

using C = InspectorControls;
using I = PartitionInspector;
using O = PartitionInspector::Owner;

// Built at the first call and shared by all inspectors, so entries hold member pointers and get
// the inspector's own controls at each call.
const std::vector<Control> &table()
{
    static const std::vector<Control> controls{
        kept("deleteButton", &C::deleteButton, &O::deletePartition),
        kept("splitButton", &C::splitButton, &O::splitPartition),
        kept("targetVolumeField", &C::targetVolumeField),
        kept("volumeSchemeMenu", &C::volumeSchemeMenu, &I::partitionSchemeChanged),
        kept("firstSlotWarningText", &C::firstSlotWarningText),
        kept("formatMenu", &C::formatMenu, &I::formatMenuSelected),
        kept("lockedForEditingButton", &C::lockedForEditingButton, &I::lockPartitionChanged),
        kept("minimumSizeButton", &C::minimumSizeButton, &I::minimumSizeChecked),
        kept("minimumSizeField", &C::minimumSizeField, &I::minimumSizeChanged),
        kept("minimumSizeUnits", &C::minimumSizeUnits),
        kept("maximumSizeButton", &C::maximumSizeButton, &I::maximumSizeChecked),
        kept("maximumSizeField", &C::maximumSizeField, &I::maximumSizeChanged),
        kept("maximumSizeUnits", &C::maximumSizeUnits),
        kept("typeMenu", &C::typeMenu, &I::typeMenuSelected),
        kept("nameTextField", &C::nameTextField, &I::partitionNameChanged),
        kept("ppcWarningText", &C::ppcWarningText),
        kept("sizeMenu", &C::sizeMenu, &I::sizeMenuChanged),
        kept("sizeTextField", &C::sizeTextField, &I::partitionSizeChanged),
        kept("sizeUnitText", &C::sizeUnitText),
        kept("planTotalLabel", &C::planTotalLabel, nullptr, Need::Optional),
        kept("fileSystemLegend", &C::fileSystemLegend, nullptr, Need::Optional),
        handled("specifyTargetButton", &I::specificTargetChecked),
    };
    return controls;
}

// The result points into the static table and stays valid; null for a name not listed.
const Control *controlNamed(const QString &name)
{
    for (const Control &control : table())
        if (name == QLatin1String(control.name))
            return &control;
    return nullptr;
}

} // namespace

bool PartitionInspector::setOutlet(const QString &name, QWidget *control)
{
    const Control *entry = controlNamed(name);
    // The middle test matters: calling an empty std::function would throw.
    return entry && entry->bind && entry->bind(m_controls, control);
}

std::function<void(QWidget *sender)> PartitionInspector::handlerForControl(const QString &name)
{
    const Control *entry = controlNamed(name);
    // The handler captures this inspector, so it must not be called after the inspector is gone.
    if (entry && entry->edit)
        return [this, edit = entry->edit](QWidget *sender) { (this->*edit)(sender); };
    if (entry && entry->command)
        return [this, command = entry->command](QWidget *sender) { (m_owner.*command)(sender); };
    // Becomes an empty function, which the caller has to test before calling.
    return nullptr;
}

bool PartitionInspector::hasAllControls() const
{
    // A QPointer turns null when its widget is destroyed, so the answer can go from true back to
    // false.
    return std::all_of(table().begin(), table().end(),
        [this](const Control &control) { return control.need == Need::Optional || control.present(m_controls); });
}
