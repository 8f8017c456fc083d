#pragma once

#include <QPushButton>

namespace deskframe {

// A button that sends action(sender) when it is clicked.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);

signals:
    void action(QWidget *sender);
};

} // namespace deskframe
