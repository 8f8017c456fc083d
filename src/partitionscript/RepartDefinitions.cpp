#include "partitionscript/RepartDefinitions.h"

#include "partitionscript/PartitionName.h"

#include <algorithm>
#include <cmath>

namespace partitionscript {

namespace {

struct Pending {
    const PlanSlot *slot;
    uint64_t sizeBytes = 0; // 0: sized by the weight of its share
    long paddingWeight = 0;
    uint64_t paddingBytes = 0;
};

// A fixed size of at least one aligned unit, as the table gives it.
uint64_t fixedBytes(const PlanSlot &slot, const DiskGeometry &disk)
{
    return std::max(disk.roundToAlignment(slot.absoluteBytes), disk.alignment());
}

// repart takes weights from 0 to 1000000; a share in hundredths of a percent stays well inside, and
// a share too small to count still gets some of the space.
long weightOfShare(float percent)
{
    return std::clamp(std::lround(double(percent) * 100.0), 1L, 1000000L);
}

// The file name orders the definitions; only the characters of the name that are safe in a file
// name are kept.
QString fileNameFor(int position, int width, const std::optional<QString> &name)
{
    QString stem;
    for (const QChar c : name.value_or(QString())) {
        const bool safe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_';
        stem += safe ? c : QChar(u'_');
    }
    if (stem.isEmpty())
        stem = QStringLiteral("partition");
    return QString::number(position).rightJustified(width, u'0') + u'-' + stem + QLatin1String(".conf");
}

QString definitionText(const Pending &pending, const DiskGeometry &disk)
{
    const PlanSlot &slot = *pending.slot;
    // One line a setting, appended piece by piece: a run writes this for every disk size.
    QString text;
    const auto line = [&text](QLatin1String key, const QString &value) { text += key + value + u'\n'; };
    text += QLatin1String("[Partition]\n");
    line(QLatin1String("Type="), slot.type->typeGuid);
    if (slot.repartName)
        line(QLatin1String("Label="), PartitionName::repartLabelValue(*slot.repartName));
    line(QLatin1String("Format="), slot.type->repartFormat);
    if (pending.sizeBytes > 0) {
        const QString bytes = QString::number(pending.sizeBytes);
        line(QLatin1String("SizeMinBytes="), bytes);
        line(QLatin1String("SizeMaxBytes="), bytes);
    } else {
        line(QLatin1String("Weight="), QString::number(weightOfShare(slot.percent)));
        if (slot.minimumBytes > 0.0)
            line(QLatin1String("SizeMinBytes="), QString::number(disk.alignUp(slot.minimumBytes)));
        // Rounded down, so that repart never makes it larger than its maximum; at least one unit.
        if (slot.maximumBytes > 0.0)
            line(QLatin1String("SizeMaxBytes="),
                QString::number(std::max(disk.alignDown(slot.maximumBytes), disk.alignment())));
    }
    if (pending.paddingWeight > 0)
        line(QLatin1String("PaddingWeight="), QString::number(std::min(pending.paddingWeight, 1000000L)));
    if (pending.paddingBytes > 0) {
        line(QLatin1String("PaddingMinBytes="), QString::number(pending.paddingBytes));
        line(QLatin1String("PaddingMaxBytes="), QString::number(pending.paddingBytes));
    }
    return text;
}

QList<RepartDefinition> definitionsOf(const QList<Pending> &pending, const DiskGeometry &disk)
{
    // 10, 11, ... as wide as the largest number needs, so that the names sort in plan order.
    const int first = 10;
    const int width = int(QString::number(first + pending.size() - 1).size());
    QList<RepartDefinition> definitions;
    definitions.reserve(pending.size());
    for (qsizetype i = 0; i < pending.size(); ++i)
        definitions.append({ fileNameFor(first + int(i), width, pending.at(i).slot->repartName),
            definitionText(pending.at(i), disk) });
    return definitions;
}

} // namespace

QList<RepartDefinition> repartDefinitions(const QList<PlanSlot> &planSlots, const QList<ResolvedPartition> &table,
    const DiskGeometry &disk, ScriptWarnings &warnings)
{
    QList<Pending> pending;
    uint64_t previousEnd = 0;
    for (const ResolvedPartition &partition : madePartitions(table)) {
        if (pending.isEmpty() && partition.startBytes > disk.firstStart())
            warnings.add(QStringLiteral("warningFreeSpaceFirst"));
        // Rounding leaves no space between partitions; only the plan's free space does.
        if (!pending.isEmpty())
            pending.last().paddingBytes = partition.startBytes - previousEnd;
        pending.append({ &planSlots.at(partition.slotIndex), partition.sizeBytes });
        previousEnd = partition.endBytes();
    }
    return definitionsOf(pending, disk);
}

QList<RepartDefinition> repartDefinitionsByWeights(
    const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings)
{
    QList<Pending> pending;
    bool gapBeforeFirst = false;
    for (const PlanSlot &slot : planSlots) {
        if (slot.kind == PlanSlot::Kind::Partition) {
            pending.append({ &slot, slot.isFixed() ? fixedBytes(slot, disk) : 0 });
            continue;
        }
        // repart pads after a partition, never before the first one.
        if (pending.isEmpty()) {
            gapBeforeFirst = true;
            continue;
        }
        if (slot.isFixed())
            pending.last().paddingBytes += fixedBytes(slot, disk);
        else
            pending.last().paddingWeight += weightOfShare(slot.percent);
    }
    if (pending.isEmpty())
        return {};
    warnings.add(QStringLiteral("warningRepartWeights"));
    if (gapBeforeFirst)
        warnings.add(QStringLiteral("warningFreeSpaceFirst"));
    return definitionsOf(pending, disk);
}

} // namespace partitionscript
