/*
 * Ties a partition plan to the action's stored parameters, its controls and the data of a run.
 * Opening builds the list from the stored entries, or one partition when there are none, and shows
 * it if every control is connected. While the action is open the layout editor and the inspector
 * work on the view; updateParameters then writes the list back as entries, and a run adds the
 * plan's summary to each dictionary passing through. Outlets have to be set before opened(), which
 * decides there whether a view is shown. Closing detaches the editor and drops the list.
 */
#include "action/DiskLayoutAction.h"

#include "model/PlanParameters.h"
#include "platform/deskbase/Value.h"

#include <algorithm>

namespace {

using PlanParameters::kPartitionInfoKey;
using PlanParameters::kPartitionsKey;

const QString kSpecifyTargetKey = QStringLiteral("specifyTarget");

// A view the layout editor lays out, by its name in the view; the inspector binds the other controls.
struct EditorView {
    // Kept as a bare pointer, so it must point to text that lasts as long as the table, such as a
    // literal.
    const char *name;
    // Keeps the view when it is of the class the layout editor takes.
    std::function<bool(LayoutEditor &, QWidget *)> assign;
    std::function<bool(const LayoutEditor &)> present;
};

// Makes a table row from a setter and a getter; the class a control must have is deduced from
// them, so it cannot differ from what the editor takes.
template <typename Type>
EditorView editorView(const char *name, void (LayoutEditor::*set)(Type *), Type *(LayoutEditor::*get)() const)
{
    return { name,
        [set](LayoutEditor &editor, QWidget *control) {
            // The cast gives null for a control of another class and for a null control. The
            // setter is then not called, and a view set earlier stays in place.
            auto *typed = qobject_cast<Type *>(control);
            if (typed)
                (editor.*set)(typed);
            return typed != nullptr;
        },
        [get](const LayoutEditor &editor) { return (editor.*get)() != nullptr; } };
}

const std::vector<EditorView> &editorViews()
{
    // Built once on first use. setOutlet and hasCompleteView both go through this table, so a
    // further view of the layout editor needs only a row here.
    static const std::vector<EditorView> views{
        editorView("scrollVolumeView", &LayoutEditor::setScrollVolumeView, &LayoutEditor::scrollVolumeView),
        editorView("splitVolumeView", &LayoutEditor::setSplitVolumeView, &LayoutEditor::splitVolumeView),
    };
    return views;
}

// The result points into the static table and stays valid; null means that the name is not one of
// the layout editor's views.
const EditorView *editorViewNamed(const QString &name)
{
    const auto found = std::find_if(editorViews().begin(), editorViews().end(),
        [&name](const EditorView &view) { return name == QLatin1String(view.name); });
    return found == editorViews().end() ? nullptr : &*found;
}

} // namespace

DiskLayoutAction::DiskLayoutAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : PWBundleAction(std::move(bundle), std::move(parameters))
{
}

// All or nothing: with a single control missing, opened() treats the action as having no view.
bool DiskLayoutAction::hasCompleteView() const
{
    return m_inspector.hasAllControls()
        && std::all_of(editorViews().begin(), editorViews().end(),
            [this](const EditorView &view) { return view.present(m_layoutEditor); });
}

void DiskLayoutAction::opened()
{
    setCurrentPartitionList(nullptr);
    setSelectedPartition(nullptr);
    m_layoutEditor.setMaxPartitionSize(100.0);

    // Without its view (a host that runs the action headless) the plan is built all the same.
    const bool withView = hasCompleteView();
    // The editor is attached before the list is made, but lays the panes out only further down,
    // once there is a list to show.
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
        // With nothing stored the plan starts as one partition, so the editor has a pane to show.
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
    // The editor lets go first, so it is no longer attached while the list and the selection are
    // taken away.
    m_layoutEditor.detach();
    setCurrentPartitionList(nullptr);
    setSelectedPartition(nullptr);
    PWBundleAction::closed();
}

void DiskLayoutAction::updateParameters()
{
    // Without a list, as after closed(), the stored entries are left alone; writing here would
    // replace the saved plan with whatever a null list yields.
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
    // A name found in the table is settled here: a control of the wrong class gives false and is
    // not offered to the inspector or the base class.
    if (const EditorView *view = editorViewNamed(name))
        return view->assign(m_layoutEditor, control);
    return m_inspector.setOutlet(name, control) || PWBundleAction::setOutlet(name, control);
}

std::function<void(QWidget *sender)> DiskLayoutAction::handlerForControl(const QString &name)
{
    std::function<void(QWidget *)> handler = m_inspector.handlerForControl(name);
    if (!handler)
        return PWBundleAction::handlerForControl(name);
    // The host reports the edit once the handler has run, and may keep the handler past the action.
    QPointer<DiskLayoutAction> self(this);
    // The pointer turns null when the action is destroyed, so a late call does nothing instead of
    // reaching an inspector that went with the action.
    return [self, handler = std::move(handler)](QWidget *sender) {
        if (self)
            handler(sender);
    };
}

QVariantList DiskLayoutAction::arrayFromPartitionList() const
{
    return PlanParameters::arrayFromPartitionList(currentPartitionList().get());
}

void DiskLayoutAction::createPartitionsFromArray(const QVariantList &entries)
{
    // The selection is cleared before the list is replaced, so it never refers to a partition of
    // the list that goes away. createEqualPartitions keeps the same order.
    setSelectedPartition(nullptr);
    setCurrentPartitionList(PlanParameters::partitionsFromArray(entries));
}

void DiskLayoutAction::createEqualPartitions(int32_t count)
{
    setSelectedPartition(nullptr);
    setCurrentPartitionList(PlanParameters::equalPartitions(count, localizedString(QStringLiteral("untitledFormat"))));
}
