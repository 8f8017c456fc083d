#pragma once

#include "layout/VKPartitionViewParent.h"
#include "model/PartitionRecord.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

// The legend of the panes' colours: one line for each file system the plan holds, in the format
// menu's order, with the band's colour (free space: its hatching) beside the file system's name. It
// fills a container widget of the view with labels, and makes them again only when the plan's set of
// file systems, the texts or the palette change. It owns neither the container nor the action.
class VKFileSystemLegend {
public:
    explicit VKFileSystemLegend(QWidget *container);

    void showFileSystemsOf(const PartitionList &plan, const VKPartitionViewParent &texts);
    // The container it fills; none once that is gone (a view loaded again gets a legend of its own).
    QWidget *container() const { return m_container; }
    // The codes shown, in order.
    const std::vector<int32_t> &shownCodes() const { return m_codes; }

private:
    struct Source {
        std::vector<int32_t> codes;
        const VKPartitionViewParent *texts = nullptr;
        qint64 palette = 0;
        bool operator==(const Source &) const = default;
    };

    void rebuild(const VKPartitionViewParent &texts);

    QPointer<QWidget> m_container;
    std::vector<int32_t> m_codes;
    std::optional<Source> m_shown;
};
