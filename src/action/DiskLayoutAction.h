#pragma once

#include "layout/LayoutEditor.h"
#include "layout/VKFileSystemLegend.h"
#include "model/PartitionRecord.h"
#include "model/PlanEditing.h"
#include "model/PlanTotal.h"
#include "platform/deskframe/Controls.h"
#include "platform/pipeworks/PWBundleAction.h"
#include "sizing/VKPartitionSizeController.h"

#include <QPointer>

// The Disk Layout action: turns the partition plan the user edits into the "partitions" parameter
// and back, and on a run hands a summary of the plan on under "partitionInfo"; it never touches a
// disk. Its layout editor holds the plan, the selection and the size controller and lays out the
// split view; the action keeps the inspector's controls and ties them to their handlers.
class DiskLayoutAction : public pipeworks::PWBundleAction, public LayoutEditor::Client {
    Q_OBJECT
public:
    // The partition-count menu offers plans of 1 to this many partitions.
    static constexpr int kLargestMenuCount = static_cast<int>(PlanEditing::kMostPartitions);

    DiskLayoutAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);

    // Host calls.
    void opened() override;
    void closed() override;
    void updateParameters() override;
    pipeworks::RunValue runWithInputFromActionError(
        pipeworks::RunValue input, pipeworks::PWBundleAction *fromAction, QString *error) override;
    bool setOutlet(const QString &name, QWidget *control) override;
    std::function<void(QWidget *sender)> handlerForControl(const QString &name) override;
    QVariantMap replayPlanValues() const override;
    QVariant selectedItem() const override;
    std::optional<ItemPoint> pointOnItem(int index, ItemSpot spot) const override;
    QString editNameForPress(const QObject *receiver, const QPointF &point) const override;

    // The layout editor, and what it holds: the plan, the size controller and the selection.
    LayoutEditor &layoutEditor() { return m_layoutEditor; }
    const LayoutEditor &layoutEditor() const { return m_layoutEditor; }
    const PartitionListRef &currentPartitionList() const { return m_layoutEditor.currentPartitionList(); }
    void setCurrentPartitionList(PartitionListRef list) { m_layoutEditor.setCurrentPartitionList(std::move(list)); }
    const std::shared_ptr<VKPartitionSizeController> &partitionSizeController() const
    {
        return m_layoutEditor.partitionSizeController();
    }
    const PartitionRecordRef &selectedPartition() const { return m_layoutEditor.selectedPartition(); }
    void setSelectedPartition(PartitionRecordRef partition)
    {
        m_layoutEditor.setSelectedPartition(std::move(partition));
    }
    void partitionSelected(const PartitionRecordRef &partition) { m_layoutEditor.partitionSelected(partition); }

    // Plan parameters.
    QVariantList arrayFromPartitionList() const;
    void createPartitionsFromArray(const QVariantList &entries);
    void createEqualPartitions(int32_t count);

    // Plan editing.
    void splitPartition(QWidget *sender);
    void deletePartition(QWidget *sender);
    void splitCurrentPartitionList(int32_t index);
    void deleteItemInCurrentPartitionList(int32_t index);

    // Inspector display.
    void buildFormatMenu(const PartitionRecordRef &partition);
    void buildPartitionsMenu();
    void setUIToPartition(const PartitionRecordRef &partition);
    void updateMinimumSizeUIForEnabledState(bool enabled);
    void updateSizeUIForEnabledState(bool enabled);
    void updateVolumeSizeFieldsForItem(int item);
    void updateWarningTextFields();
    void updateUI() override;
    // The inspector shows the partition the layout editor selected.
    void showSelectedPartition(const PartitionRecordRef &partition) override;
    // The plan's total and the legend of the panes' colours, for the whole plan.
    void updatePlanSummary();
    // Gives every disabled control of the inspector the reason as its tooltip and accessible
    // description (the interface file's tooltip comes back once it is enabled), and names the layout
    // with its partition count.
    void updateAccessibleTexts();

    // Inspector commands.
    void formatMenuSelected(QWidget *sender);
    void lockPartitionChanged(QWidget *sender) override;
    void nameString(QWidget *sender);
    void minimumSizeChanged(QWidget *sender);
    void minimumSizeChecked(QWidget *sender);
    void partitionNameChanged(QWidget *sender);
    void partitionSchemeChanged(QWidget *sender);
    void partitionSizeChanged(QWidget *sender);
    void sizeMenuChanged(QWidget *sender);
    void specificTargetChecked(QWidget *sender);

    // What the panes tell the action through the layout editor.
    void dividerMovedByKey(int dividerIndex) override;
    QWidget *controlAfterPanes() const override { return sizeTextField; }

    QString localizedString(const QString &key) const override { return PWBundleAction::localizedString(key); }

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
    QPointer<deskframe::TextField> nameTextField;
    QPointer<deskframe::Label> ppcWarningText;
    QPointer<deskframe::PopUpButton> sizeMenu;
    QPointer<deskframe::TextField> sizeTextField;
    QPointer<deskframe::Label> sizeUnitText;
    // Optional: a view without them shows neither total nor legend.
    QPointer<deskframe::Label> planTotalLabel;
    QPointer<QWidget> fileSystemLegend;

private:
    // Whether the host gave the action every control of its view.
    bool hasCompleteView() const;

    LayoutEditor m_layoutEditor{ *this };
    std::unique_ptr<VKFileSystemLegend> m_legend;
    // What planTotalLabel was last given the text of.
    struct ShownTotal {
        PlanTotal total;
        QPointer<deskframe::Label> label;
    };
    std::optional<ShownTotal> m_shownTotal;
};
