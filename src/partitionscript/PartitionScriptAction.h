#pragma once

#include "partitionscript/OutputFormat.h"
#include "partitionscript/PartitionScript.h"
#include "partitionscript/ScriptGenerator.h"
#include "platform/deskbase/Dictionary.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <array>

// The Partition Script action: a run adds to every input dictionary that holds a plan summary
// ("partitionInfo") the texts that apply it with sfdisk and systemd-repart ("partitionScript").
// It never touches a disk and never runs what it writes. Its parameters are the disk size in GB
// (the input's "diskSize" in bytes wins when present), the output format and the alignment in MiB.
// A dictionary whose disk is in use ("inUse", as Find Disks reports it) gets a warning; one whose
// disk is read-only ("readOnly") gets the warning and no texts. It needs no widgets: its view's
// controls are handled by PartitionScriptViewAction.
class PartitionScriptAction : public pipeworks::PWBundleAction {
    Q_OBJECT
public:
    // The order of the formats in the view's menu, which a workflow may give as an index.
    static constexpr std::array<partitionscript::OutputFormat, 3> menuFormats{ partitionscript::OutputFormat::Sfdisk,
        partitionscript::OutputFormat::Repart, partitionscript::OutputFormat::Both };

    PartitionScriptAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);

    pipeworks::RunValue runWithInputFromActionError(
        pipeworks::RunValue input, pipeworks::PWBundleAction *fromAction, QString *error) override;

    // The script for one input dictionary, with the parameters as they stand.
    partitionscript::PartitionScript scriptForInput(const QVariantMap &element) const;
    partitionscript::OutputFormat outputFormat() const;

private:
    // What a run reads once: what the parameters ask of every disk, and the generator that remembers
    // the plan and the disks alike.
    struct ScriptRun {
        partitionscript::ScriptOptions fromParameters;
        partitionscript::ScriptGenerator generator;
    };

    ScriptRun startRun() const;
    // The script for a dictionary of the run that holds the plan summary `partitionInfo`.
    partitionscript::PartitionScript scriptForInput(
        const deskbase::Dictionary &element, const QVariant &partitionInfo, ScriptRun &run) const;
};
