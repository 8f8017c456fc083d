#include "action/SizeBoundControls.h"

#include <QSignalBlocker>

SizeBoundControls::SizeBoundControls(const QPointer<deskframe::CheckBox> &box,
    const QPointer<deskframe::TextField> &field, const QPointer<deskframe::Label> &units, Value value,
    SetValue setValue)
    : m_box(box)
    , m_field(field)
    , m_units(units)
    , m_value(value)
    , m_setValue(setValue)
{
}

void SizeBoundControls::updateForEnabledState(bool enabled) const
{
    const bool fieldEnabled = enabled && m_box->state() == 1;
    m_box->setEnabled(enabled);
    m_field->setEnabled(fieldEnabled);
    m_units->setTextColor(enabled ? deskframe::ControlTextColor::Control : deskframe::ControlTextColor::Disabled);
}

void SizeBoundControls::show(const PartitionRecord &record) const
{
    const QSignalBlocker boxBlocker(m_box);
    const QSignalBlocker fieldBlocker(m_field);
    // In either unit the box says whether the plan holds the bound for the partition.
    const double value = (record.*m_value)();
    m_box->setState(value > 0.0 ? 1 : 0);
    m_field->setDoubleValue(value);
}

bool SizeBoundControls::take(deskframe::TextField &field, std::optional<double> size, PartitionRecord &record) const
{
    if (!size) {
        // Not a size a partition can have: the field goes back to the value the record keeps.
        const QSignalBlocker blocker(&field);
        field.setDoubleValue((record.*m_value)());
        return false;
    }
    (record.*m_setValue)(*size);
    {
        // A bound of 0 is none: the box says so.
        const QSignalBlocker blocker(m_box);
        m_box->setState(*size > 0.0 ? 1 : 0);
    }
    updateForEnabledState(true);
    return true;
}

bool SizeBoundControls::takeBox(PartitionRecord &record) const
{
    // Ticked, the value entered in the field will be the bound.
    if (m_box->state() != 0)
        return false;
    (record.*m_setValue)(0.0);
    const QSignalBlocker blocker(m_field);
    m_field->setDoubleValue(0.0);
    return true;
}
