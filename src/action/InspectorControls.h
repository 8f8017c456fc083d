#pragma once

#include "platform/deskframe/Controls.h"

#include <QPointer>

// The controls of the inspector, as the view names them. The inspector binds them from the view and
// alone changes them; others only read them.
struct InspectorControls {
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
};
