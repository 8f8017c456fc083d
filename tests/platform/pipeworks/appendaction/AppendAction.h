#pragma once

#include "platform/deskframe/Controls.h"
#include "platform/deskframe/SplitView.h"
#include "platform/pipeworks/PWBundleAction.h"
#include "platform/pipeworks/ReplayPlan.h"

#include <QPointer>

// A small action for testing the host: its run stores the value field's text (upper-cased while the
// check box is on) under the key field's text into every dictionary of the input. Its view has one
// control of each kind and a split view of two panes that record clicks.
class AppendAction : public pipeworks::PWBundleAction, public pipeworks::ReplayPlan {
    Q_OBJECT
    Q_INTERFACES(pipeworks::ReplayPlan)
public:
    AppendAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);

    void opened() override;
    void closed() override;
    void updateParameters() override;
    pipeworks::RunValue runWithInputFromActionError(
        pipeworks::RunValue input, pipeworks::PWBundleAction *fromAction, QString *error) override;
    bool setOutlet(const QString &name, QWidget *control) override;
    std::function<void(QWidget *sender)> handlerForControl(const QString &name) override;
    QVariantMap replayPlanValues() const override;

    void paneClicked(int index);

private:
    QPointer<deskframe::TextField> m_keyField;
    QPointer<deskframe::TextField> m_valueField;
    QPointer<deskframe::CheckBox> m_upperCaseBox;
    QPointer<deskframe::PopUpButton> m_modeMenu;
    QPointer<deskframe::Label> m_statusLabel;
    QPointer<deskframe::SplitView> m_paneSplitView;
    bool m_open = false;
    int m_presses = 0;
    int m_lastClickedPane = -1;
};
