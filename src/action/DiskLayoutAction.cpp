#include "action/DiskLayoutAction.h"

#include "model/PlanParameters.h"
#include "platform/deskbase/Value.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

using PlanParameters::kPartitionInfoKey;
using PlanParameters::kPartitionsKey;

const QString kConfirmEraseKey = QStringLiteral("confirmErase");
const QString kSpecifyTargetKey = QStringLiteral("specifyTarget");
const QString kTargetVolumeKey = QStringLiteral("targetVolume");

// A control of the view by its name: where the action keeps it (none for a control it only handles),
// whether the view is complete without it, and the handler it calls (none for one it only shows).
struct Control {
    const char *name;
    std::function<bool(DiskLayoutAction &, QWidget *)> assign;
    std::function<bool(const DiskLayoutAction &)> present;
    bool required = false;
    void (DiskLayoutAction::*handler)(QWidget *) = nullptr;
};

enum class Need { Required, Optional };

// An outlet that keeps the control only when it is of the class `set` takes.
template <typename Type, typename Set, typename Get>
Control outlet(const char *name, Need need, Set set, Get get, void (DiskLayoutAction::*handler)(QWidget *))
{
    return { name,
        [set](DiskLayoutAction &action, QWidget *control) {
            auto *typed = qobject_cast<Type *>(control);
            if (!typed)
                return false;
            set(action, typed);
            return true;
        },
        [get](const DiskLayoutAction &action) { return get(action) != nullptr; }, need == Need::Required, handler };
}

// A control the action keeps in a field of its own.
template <typename Type>
Control field(const char *name, QPointer<Type> DiskLayoutAction::*field, Need need = Need::Required,
    void (DiskLayoutAction::*handler)(QWidget *) = nullptr)
{
    return outlet<Type>(
        name, need, [field](DiskLayoutAction &action, Type *control) { action.*field = control; },
        [field](const DiskLayoutAction &action) { return (action.*field).data(); }, handler);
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
Control handled(const char *name, void (DiskLayoutAction::*handler)(QWidget *))
{
    return { name, nullptr, nullptr, false, handler };
}

using A = DiskLayoutAction;

// The one list of the view's controls the action knows.
const std::vector<Control> &controls()
{
    static const std::vector<Control> table{
        field("deleteButton", &A::deleteButton, Need::Required, &A::deletePartition),
        editorView("scrollVolumeView", &LayoutEditor::setScrollVolumeView, &LayoutEditor::scrollVolumeView),
        editorView("splitVolumeView", &LayoutEditor::setSplitVolumeView, &LayoutEditor::splitVolumeView),
        field("splitButton", &A::splitButton, Need::Required, &A::splitPartition),
        field("targetVolumeField", &A::targetVolumeField),
        field("volumeSchemeMenu", &A::volumeSchemeMenu, Need::Required, &A::partitionSchemeChanged),
        field("firstSlotWarningText", &A::firstSlotWarningText),
        field("formatMenu", &A::formatMenu, Need::Required, &A::formatMenuSelected),
        field("lockedForEditingButton", &A::lockedForEditingButton, Need::Required, &A::lockPartitionChanged),
        field("minimumSizeButton", &A::minimumSizeButton, Need::Required, &A::minimumSizeChecked),
        field("minimumSizeField", &A::minimumSizeField, Need::Required, &A::minimumSizeChanged),
        field("minimumSizeUnits", &A::minimumSizeUnits),
        field("nameTextField", &A::nameTextField, Need::Required, &A::partitionNameChanged),
        field("ppcWarningText", &A::ppcWarningText),
        field("sizeMenu", &A::sizeMenu, Need::Required, &A::sizeMenuChanged),
        field("sizeTextField", &A::sizeTextField, Need::Required, &A::partitionSizeChanged),
        field("sizeUnitText", &A::sizeUnitText),
        // Optional: a view without them shows neither total nor legend.
        field("planTotalLabel", &A::planTotalLabel, Need::Optional),
        field("fileSystemLegend", &A::fileSystemLegend, Need::Optional),
        handled("specifyTargetButton", &A::specificTargetChecked),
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
        buildPartitionsMenu();
    }

    // A "partitions" value that is no list is taken as missing.
    const QVariant stored = parameters().value(kPartitionsKey);
    const QVariantList entries = deskbase::isList(stored) ? stored.toList() : QVariantList();
    if (!entries.isEmpty()) {
        createPartitionsFromArray(entries);
        if (withView) {
            // The menu has no item beyond 16 partitions: a longer stored plan shows the last one.
            const QSignalBlocker blocker(volumeSchemeMenu);
            volumeSchemeMenu->selectItemAtIndex(std::min(static_cast<int>(entries.size()), kLargestMenuCount) - 1);
        }
    } else {
        createEqualPartitions(1);
    }

    if (withView) {
        m_layoutEditor.displaySchemeForPartitions();
        updateSizeUIForEnabledState(sizeMenu->isEnabled());
        firstSlotWarningText->setHidden(true);
        ppcWarningText->setHidden(true);
        // The target field follows its box from the start, not only once the box is clicked.
        targetVolumeField->setEnabled(deskbase::boolValue(parameters().value(kSpecifyTargetKey)));
        updateAccessibleTexts();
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
        parameters().insert(kPartitionsKey, arrayFromPartitionList());
    PWBundleAction::updateParameters();
}

pipeworks::RunValue DiskLayoutAction::runWithInputFromActionError(
    pipeworks::RunValue input, pipeworks::PWBundleAction *, QString *)
{
    const QVariantList partitions = arrayFromPartitionList();
    QVariantMap summary;
    summary.insert(QStringLiteral("confirmPartition"), parameters().value(kConfirmEraseKey));
    summary.insert(kSpecifyTargetKey, parameters().value(kSpecifyTargetKey));
    summary.insert(kTargetVolumeKey, parameters().value(kTargetVolumeKey));
    summary.insert(QStringLiteral("numberOfPartitions"), QVariant::fromValue<int>(static_cast<int>(partitions.size())));
    summary.insert(kPartitionsKey, partitions);

    // Changed in place: a host that handed the input over has its dictionaries changed, not copied.
    input.insertInEachDictionary(kPartitionInfoKey, summary);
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
        return [self, method = entry->handler](QWidget *sender) {
            if (self)
                (self->*method)(sender);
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
