#include "action/DiskLayoutAction.h"

#include "model/PlanParameters.h"
#include "platform/deskbase/Value.h"

#include <algorithm>

namespace {

using PlanParameters::kPartitionInfoKey;
using PlanParameters::kPartitionsKey;

const QString kSpecifyTargetKey = QStringLiteral("specifyTarget");

// What a control of the view calls: a command of the action or an edit of its inspector.
using Handler = std::function<void(DiskLayoutAction &, QWidget *)>;

Handler command(void (DiskLayoutAction::*method)(QWidget *))
{
    return [method](DiskLayoutAction &action, QWidget *sender) { (action.*method)(sender); };
}

Handler edit(void (PartitionInspector::*method)(QWidget *))
{
    return [method](DiskLayoutAction &action, QWidget *sender) { (action.inspector().*method)(sender); };
}

// A control of the view by its name: where the action keeps it (none for a control it only handles),
// whether the view is complete without it, and the handler it calls (none for one it only shows).
struct Control {
    const char *name;
    std::function<bool(DiskLayoutAction &, QWidget *)> assign;
    std::function<bool(const DiskLayoutAction &)> present;
    bool required = false;
    Handler handler;
};

enum class Need { Required, Optional };

// An outlet that keeps the control only when it is of the class `set` takes.
template <typename Type, typename Set, typename Get>
Control outlet(const char *name, Need need, Set set, Get get, Handler handler)
{
    return { name,
        [set](DiskLayoutAction &action, QWidget *control) {
            auto *typed = qobject_cast<Type *>(control);
            if (!typed)
                return false;
            set(action, typed);
            return true;
        },
        [get](const DiskLayoutAction &action) { return get(action) != nullptr; }, need == Need::Required,
        std::move(handler) };
}

// A control the inspector keeps in a field of its own.
template <typename Type>
Control field(
    const char *name, QPointer<Type> PartitionInspector::*field, Need need = Need::Required, Handler handler = nullptr)
{
    return outlet<Type>(
        name, need, [field](DiskLayoutAction &action, Type *control) { action.inspector().*field = control; },
        [field](const DiskLayoutAction &action) { return (action.inspector().*field).data(); }, std::move(handler));
}

// A view the layout editor lays out.
template <typename Type>
Control editorView(const char *name, void (LayoutEditor::*set)(Type *), Type *(LayoutEditor::*get)() const)
{
    return outlet<Type>(
        name, Need::Required, [set](DiskLayoutAction &action, Type *control) { (action.layoutEditor().*set)(control); },
        [get](const DiskLayoutAction &action) { return (action.layoutEditor().*get)(); }, nullptr);
}

// A control the action only handles.
Control handled(const char *name, Handler handler)
{
    return { name, nullptr, nullptr, false, std::move(handler) };
}

using A = DiskLayoutAction;
using I = PartitionInspector;

// The one list of the view's controls the action knows.
const std::vector<Control> &controls()
{
    static const std::vector<Control> table{
        field("deleteButton", &I::deleteButton, Need::Required, command(&A::deletePartition)),
        editorView("scrollVolumeView", &LayoutEditor::setScrollVolumeView, &LayoutEditor::scrollVolumeView),
        editorView("splitVolumeView", &LayoutEditor::setSplitVolumeView, &LayoutEditor::splitVolumeView),
        field("splitButton", &I::splitButton, Need::Required, command(&A::splitPartition)),
        field("targetVolumeField", &I::targetVolumeField),
        field("volumeSchemeMenu", &I::volumeSchemeMenu, Need::Required, edit(&I::partitionSchemeChanged)),
        field("firstSlotWarningText", &I::firstSlotWarningText),
        field("formatMenu", &I::formatMenu, Need::Required, edit(&I::formatMenuSelected)),
        field("lockedForEditingButton", &I::lockedForEditingButton, Need::Required, edit(&I::lockPartitionChanged)),
        field("minimumSizeButton", &I::minimumSizeButton, Need::Required, edit(&I::minimumSizeChecked)),
        field("minimumSizeField", &I::minimumSizeField, Need::Required, edit(&I::minimumSizeChanged)),
        field("minimumSizeUnits", &I::minimumSizeUnits),
        field("maximumSizeButton", &I::maximumSizeButton, Need::Required, edit(&I::maximumSizeChecked)),
        field("maximumSizeField", &I::maximumSizeField, Need::Required, edit(&I::maximumSizeChanged)),
        field("maximumSizeUnits", &I::maximumSizeUnits),
        field("typeMenu", &I::typeMenu, Need::Required, edit(&I::typeMenuSelected)),
        field("nameTextField", &I::nameTextField, Need::Required, edit(&I::partitionNameChanged)),
        field("ppcWarningText", &I::ppcWarningText),
        field("sizeMenu", &I::sizeMenu, Need::Required, edit(&I::sizeMenuChanged)),
        field("sizeTextField", &I::sizeTextField, Need::Required, edit(&I::partitionSizeChanged)),
        field("sizeUnitText", &I::sizeUnitText),
        // Optional: a view without them shows neither total nor legend.
        field("planTotalLabel", &I::planTotalLabel, Need::Optional),
        field("fileSystemLegend", &I::fileSystemLegend, Need::Optional),
        handled("specifyTargetButton", edit(&I::specificTargetChecked)),
    };
    return table;
}

const Control *controlNamed(const QString &name)
{
    for (const Control &control : controls())
        if (name == QLatin1String(control.name))
            return &control;
    return nullptr;
}

} // namespace

