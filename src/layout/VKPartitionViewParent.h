#pragma once

#include "model/PartitionRecord.h"

#include <QString>
#include <QWidget>

class VKPartitionResizeView;

// What a partition pane reports to the owner of the layout: clicks, keys and what it asks to show.
// The owner decides what they do to the selection, the keyboard focus and the dividers.
class VKPartitionViewParent {
public:
    // Where a key moves the selection from a pane.
    enum class PaneStep { Previous, Next, First, Last };

    virtual ~VKPartitionViewParent() = default;

    virtual void partitionSelected(const PartitionRecordRef &partition) = 0;
    virtual void lockPartitionChanged(QWidget *sender) = 0;
    // Moves the selection (backwards when Shift is held) and returns the control that follows the pane.
    virtual QWidget *tabKeyHit() = 0;
    // Up, Down, Home or End in `pane`: the selection moves and the keyboard follows it.
    virtual void paneKeyMovedSelection(const VKPartitionResizeView &pane, PaneStep step) = 0;
    // Alt+Up or Alt+Down in `pane`: its divider moves by `distance` points, a step of one edit.
    virtual void paneKeyMovedDivider(const VKPartitionResizeView &pane, float distance) = 0;
    // Why the divider the keys of `pane` move cannot move; empty when it can.
    virtual QString dividerRefusalFor(const VKPartitionResizeView &pane) const = 0;
    // The text of a key in the action bundle's string table (empty default value).
    virtual QString localizedString(const QString &key) const = 0;
    // The size of the editor's nominal disk in gigabytes, on which a share stands for a size (0: none).
    virtual double maxPartitionSize() const = 0;
};
