/*
 * Checks a plan in one pass and returns a message for the first rule it breaks, or a null string
 * when none is broken. The record list and the selection are settled first, because the checks on
 * each record compare against that selection; the split view's size comes last. Messages about a
 * record carry its index, counted from 0.
 */
#include "PlanInvariants.h"

#include <QVariantList>

#include <cmath>

namespace planinvariants {

namespace {

constexpr double kMinimumPaneHeight = 20.0;
// The split view fits pane frames to its height in single precision, the last pane taking the
// remainder, which can come out a few millionths short of 20; on screen that is still 20 pixels.
constexpr double kRoundingTolerance = 1e-3;
constexpr int kFreeSpace = -1;

// A missing value fails because an invalid variant does not convert. Text is refused even when it
// would parse, so "12" is not taken for 12.
bool isFiniteNumber(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && value.typeId() != QMetaType::QString && std::isfinite(number);
}

} // namespace

QString violation(const QVariantMap &plan, bool finiteRecords)
{
    const QVariantList partitions = plan.value(QStringLiteral("partitions")).toList();
    if (partitions.isEmpty())
        return QStringLiteral("the plan holds no record");
    const QVariant selected = plan.value(QStringLiteral("selected"));
    if (!isFiniteNumber(selected) || selected.toInt() < 0 || selected.toInt() >= partitions.size())
        return QStringLiteral("the selection is not a record of the plan");
    for (qsizetype k = 0; k < partitions.size(); ++k) {
        const QVariantMap record = partitions.at(k).toMap();
        const QString where = QStringLiteral("record %1: ").arg(k);
        // Comparing every record's flag proves that exactly one is set: with selection 2, record 2
        // must say true and records 0, 1 and 3 false.
        if (record.value(QStringLiteral("selected")).toBool() != (k == selected.toInt()))
            return where + QStringLiteral("its selected flag disagrees with the selection");
        const QVariant paneHeight = record.value(QStringLiteral("paneHeight"));
        if (!paneHeight.isValid() || paneHeight.isNull())
            return where + QStringLiteral("it has no pane");
        if (!isFiniteNumber(paneHeight) || !isFiniteNumber(record.value(QStringLiteral("viewHeight"))))
            return where + QStringLiteral("a height is not a finite number");
        // The limit is 19.999, so a pane of 19.9995 passes and one of 19.99 does not. A record
        // without a file system reads as 0, not -1, and so must keep the minimum.
        if (record.value(QStringLiteral("fileSystem")).toInt() != kFreeSpace
            && paneHeight.toDouble() < kMinimumPaneHeight - kRoundingTolerance)
            return where + QStringLiteral("its pane is %1 points high").arg(paneHeight.toDouble(), 0, 'g', 9);
        if (finiteRecords)
            for (const char *key : { "percent", "absoluteSize", "minimumSize" })
                if (!isFiniteNumber(record.value(QLatin1String(key))))
                    return where + QStringLiteral("its %1 is not a finite number").arg(QLatin1String(key));
    }
    const QVariantMap splitView = plan.value(QStringLiteral("splitView")).toMap();
    if (!isFiniteNumber(splitView.value(QStringLiteral("width")))
        || !isFiniteNumber(splitView.value(QStringLiteral("height"))))
        return QStringLiteral("the split view's size is not finite");
    return QString();
}

} // namespace planinvariants
