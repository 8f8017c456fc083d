#pragma once

#include "model/PartitionRecord.h"
#include "sizing/VKPartitionSizeController.h"

#include <QList>
#include <QString>

#include <bit>
#include <cstdint>
#include <memory>

// Plans for the size controller's tests, written as a list of shares and one letter per partition:
// 'n' an ordinary partition, 'L' locked, 'G' sized in gigabytes (10 GB), 'F' free space.
namespace SizingTestPlans {

constexpr double kDriveSize = 100.0;

inline PartitionListRef makePlan(const QList<float> &percents, const QString &kinds)
{
    auto plan = std::make_shared<PartitionList>();
    for (qsizetype i = 0; i < percents.size(); ++i) {
        const QChar kind = i < kinds.size() ? kinds.at(i) : QLatin1Char('n');
        auto record = PartitionRecord::create(percents.at(i), std::nullopt, kind == QLatin1Char('F') ? -1 : 2);
        record->setLocked(kind == QLatin1Char('L'));
        if (kind == QLatin1Char('G'))
            record->setAbsoluteSize(10.0);
        plan->push_back(record);
    }
    return plan;
}

inline std::shared_ptr<VKPartitionSizeController> makeController(
    const PartitionListRef &plan, float viewHeight = 300.0f, float dividerHeight = 10.0f)
{
    return VKPartitionSizeController::create(kDriveSize, nullptr, plan, viewHeight, dividerHeight, 20.0f);
}

template <typename Value> QList<Value> valuesOf(const PartitionList &plan, Value (PartitionRecord::*getter)() const)
{
    QList<Value> result;
    for (const PartitionRecordRef &record : plan)
        result.append(((*record).*getter)());
    return result;
}

inline QList<float> heightsOf(const PartitionList &plan)
{
    return valuesOf(plan, &PartitionRecord::currentViewHeight);
}
inline QList<float> percentsOf(const PartitionList &plan)
{
    return valuesOf(plan, &PartitionRecord::percentOfTotal);
}
inline QList<bool> shrunkOf(const PartitionList &plan)
{
    return valuesOf(plan, &PartitionRecord::partitionViewShrunk);
}
inline QList<double> absoluteSizesOf(const PartitionList &plan)
{
    return valuesOf(plan, &PartitionRecord::absoluteSize);
}

// Bit patterns, so that NaN shares compare equal to themselves and 0.0 differs from -0.0.
inline QList<quint32> bitsOf(const QList<float> &values)
{
    QList<quint32> result;
    for (float value : values)
        result.append(std::bit_cast<quint32>(value));
    return result;
}

// Every field the controller may write, bit for bit.
struct Snapshot {
    QList<quint32> percents;
    QList<quint32> heights;
    QList<bool> shrunk;
    QList<quint64> absoluteSizes;
    QList<quint64> minimumSizes;

    explicit Snapshot(const PartitionList &plan)
        : percents(bitsOf(percentsOf(plan)))
        , heights(bitsOf(heightsOf(plan)))
        , shrunk(shrunkOf(plan))
    {
        for (const PartitionRecordRef &record : plan) {
            absoluteSizes.append(std::bit_cast<quint64>(record->absoluteSize()));
            minimumSizes.append(std::bit_cast<quint64>(record->minimumSize()));
        }
    }
    bool operator==(const Snapshot &) const = default;
};

} // namespace SizingTestPlans
