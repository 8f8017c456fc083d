#pragma once

#include "partitionscript/PartitionScriptAction.h"

#include <QComboBox>
#include <QPointer>

// Partition Script with its view: the labels in the user's language and the output format menu,
// which shows the parameter and sets it. What a run does is the base class's alone.
class PartitionScriptViewAction : public PartitionScriptAction {
    Q_OBJECT
public:
    PartitionScriptViewAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);

    void opened() override;
    bool setOutlet(const QString &name, QWidget *control) override;
    std::function<void(QWidget *sender)> handlerForControl(const QString &name) override;

private:
    void outputFormatChosen(QWidget *sender);

    QPointer<QComboBox> m_outputFormatMenu;
};
