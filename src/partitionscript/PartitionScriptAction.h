#pragma once

#include "partitionscript/OutputFormat.h"
#include "partitionscript/PartitionScript.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QComboBox>
#include <QPointer>

// The Partition Script action: a run adds to every input dictionary that holds a plan summary
// ("partitionInfo") the texts that apply it with sfdisk and systemd-repart ("partitionScript").
// It never touches a disk and never runs what it writes. Its parameters are the disk size in GB
// (the input's "diskSize" in bytes wins when present), the output format and the alignment in MiB.
// A dictionary whose disk is in use ("inUse", as Find Disks reports it) gets a warning; one whose
// disk is read-only ("readOnly") gets the warning and no texts.
class PartitionScriptAction : public pipeworks::PWBundleAction {
    Q_OBJECT
public:
    PartitionScriptAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);

    void opened() override;
    pipeworks::RunValue runWithInputFromActionError(
        pipeworks::RunValue input, pipeworks::PWBundleAction *fromAction, QString *error) override;
    bool setOutlet(const QString &name, QWidget *control) override;
    std::function<void(QWidget *sender)> handlerForControl(const QString &name) override;

    // The script for one input dictionary, with the parameters as they stand.
    partitionscript::PartitionScript scriptForInput(const QVariantMap &element) const;
    partitionscript::OutputFormat outputFormat() const;

private:
    void outputFormatChosen(QWidget *sender);

    QPointer<QComboBox> m_outputFormatMenu;
};
