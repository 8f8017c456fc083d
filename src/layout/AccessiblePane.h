#pragma once

#include <QString>

// What a pane's accessible interface reads of the pane: its texts and whether it is selected.
class AccessiblePane {
public:
    // What the pane says to assistive technology and in its tooltip.
    struct Texts {
        QString name;
        QString description;
        QString toolTip;
    };

    virtual const Texts &accessibleTexts() = 0;
    virtual bool isSelected() const = 0;

protected:
    ~AccessiblePane() = default;
};