DiskLayoutAction::DiskLayoutAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : PWBundleAction(std::move(bundle), std::move(parameters))
{
}

bool DiskLayoutAction::hasCompleteView() const
{
    return std::all_of(controls().begin(), controls().end(),
        [this](const Control &control) { return !control.required || control.present(*this); });
}

void DiskLayoutAction::opened()
{
    setCurrentPartitionList(nullptr);
    setSelectedPartition(nullptr);
    m_layoutEditor.setMaxPartitionSize(100.0);

    // Without its view (a host that runs the action headless) the plan is built all the same.
    const bool withView = hasCompleteView();
    if (withView) {
        m_layoutEditor.attach();
        m_inspector.buildPartitionsMenu();
    }

    const QVariantList entries = PlanParameters::storedEntries(parameters());
    if (!entries.isEmpty()) {
        createPartitionsFromArray(entries);
        if (withView)
            m_inspector.showPartitionCount();
    } else {
        createEqualPartitions(1);
    }

    if (withView) {
        m_layoutEditor.displaySchemeForPartitions();
        m_inspector.showOpenedView(deskbase::boolValue(parameters().value(kSpecifyTargetKey)));
    }

    PWBundleAction::opened();
}

void DiskLayoutAction::closed()
{
    m_layoutEditor.detach();
    setCurrentPartitionList(nullptr);
    setSelectedPartition(nullptr);
    PWBundleAction::closed();
}

void DiskLayoutAction::updateParameters()
{
    if (currentPartitionList())
        setParameter(kPartitionsKey, arrayFromPartitionList());
    PWBundleAction::updateParameters();
}

pipeworks::RunValue DiskLayoutAction::runWithInputFromActionError(
    pipeworks::RunValue input, pipeworks::PWBundleAction *, QString *)
{
    // Changed in place: a host that handed the input over has its dictionaries changed, not copied.
    input.insertInEachDictionary(
        kPartitionInfoKey, PlanParameters::planSummary(parameters(), currentPartitionList().get()));
    return input;
}

bool DiskLayoutAction::setOutlet(const QString &name, QWidget *control)
{
    if (const Control *entry = controlNamed(name); entry && entry->assign)
        return entry->assign(*this, control);
    return PWBundleAction::setOutlet(name, control);
}

std::function<void(QWidget *sender)> DiskLayoutAction::handlerForControl(const QString &name)
{
    if (const Control *entry = controlNamed(name); entry && entry->handler) {
        // The host reports the edit once the handler has run.
        QPointer<DiskLayoutAction> self(this);
        return [self, handler = entry->handler](QWidget *sender) {
            if (self)
                handler(*self, sender);
        };
    }
    return PWBundleAction::handlerForControl(name);
}

QVariantList DiskLayoutAction::arrayFromPartitionList() const
{
    return PlanParameters::arrayFromPartitionList(currentPartitionList().get());
}

void DiskLayoutAction::createPartitionsFromArray(const QVariantList &entries)
{
    setSelectedPartition(nullptr);
    setCurrentPartitionList(PlanParameters::partitionsFromArray(entries));
}

void DiskLayoutAction::createEqualPartitions(int32_t count)
{
    setSelectedPartition(nullptr);
    setCurrentPartitionList(PlanParameters::equalPartitions(count, localizedString(QStringLiteral("untitledFormat"))));
}
