#pragma once

#include "model/PartitionRecord.h"
#include "platform/pipeworks/PWBundleAction.h"

// Disk Layout for a run without its view: the plan built from the parameters when opened, handed
// on under "partitionInfo" as DiskLayoutAction hands it on. It needs no widgets, so a headless run
// loads its plug-in without any widget library.
class DiskLayoutRunAction : public pipeworks::PWBundleAction {
    Q_OBJECT
public:
    DiskLayoutRunAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);

    void opened() override;
    void closed() override;
    pipeworks::RunValue runWithInputFromActionError(
        pipeworks::RunValue input, pipeworks::PWBundleAction *fromAction, QString *error) override;

private:
    PartitionListRef m_plan;
};
