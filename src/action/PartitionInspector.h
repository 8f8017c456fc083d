#pragma once

#include "layout/LayoutEditor.h"
#include "layout/VKFileSystemLegend.h"
#include "model/PartitionRecord.h"
#include "model/PlanEditing.h"
#include "model/PlanTotal.h"
#include "platform/deskframe/Controls.h"

#include <QPointer>

#include <memory>
#include <optional>

class DiskLayoutAction;

// The inspector beside the split view: its controls, what they show of the selected partition and of
// the whole plan, and the handlers of the edits made in them. It is the layout editor's client, so
// that a selection or a drag step in the panes shows here.
class PartitionInspector : public LayoutEditor::Client {
public:
    // The partition-count menu offers plans of 1 to this many partitions.
    static constexpr int kLargestMenuCount = static_cast<int>(PlanEditing::kMostPartitions);

    // Neither is used before the action has been built.
    PartitionInspector(DiskLayoutAction &action, LayoutEditor &layoutEditor);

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
    QWidget *controlAfterPanes() const override { return sizeTextField; }
    QString localizedString(const QString &key) const override;

    // Controls of the view, set by the host when it loads the view.
    QPointer<deskframe::PushButton> deleteButton;
    QPointer<deskframe::PushButton> splitButton;
    QPointer<deskframe::TextField> targetVolumeField;
    QPointer<deskframe::PopUpButton> volumeSchemeMenu;
    QPointer<deskframe::Label> firstSlotWarningText;
    QPointer<deskframe::PopUpButton> formatMenu;
    QPointer<deskframe::CheckBox> lockedForEditingButton;
    QPointer<deskframe::CheckBox> minimumSizeButton;
    QPointer<deskframe::TextField> minimumSizeField;
    QPointer<deskframe::Label> minimumSizeUnits;
    QPointer<deskframe::CheckBox> maximumSizeButton;
    QPointer<deskframe::TextField> maximumSizeField;
    QPointer<deskframe::Label> maximumSizeUnits;
    QPointer<deskframe::PopUpButton> typeMenu;
    QPointer<deskframe::TextField> nameTextField;
    QPointer<deskframe::Label> ppcWarningText;
    QPointer<deskframe::PopUpButton> sizeMenu;
    QPointer<deskframe::TextField> sizeTextField;
    QPointer<deskframe::Label> sizeUnitText;
    // Optional: a view without them shows neither total nor legend.
    QPointer<deskframe::Label> planTotalLabel;
    QPointer<QWidget> fileSystemLegend;

private:
    // The controls of a size bound (the minimum or the maximum) and the record's value behind them:
    // both follow one set of rules.
    struct SizeBound {
        QPointer<deskframe::CheckBox> PartitionInspector::*box;
        QPointer<deskframe::TextField> PartitionInspector::*field;
        QPointer<deskframe::Label> PartitionInspector::*units;
        double (PartitionRecord::*value)() const;
        void (PartitionRecord::*setValue)(double);
    };
    static const SizeBound kMinimumBound;
    static const SizeBound kMaximumBound;
    void updateBoundUIForEnabledState(const SizeBound &bound, bool enabled);
    void showBoundOf(const SizeBound &bound, const PartitionRecord &record);
    void boundChanged(const SizeBound &bound, QWidget *sender);
    void boundChecked(const SizeBound &bound);

    size_t partitionCount() const;
    // What the plan's total reads: its count, what it allocates, and what is over, missing or needed.
    QString planTotalText(const PlanTotal &total) const;

    DiskLayoutAction &m_action;
    LayoutEditor &m_layoutEditor;
    std::unique_ptr<VKFileSystemLegend> m_legend;
    // What planTotalLabel was last given the text of.
    struct ShownTotal {
        PlanTotal total;
        QPointer<deskframe::Label> label;
    };
    std::optional<ShownTotal> m_shownTotal;
};
