#include "action/DiskLayoutAction.h"

#include "model/PlanParameters.h"
#include "platform/deskbase/DictionaryValue.h"
#include "platform/deskbase/Value.h"

#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace {

const QString kPartitionsKey = QStringLiteral("partitions");
const QString kConfirmEraseKey = QStringLiteral("confirmErase");
const QString kSpecifyTargetKey = QStringLiteral("specifyTarget");
const QString kTargetVolumeKey = QStringLiteral("targetVolume");
const QString kPartitionInfoKey = QStringLiteral("partitionInfo");

struct Outlet {
    const char *name;
    std::function<bool(DiskLayoutAction &, QWidget *)> assign;
};

// An outlet that keeps the control only when it is of the class `assign` takes.
template <typename Control, typename Assign> Outlet typedOutlet(const char *name, Assign assign)
{
    return { name, [assign](DiskLayoutAction &action, QWidget *control) {
                auto *typed = qobject_cast<Control *>(control);
                if (!typed)
                    return false;
                assign(action, typed);
                return true;
            } };
}

template <typename Control> Outlet outlet(const char *name, QPointer<Control> DiskLayoutAction::*field)
{
    return typedOutlet<Control>(name, [field](DiskLayoutAction &action, Control *control) { action.*field = control; });
}

// A view the layout editor lays out.
template <typename Control> Outlet outlet(const char *name, void (LayoutEditor::*setter)(Control *))
{
    return typedOutlet<Control>(
        name, [setter](DiskLayoutAction &action, Control *control) { (action.layoutEditor().*setter)(control); });
}

const std::vector<Outlet> &outlets()
{
    static const std::vector<Outlet> table{
        outlet("deleteButton", &DiskLayoutAction::deleteButton),
        outlet("scrollVolumeView", &LayoutEditor::setScrollVolumeView),
        outlet("splitVolumeView", &LayoutEditor::setSplitVolumeView),
        outlet("splitButton", &DiskLayoutAction::splitButton),
        outlet("targetVolumeField", &DiskLayoutAction::targetVolumeField),
        outlet("volumeSchemeMenu", &DiskLayoutAction::volumeSchemeMenu),
        outlet("firstSlotWarningText", &DiskLayoutAction::firstSlotWarningText),
        outlet("formatMenu", &DiskLayoutAction::formatMenu),
        outlet("lockedForEditingButton", &DiskLayoutAction::lockedForEditingButton),
        outlet("minimumSizeButton", &DiskLayoutAction::minimumSizeButton),
        outlet("minimumSizeField", &DiskLayoutAction::minimumSizeField),
        outlet("minimumSizeUnits", &DiskLayoutAction::minimumSizeUnits),
        outlet("nameTextField", &DiskLayoutAction::nameTextField),
        outlet("ppcWarningText", &DiskLayoutAction::ppcWarningText),
        outlet("sizeMenu", &DiskLayoutAction::sizeMenu),
        outlet("sizeTextField", &DiskLayoutAction::sizeTextField),
        outlet("sizeUnitText", &DiskLayoutAction::sizeUnitText),
        outlet("planTotalLabel", &DiskLayoutAction::planTotalLabel),
        outlet("fileSystemLegend", &DiskLayoutAction::fileSystemLegend),
    };
    return table;
}

struct Handler {
    const char *controlName;
    void (DiskLayoutAction::*method)(QWidget *);
};

constexpr std::array<Handler, 11> kHandlers{ {
    { "formatMenu", &DiskLayoutAction::formatMenuSelected },
    { "lockedForEditingButton", &DiskLayoutAction::lockPartitionChanged },
    { "nameTextField", &DiskLayoutAction::partitionNameChanged },
    { "volumeSchemeMenu", &DiskLayoutAction::partitionSchemeChanged },
    { "sizeTextField", &DiskLayoutAction::partitionSizeChanged },
    { "sizeMenu", &DiskLayoutAction::sizeMenuChanged },
    { "minimumSizeField", &DiskLayoutAction::minimumSizeChanged },
    { "minimumSizeButton", &DiskLayoutAction::minimumSizeChecked },
    { "specifyTargetButton", &DiskLayoutAction::specificTargetChecked },
    { "splitButton", &DiskLayoutAction::splitPartition },
    { "deleteButton", &DiskLayoutAction::deletePartition },
} };

} // namespace

DiskLayoutAction::DiskLayoutAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : PWBundleAction(std::move(bundle), std::move(parameters))
{
}

bool DiskLayoutAction::hasCompleteView() const
{
    return deleteButton && m_layoutEditor.scrollVolumeView() && m_layoutEditor.splitVolumeView() && splitButton
        && targetVolumeField && volumeSchemeMenu && firstSlotWarningText && formatMenu && lockedForEditingButton
        && minimumSizeButton && minimumSizeField && minimumSizeUnits && nameTextField && ppcWarningText && sizeMenu
        && sizeTextField && sizeUnitText;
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

QVariant DiskLayoutAction::runWithInputFromActionError(QVariant input, pipeworks::PWBundleAction *, QString *)
{
    const QVariantList partitions = arrayFromPartitionList();
    QVariantMap summary;
    summary.insert(QStringLiteral("confirmPartition"), parameters().value(kConfirmEraseKey));
    summary.insert(kSpecifyTargetKey, parameters().value(kSpecifyTargetKey));
    summary.insert(kTargetVolumeKey, parameters().value(kTargetVolumeKey));
    summary.insert(QStringLiteral("numberOfPartitions"), QVariant::fromValue<int>(static_cast<int>(partitions.size())));
    summary.insert(kPartitionsKey, partitions);

    if (!deskbase::isList(input))
        return input;
    QVariantList elements = input.toList();
    // Let go of the input's hold on the list and its dictionaries, so that a host that handed the input
    // over has each dictionary changed in place rather than copied.
    input = QVariant();
    deskbase::setDictionaryValueInEach(elements, kPartitionInfoKey, summary);
    return elements;
}

bool DiskLayoutAction::setOutlet(const QString &name, QWidget *control)
{
    for (const Outlet &entry : outlets())
        if (name == QLatin1String(entry.name))
            return entry.assign(*this, control);
    return PWBundleAction::setOutlet(name, control);
}

std::function<void(QWidget *sender)> DiskLayoutAction::handlerForControl(const QString &name)
{
    for (const Handler &handler : kHandlers) {
        if (name != QLatin1String(handler.controlName))
            continue;
        // The host reports the edit once the handler has run.
        QPointer<DiskLayoutAction> self(this);
        return [self, method = handler.method](QWidget *sender) {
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
