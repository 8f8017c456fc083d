#pragma once

#include "model/PartitionRecord.h"

#include <QString>
#include <QWidget>

// What a partition pane calls on the action that owns the layout.
class VKPartitionViewParent {
public:
    virtual ~VKPartitionViewParent() = default;

    virtual void partitionSelected(const PartitionRecordRef &partition) = 0;
    virtual void lockPartitionChanged(QWidget *sender) = 0;
    // Moves the selection (backwards when Shift is held) and returns the control that follows the pane.
    virtual QWidget *tabKeyHit() = 0;
    // A key moved divider i one drag step; a run of such steps on one divider is one edit.
    virtual void dividerMovedByKey(int dividerIndex) = 0;
    // The text of a key in the action bundle's string table (empty default value).
    virtual QString localizedString(const QString &key) const = 0;
    // The size of the editor's nominal disk in gigabytes, on which a share stands for a size (0: none).
    virtual double maxPartitionSize() const = 0;
};
