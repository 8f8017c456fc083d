#pragma once

#include "action/PartitionInspector.h"
#include "layout/LayoutEditor.h"
#include "model/PartitionRecord.h"
#include "platform/pipeworks/ItemListView.h"
#include "platform/pipeworks/PWBundleAction.h"
#include "platform/pipeworks/ReplayPlan.h"
#include "sizing/VKPartitionSizeController.h"

// The Disk Layout action: turns the partition plan the user edits into the "partitions" parameter
// and back, and on a run hands a summary of the plan on under "partitionInfo"; it never touches a
// disk. Its layout editor holds the plan, the selection and the size controller and lays out the
// split view; its inspector shows the selection and handles the edits in the other controls. The
// action ties the view's controls to the two of them.
class DiskLayoutAction : public pipeworks::PWBundleAction,
                         public pipeworks::ReplayPlan,
                         public pipeworks::ItemListView,
                         private PartitionInspector::Owner {
    Q_OBJECT
    Q_INTERFACES(pipeworks::ReplayPlan pipeworks::ItemListView)
public:
    DiskLayoutAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);

    // Host calls.
    void opened() override;
    void closed() override;
    void updateParameters() override;
    pipeworks::RunValue runWithInputFromActionError(
        pipeworks::RunValue input, pipeworks::PWBundleAction *fromAction, QString *error) override;
    bool setOutlet(const QString &name, QWidget *control) override;
    std::function<void(QWidget *sender)> handlerForControl(const QString &name) override;

    // What replay and the undo history ask of the plan and its panes.
    QVariantMap replayPlanValues() const override;
    QVariant selectedItem() const override;
    void selectItem(int index) override;
    std::optional<ItemPoint> pointOnItem(int index, ItemSpot spot) const override;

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
    void createEqualPartitions(int32_t count) override;

    // Plan editing.
    void splitPartition(QWidget *sender) override;
    void deletePartition(QWidget *sender) override;
    void splitCurrentPartitionList(int32_t index);
    void deleteItemInCurrentPartitionList(int32_t index);

    // The inspector, which shows the selection and the plan and handles the edits in its controls.
    const PartitionInspector &inspector() const { return m_inspector; }
    // Whether the host gave the action every control of its view.
    bool hasCompleteView() const;

    QString localizedString(const QString &key) const override { return PWBundleAction::localizedString(key); }

private:
    void editedInPanes(const QString &editName, const QString &run) override { emit userEditedAs(editName, run); }
    // The end split and delete share: the layout editor shows the edited plan with record `index`
    // selected, and the partition-count menu shows the new count.
    void showEditedPlan(const QRectF &frame, int32_t index);

    // Each is built before the other uses it.
    PartitionInspector m_inspector{ *this, m_layoutEditor };
    LayoutEditor m_layoutEditor{ m_inspector };
};
