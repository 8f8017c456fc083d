#pragma once

#include "platform/deskframe/ControlTextColor.h"

#include <QLineEdit>
#include <QLocale>

#include <optional>

namespace deskframe {

// An editable one-line text that also shows and reads numbers in the user's locale. It sends
// action(sender) when the user confirms an edit, never when the program sets its text. Escape gives
// up an edit not yet confirmed: the field shows again the text it had before (the one the program set
// or the user last confirmed), and nothing is sent.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);

    QString stringValue() const { return text(); }
    void setStringValue(const QString &value);
    // The number the text holds, read in the user's locale (its decimal separator, no group
    // separators, spaces around it allowed); none when the text is anything but one finite number.
    // While the text is still the one setFloatValue or setDoubleValue showed, the exact number set is
    // returned, so a value confirmed without an edit reads back unchanged rather than rounded.
    std::optional<double> numberValue() const;
    // Shows the number as a user reads it easily, in the user's locale, as deskbase::shortNumberText
    // does: at most two decimals but never 0 for a number that is not, no group separators.
    void setFloatValue(float value);
    void setDoubleValue(double value);

    void setTextColor(ControlTextColor color);
    ControlTextColor textColor() const { return m_textColor; }

signals:
    // Return pressed, or the field left after an edit. A field left without an edit sends nothing.
    void action(QWidget *sender);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void sendAction();
    bool revertsOn(const QKeyEvent &event) const;
    void revert();
    void showNumber(double value);

    ControlTextColor m_textColor = ControlTextColor::Control;
    std::optional<double> m_shownNumber;
    QString m_shownText;
    QLocale m_shownLocale;
    // What Escape gives back: the text set by the program or last confirmed by the user.
    QString m_keptText;
};

} // namespace deskframe
