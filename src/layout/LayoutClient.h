#pragma once

#include "model/PartitionRecord.h"

#include <QString>
#include <QWidget>

// What the layout editor (and its split view delegate) calls on the inspector beside it.
class LayoutClient {
public:
    virtual ~LayoutClient() = default;
    // The selection is now `partition` (none when null): the inspector shows it.
    virtual void showSelectedPartition(const PartitionRecordRef &partition) = 0;
    // A divider drag step, the end of a drag or a split view resize settled: the inspector shows the
    // new sizes.
    virtual void updateUI() = 0;
    virtual void lockPartitionChanged(QWidget *sender) = 0;
    // The control the keyboard goes to from the panes.
    virtual QWidget *controlAfterPanes() const = 0;
    virtual void dividerMovedByKey(int dividerIndex) = 0;
    // The user let go of a divider dragged with the mouse.
    virtual void dividerDragEnded() = 0;
    virtual QString localizedString(const QString &key) const = 0;
};
