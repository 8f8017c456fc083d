#pragma once

#include "platform/deskframe/ControlTextColor.h"

#include <QLabel>

namespace deskframe {

// A text the user reads and does not edit, always shown as plain text.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString stringValue() const { return text(); }
    void setStringValue(const QString &value);
    void setTextColor(ControlTextColor color);
    ControlTextColor textColor() const { return m_textColor; }

protected:
    // Puts plain text back after an interface file has set another text format.
    bool event(QEvent *event) override;

private:
    ControlTextColor m_textColor = ControlTextColor::Control;
};

} // namespace deskframe
