#pragma once

#include "finddisks/DeviceSelection.h"
#include "finddisks/LsblkCommand.h"
#include "platform/pipeworks/PWBundleAction.h"

// The Find Disks action: a run ignores its input and hands on one dictionary per block device that
// lsblk lists and the parameters select (see diskDictionary), sorted by path. It reads what lsblk
// prints and nothing else: it never opens a device and never writes anything. When lsblk is
// missing, fails, takes too long or prints what cannot be read, the run fails with one line
// saying so.
class FindDisksAction : public pipeworks::PWBundleAction {
    Q_OBJECT
public:
    FindDisksAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);

    pipeworks::RunValue runWithInputFromActionError(
        pipeworks::RunValue input, pipeworks::PWBundleAction *fromAction, QString *error) override;

    // The selection the parameters ask for.
    finddisks::DeviceSelection selection() const;

    // The dictionaries of the devices in lsblk's output, or an empty list with `error` set.
    QVariantList disksInOutput(const QByteArray &output, QString *error) const;

    // The one-line message for a run of lsblk that failed.
    QString failureMessage(const finddisks::LsblkCommand &command, const finddisks::LsblkCommand::Result &result) const;
};
