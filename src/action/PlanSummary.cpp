#include "action/PlanSummary.h"

#include "platform/deskbase/Format.h"

#include <cmath>

namespace {

using Balance = PlanTotal::Balance;

} // namespace

void PlanSummary::show(const PartitionList &plan, const VKPartitionViewParent &layout, deskframe::Label *totalLabel,
    QWidget *legendContainer)
{
    if (legendContainer) {
        if (!m_legend || m_legend->container() != legendContainer)
            m_legend = std::make_unique<VKFileSystemLegend>(legendContainer);
        m_legend->showFileSystemsOf(plan, layout);
    }
    if (!totalLabel)
        return;

    const PlanTotal total = PlanTotal::of(plan);
    // Every drag step asks, and a drag moves share between two partitions only: the text is made
    // again only when the sums change (or the view is another).
    if (m_shownTotal && m_shownTotal->total == total && m_shownTotal->label == totalLabel)
        return;
    m_shownTotal = ShownTotal{ total, totalLabel };
    totalLabel->setStringValue(totalText(total, layout));
    const bool minimumsMet = !(total.minimumsDisk > layout.maxPartitionSize());
    totalLabel->setTextColor(total.balance() == Balance::Complete && minimumsMet
            ? deskframe::ControlTextColor::Control
            : deskframe::ControlTextColor::Warning);
}

QString PlanSummary::totalText(const PlanTotal &total, const VKPartitionViewParent &layout)
{
    const auto text = [&layout](const char *key, const QStringList &arguments) {
        return deskbase::formatWithArguments(layout.localizedString(QString::fromLatin1(key)), arguments);
    };
    const auto percent
        = [&text](double value) { return text("percentFormat", { deskbase::readableNumberText(value) }); };
    const auto gigabytes
        = [&text](double value) { return text("gigabytesFormat", { deskbase::readableNumberText(value) }); };
    const QString count = total.count == 1
        ? layout.localizedString(QStringLiteral("planOnePartition"))
        : deskbase::formatWithInteger(layout.localizedString(QStringLiteral("planPartitionsFormat")), total.count);

    // What the plan asks for: its shares, its gigabytes, or both.
    const QString allocated = !total.hasGigabytes ? percent(total.percent)
        : total.percent > 0.0 ? text("amountsFormat", { percent(total.percent), gigabytes(total.gigabytes) })
                              : gigabytes(total.gigabytes);
    QString shown;
    switch (total.balance()) {
    case Balance::Complete:
        shown = text("planTotalExact", { count, allocated });
        break;
    case Balance::Over:
        shown = text("planTotalOver", { count, allocated, percent(total.difference()) });
        break;
    case Balance::Under:
        shown = text("planTotalUnder", { count, allocated, percent(total.difference()) });
        break;
    case Balance::WithGigabytes: {
        // Rounded up, so that the disk named does hold the plan; less than a millionth is rounding.
        const QString disk = gigabytes(std::ceil(total.smallestDisk() * 100.0 - 1e-6) / 100.0);
        shown = text("planTotalWithGigabytes", { count, allocated, disk });
        break;
    }
    case Balance::TooLarge: {
        const QString over = total.difference() > 0.0
            ? text("amountsFormat", { percent(total.difference()), gigabytes(total.gigabytes) })
            : gigabytes(total.gigabytes);
        shown = text("planTotalTooLarge", { count, allocated, over });
        break;
    }
    }
    // From this disk on the maximum sizes hold partitions below their shares; what they leave goes to
    // the last partition without one. Rounded up, as the disk named is where it begins.
    if (total.maximumsDisk > 0.0)
        shown = text("planTotalMaximums", { shown, gigabytes(std::ceil(total.maximumsDisk * 100.0 - 1e-6) / 100.0) });
    // Minimums the editor's nominal disk does not meet need a larger one, or none meets them.
    if (std::isinf(total.minimumsDisk))
        shown = text("planTotalMinimumsNever", { shown });
    else if (total.minimumsDisk > layout.maxPartitionSize())
        shown = text("planTotalMinimums", { shown, gigabytes(std::ceil(total.minimumsDisk - 1e-6)) });
    return shown;
}
