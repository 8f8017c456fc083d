#pragma once

#include "layout/VKFileSystemLegend.h"
#include "layout/VKPartitionViewParent.h"
#include "model/PartitionRecord.h"
#include "model/PlanTotal.h"
#include "platform/deskframe/Controls.h"

#include <QPointer>

#include <memory>
#include <optional>

// The summary of the whole plan beside the split view: what its shares add up to, in a label, and
// which colour stands for which file system, in a legend. A view may have neither.
class PlanSummary {
public:
    // The texts, and the nominal disk the minimum sizes are measured against, come from `layout`.
    void show(const PartitionList &plan, const VKPartitionViewParent &layout, deskframe::Label *totalLabel,
        QWidget *legendContainer);

private:
    // What the plan's total reads: its count, what it allocates, and what is over, missing or needed.
    static QString totalText(const PlanTotal &total, const VKPartitionViewParent &layout);

    std::unique_ptr<VKFileSystemLegend> m_legend;
    // What the total label was last given the text of.
    struct ShownTotal {
        PlanTotal total;
        QPointer<deskframe::Label> label;
    };
    std::optional<ShownTotal> m_shownTotal;
};
