#pragma once

#include "action/InspectorControls.h"
#include "action/PlanSummary.h"
#include "action/SizeBoundControls.h"
#include "layout/LayoutEditor.h"
#include "model/PartitionRecord.h"
#include "model/PlanEditing.h"

#include <functional>

// The inspector beside the split view: its controls, what they show of the selected partition and of
// the whole plan, and the handlers of the edits made in them. It is the layout editor's client, so
// that a selection or a drag step in the panes shows here, and asks of the action only its Owner calls.
class PartitionInspector : public LayoutEditor::Client {
public:
    // What the inspector asks of the action that owns it.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual QString localizedString(const QString &key) const = 0;
        // The plan becomes `count` equal partitions, none selected.
        virtual void createEqualPartitions(int32_t count) = 0;
        // The commands of the split and delete buttons.
        virtual void splitPartition(QWidget *sender) = 0;
        virtual void deletePartition(QWidget *sender) = 0;
        // An edit the host did not see (made in a pane, not in a control of the view) is one step to undo.
        virtual void editedInPanes(const QString &editName, const QString &run) = 0;
    };

    // The partition-count menu offers plans of 1 to this many partitions.
    static constexpr int kLargestMenuCount = static_cast<int>(PlanEditing::kMostPartitions);

    // Neither is used before the owner has been built.
    PartitionInspector(Owner &owner, LayoutEditor &layoutEditor);

    // Its controls, as the host hands them over when it loads the view: true when `control` is the
    // inspector's of that name and of its class.
    bool setOutlet(const QString &name, QWidget *control);
    // What a control of the view calls when the user edits in it; none for a control it does not handle.
    std::function<void(QWidget *sender)> handlerForControl(const QString &name);
    // Whether the host gave it every control it needs.
    bool hasAllControls() const;
    const InspectorControls &controls() const { return m_controls; }

    // Display.
    void buildFormatMenu(const PartitionRecordRef &partition);
    // Automatic and the roles of PartitionRole's table; a role this program does not know is shown
    // by its stored name as one more item, so that the menu never claims another.
    void buildTypeMenu(const PartitionRecordRef &partition);
    void buildPartitionsMenu();
    void setUIToPartition(const PartitionRecordRef &partition);
    void updateMinimumSizeUIForEnabledState(bool enabled);
    void updateMaximumSizeUIForEnabledState(bool enabled);
    void updateSizeUIForEnabledState(bool enabled);
    void updateVolumeSizeFieldsForItem(int item);
    void updateWarningTextFields();
    void updateUI() override;
    // The partition-count menu shows the plan's count.
    void showPartitionCount();
    // What the view shows once the action has opened it; the target field follows its box from the start.
    void showOpenedView(bool targetSpecified);
    // The plan's total and the legend of the panes' colours, for the whole plan.
    void updatePlanSummary();
    // Gives every disabled control the reason as its tooltip and accessible description (the
    // interface file's tooltip comes back once it is enabled), and names the layout with its
    // partition count.
    void updateAccessibleTexts();

    // Edits.
    void formatMenuSelected(QWidget *sender);
    void lockPartitionChanged(QWidget *sender) override;
    void nameString(QWidget *sender);
    void minimumSizeChanged(QWidget *sender);
    void minimumSizeChecked(QWidget *sender);
    void maximumSizeChanged(QWidget *sender);
    void maximumSizeChecked(QWidget *sender);
    void typeMenuSelected(QWidget *sender);
    void partitionNameChanged(QWidget *sender);
    void partitionSchemeChanged(QWidget *sender);
    void partitionSizeChanged(QWidget *sender);
    void sizeMenuChanged(QWidget *sender);
    void specificTargetChecked(QWidget *sender);

    // What the layout editor tells the inspector.
    void showSelectedPartition(const PartitionRecordRef &partition) override;
    void dividerMovedByKey(int dividerIndex) override;
    void dividerDragEnded() override;
    QWidget *controlAfterPanes() const override { return m_controls.sizeTextField; }
    QString localizedString(const QString &key) const override;

private:
    void boundChanged(const SizeBoundControls &bound, QWidget *sender);
    void boundChecked(const SizeBoundControls &bound);

    size_t partitionCount() const;

    Owner &m_owner;
    LayoutEditor &m_layoutEditor;
    InspectorControls m_controls;
    SizeBoundControls m_minimumBound{ m_controls.minimumSizeButton, m_controls.minimumSizeField,
        m_controls.minimumSizeUnits, &PartitionRecord::minimumSize, &PartitionRecord::setMinimumSize };
    SizeBoundControls m_maximumBound{ m_controls.maximumSizeButton, m_controls.maximumSizeField,
        m_controls.maximumSizeUnits, &PartitionRecord::maximumSize, &PartitionRecord::setMaximumSize };
    PlanSummary m_planSummary;
};
