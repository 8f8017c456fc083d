#pragma once

#include "model/PartitionRecord.h"
#include "platform/deskframe/Controls.h"

#include <QPointer>

#include <optional>

// The controls of one bound of a partition's size, its minimum or its maximum, and the record's value
// behind them: the box that says whether the partition has the bound, the field of gigabytes the box
// enables, and the field's unit. Both bounds follow these rules. The controls are the inspector's,
// bound later than this is made.
class SizeBoundControls {
public:
    using Value = double (PartitionRecord::*)() const;
    using SetValue = void (PartitionRecord::*)(double);

    SizeBoundControls(const QPointer<deskframe::CheckBox> &box, const QPointer<deskframe::TextField> &field,
        const QPointer<deskframe::Label> &units, Value value, SetValue setValue);

    deskframe::TextField *field() const { return m_field; }
    // The box usable when `enabled`, the field when the box is on as well.
    void updateForEnabledState(bool enabled) const;
    // The record's bound in the field and, in either unit, whether it has one in the box.
    void show(const PartitionRecord &record) const;
    // The size typed into `field` (none for a text that is no size) becomes the record's bound; a text
    // that is none puts the record's bound back into the field. True when the record changed.
    bool take(deskframe::TextField &field, std::optional<double> size, PartitionRecord &record) const;
    // With the box unticked the partition has no such bound: true when the record changed.
    bool takeBox(PartitionRecord &record) const;

private:
    const QPointer<deskframe::CheckBox> &m_box;
    const QPointer<deskframe::TextField> &m_field;
    const QPointer<deskframe::Label> &m_units;
    Value m_value;
    SetValue m_setValue;
};
