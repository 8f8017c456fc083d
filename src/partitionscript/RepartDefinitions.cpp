#include "partitionscript/RepartDefinitions.h"

#include "partitionscript/PartitionName.h"

#include <algorithm>
#include <cmath>

namespace partitionscript {

namespace {

struct Pending {
    const PlanSlot *slot;
    long paddingWeight = 0;
    uint64_t paddingBytes = 0;
};

// repart takes weights from 0 to 1000000; a share in hundredths of a percent stays well inside, and
// a share too small to count still gets some of the space.
// A fixed size of at least one aligned unit, as the sfdisk script gives it.
uint64_t fixedBytes(const PlanSlot &slot, const DiskGeometry &disk)
{
    return std::max(disk.roundToAlignment(slot.absoluteBytes), disk.alignment());
}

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
    return QStringLiteral("%1-%2.conf").arg(position, width, 10, QChar(u'0')).arg(stem);
}

QString definitionText(const Pending &pending, const DiskGeometry &disk)
{
    const PlanSlot &slot = *pending.slot;
    QStringList lines{ QStringLiteral("[Partition]"), QStringLiteral("Type=") + slot.type->typeGuid };
    if (slot.repartName)
        lines.append(QStringLiteral("Label=") + PartitionName::repartLabelValue(*slot.repartName));
    lines.append(QStringLiteral("Format=") + slot.type->repartFormat);
    if (slot.isFixed()) {
        const QString bytes = QString::number(fixedBytes(slot, disk));
        lines.append(QStringLiteral("SizeMinBytes=") + bytes);
        lines.append(QStringLiteral("SizeMaxBytes=") + bytes);
    } else {
        lines.append(QStringLiteral("Weight=") + QString::number(weightOfShare(slot.percent)));
        if (slot.minimumBytes > 0.0)
            lines.append(QStringLiteral("SizeMinBytes=") + QString::number(disk.alignUp(slot.minimumBytes)));
    }
    if (pending.paddingWeight > 0)
        lines.append(QStringLiteral("PaddingWeight=") + QString::number(std::min(pending.paddingWeight, 1000000L)));
    if (pending.paddingBytes > 0) {
        lines.append(QStringLiteral("PaddingMinBytes=") + QString::number(pending.paddingBytes));
        lines.append(QStringLiteral("PaddingMaxBytes=") + QString::number(pending.paddingBytes));
    }
    return lines.join(u'\n') + u'\n';
}

} // namespace

QList<RepartDefinition> repartDefinitions(
    const QList<PlanSlot> &planSlots, const DiskGeometry &disk, ScriptWarnings &warnings)
{
    QList<Pending> pending;
    bool gapBeforeFirst = false;
    for (const PlanSlot &slot : planSlots) {
        if (slot.kind == PlanSlot::Kind::Partition) {
            pending.append({ &slot });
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
    if (gapBeforeFirst && !pending.isEmpty())
        warnings.add(QStringLiteral("warningFreeSpaceFirst"));

    // 10, 11, ... as wide as the largest number needs, so that the names sort in plan order.
    const int first = 10;
    const int width = int(QString::number(first + pending.size() - 1).size());
    QList<RepartDefinition> definitions;
    for (qsizetype i = 0; i < pending.size(); ++i)
        definitions.append({ fileNameFor(first + int(i), width, pending.at(i).slot->repartName),
            definitionText(pending.at(i), disk) });
    return definitions;
}

} // namespace partitionscript
