#pragma once

#include <QCheckBox>

namespace deskframe {

// A check box with a state of 0 or 1. It sends action(sender) when the user clicks it, never when the
// program sets its state.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);

    int state() const { return isChecked() ? 1 : 0; }
    // Any state other than 0 checks the box.
    void setState(int state);

signals:
    void action(QWidget *sender);
};

} // namespace deskframe
