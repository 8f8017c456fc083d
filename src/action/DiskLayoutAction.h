#pragma once

#include "layout/DividerLimits.h"
#include "layout/VKFileSystemLegend.h"
#include "layout/VKPartitionViewParent.h"
#include "model/PartitionRecord.h"
#include "platform/deskframe/Controls.h"
#include "platform/deskframe/ScrollView.h"
#include "platform/deskframe/SplitView.h"
#include "platform/pipeworks/PWBundleAction.h"
#include "sizing/VKPartitionSizeController.h"

#include <QPointer>

// The Disk Layout action: holds the partition plan the user edits, the selected partition, the size
// controller of the current layout and the controls of its view; turns the plan into the "partitions"
// parameter and back, and on a run hands a summary of the plan on under "partitionInfo". It never
// touches a disk. Its methods are defined in the folders of the subsystems they serve:
//   layout/  split view assembly, divider constraints, split view resizing
//   action/  lifecycle and run, plan parameters, plan editing (split, delete), inspector, selection
class DiskLayoutAction : public pipeworks::PWBundleAction,
                         public deskframe::SplitViewDelegate,
                         public VKPartitionViewParent {
    Q_OBJECT
public:
    // The partition-count menu offers plans of 1 to this many partitions.
    static constexpr int kLargestMenuCount = 16;

    DiskLayoutAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);
    ~DiskLayoutAction() override;

    // Host calls.
    void opened() override;
    void closed() override;
    void updateParameters() override;
    QVariant runWithInputFromActionError(
        QVariant input, pipeworks::PWBundleAction *fromAction, QString *error) override;
    bool setOutlet(const QString &name, QWidget *control) override;
    std::function<void(QWidget *sender)> handlerForControl(const QString &name) override;
    QVariantMap replayPlanValues() const override;
    QVariant selectedItem() const override;
    std::optional<ItemPoint> pointOnItem(int index, ItemSpot spot) const override;
    QString editNameForPress(const QObject *receiver, const QPointF &point) const override;

    // Accessors.
    const PartitionListRef &currentPartitionList() const { return m_currentPartitionList; }
    void setCurrentPartitionList(PartitionListRef list);
    const std::shared_ptr<VKPartitionSizeController> &partitionSizeController() const
    {
        return m_partitionSizeController;
    }
    void setPartitionSizeController(std::shared_ptr<VKPartitionSizeController> controller);
    const PartitionRecordRef &selectedPartition() const { return m_selectedPartition; }
    void setSelectedPartition(PartitionRecordRef partition);
    double maxPartitionSize() const { return m_maxPartitionSize; }

    // Plan parameters.
    QVariantList arrayFromPartitionList() const;
    void createPartitionsFromArray(const QVariantList &entries);
    void createEqualPartitions(int32_t count);

    // Plan editing.
    void splitPartition(QWidget *sender);
    void deletePartition(QWidget *sender);
    void splitCurrentPartitionList(int32_t index);
    void deleteItemInCurrentPartitionList(int32_t index);

    // Split view assembly.
    void displaySchemeForPartitions();
    void updateSplitView(bool rebuild);
    // The layout height for the present plan: the scroll view's height less 5, or the minimum layout
    // height (20 × n + (n − 1) × d) when that is greater.
    float layoutHeight() const;

    // Split view delegate: divider constraints and resizing.
    float splitViewConstrainMinCoordinateOfSubviewAt(
        deskframe::SplitView *splitView, float proposedMinimum, int dividerIndex) override;
    float splitViewConstrainMaxCoordinateOfSubviewAt(
        deskframe::SplitView *splitView, float proposedMaximum, int dividerIndex) override;
    void splitViewResizeSubviewsWithOldSize(deskframe::SplitView *splitView, const QSizeF &oldSize) override;
    void splitViewDidResizeSubviews(deskframe::SplitView *splitView) override;
    // A pinned divider names the locked partition; one between panes at their minimum says so.
    QString splitViewRefusalForDivider(deskframe::SplitView *splitView, int dividerIndex) override;

    // Inspector display.
    void buildFormatMenu(const PartitionRecordRef &partition);
    void buildPartitionsMenu();
    void setUIToPartition(const PartitionRecordRef &partition);
    void updateMinimumSizeUIForEnabledState(bool enabled);
    void updateSizeUIForEnabledState(bool enabled);
    void updateVolumeSizeFieldsForItem(int item);
    void updateWarningTextFields();
    void updateUI();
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

    // Selection and navigation.
    void partitionSelected(const PartitionRecordRef &partition) override;
    void selectNextPartition();
    void selectPrevPartition();
    QWidget *tabKeyHit() override;
    void dividerMovedByKey(int dividerIndex) override;
    PartitionRecordRef partitionAfterSelected(bool wrap) const;
    PartitionRecordRef partitionBeforeSelected(bool wrap) const;

    QString localizedString(const QString &key) const override { return PWBundleAction::localizedString(key); }

    // Controls of the view, set by the host when it loads the view.
    QPointer<deskframe::PushButton> deleteButton;
    QPointer<deskframe::ScrollView> scrollVolumeView;
    QPointer<deskframe::SplitView> splitVolumeView;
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
    int indexOfSelectedPartition() const;
    // The heights of the split view's panes, top pane first, in a buffer kept for every drag step.
    const std::vector<float> &paneHeights();
    // "Home is locked", with the name the partition shows.
    QString lockedReason(const PartitionRecord &record) const;
    // Whether the host gave the action every control of its view.
    bool hasCompleteView() const;

    std::shared_ptr<VKPartitionSizeController> m_partitionSizeController;
    PartitionListRef m_currentPartitionList;
    PartitionRecordRef m_selectedPartition;
    double m_maxPartitionSize = 0.0;
    std::vector<float> m_paneHeights;
    // What the divider limits are worked out from, read anew at each call; kept so that a drag step
    // reuses its storage.
    DividerLimits::Layout m_dividerLayout;
    std::unique_ptr<VKFileSystemLegend> m_legend;
};
