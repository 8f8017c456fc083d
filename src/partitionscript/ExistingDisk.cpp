/*
 * Reads the input's description of a disk into an ExistingDisk and works out what a new partition
 * table would destroy there. compareWithDisk sets that description against the resolved
 * partitions: a disk that already holds the same table is marked unchanged, otherwise its entries
 * go into the result and into one warning sentence. Texts from the disk are put on one line for
 * the warning but stay raw in the result, which replacedEntry can cut down later.
 */
#include "partitionscript/ExistingDisk.h"

#include "partitionscript/SizeText.h"
#include "platform/deskbase/Value.h"

#include <algorithm>
#include <cmath>

namespace partitionscript {

namespace {

const QString kPath = QStringLiteral("path");
const QString kSize = QStringLiteral("size");
const QString kStart = QStringLiteral("start");
const QString kFileSystem = QStringLiteral("fileSystem");
const QString kLabel = QStringLiteral("label");
const QString kMountPoints = QStringLiteral("mountPoints");
const QString kPartitionType = QStringLiteral("partitionType");

// A number of bytes from the input, NaN for anything else.
double bytesOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && !deskbase::isText(value) && value.typeId() != QMetaType::Bool ? number : qQNaN();
}

QString textOf(const QVariant &value)
{
    return deskbase::isText(value) ? value.toString() : QString();
}

// A path or label from the disk, on one line: control and invisible characters become escapes.
QString oneLine(const QString &text)
{
    const auto hidden = [](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || category == QChar::Other_Surrogate;
    };
    if (std::none_of(text.cbegin(), text.cend(), hidden))
        return text;
    QString line;
    line.reserve(text.size());
    for (const QChar c : text)
        line += hidden(c) ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0')) : QString(c);
    return line;
}

// "/dev/sdb1 (ext4 "data", 500 GB)", "/dev/sdb2 (swap, 8 GB)", "/dev/sdb3 (1 GB)".
QString described(const QVariantMap &entry, const ScriptWarnings &warnings)
{
    const QString path = oneLine(textOf(entry.value(kPath)));
    const double bytes = bytesOf(entry.value(kSize));
    const QString size = std::isfinite(bytes) ? sizeText(bytes) : warnings.text(QStringLiteral("sizeUnknown"));
    const QString fileSystem = oneLine(textOf(entry.value(kFileSystem)));
    if (fileSystem.isEmpty())
        return warnings.format(QStringLiteral("describedBare"), { path, size });
    const QString label = oneLine(textOf(entry.value(kLabel)));
    if (label.isEmpty())
        return warnings.format(QStringLiteral("describedFileSystem"), { path, fileSystem, size });
    return warnings.format(QStringLiteral("describedLabel"), { path, fileSystem, label, size });
}

// "a, b and c", made in one text.
QString joined(const QList<QString> &parts, const ScriptWarnings &warnings)
{
    if (parts.size() < 2)
        return parts.value(0);
    const QString separator = warnings.text(QStringLiteral("listSeparator"));
    const QString lastSeparator = warnings.text(QStringLiteral("listLastSeparator"));
    // At least two parts are left here, so the number of plain separators cannot fall below zero:
    // three parts take one of them and one last separator.
    qsizetype length = separator.size() * (parts.size() - 2) + lastSeparator.size();
    for (const QString &part : parts)
        length += part.size();
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i + 1 == parts.size() ? lastSeparator : separator;
        text += parts.at(i);
    }
    return text;
}

// The same starts, sizes and (where lsblk gave them) types, one for one; `typesKnown` says whether
// every type could be compared.
bool holdsTheTable(
    const ExistingDisk &disk, const QList<PlanSlot> &planSlots, const QList<ResolvedPartition> &made, bool *typesKnown)
{
    *typesKnown = true;
    // Entries are matched by position, so the loop needs equal counts. A file system on the whole
    // device or a reported table type other than gpt rules a match out; an unreported type does
    // not.
    if (disk.partitions.size() != made.size() || !disk.fileSystem.isEmpty()
        || !(disk.tableType.isEmpty() || disk.tableType == QLatin1String("gpt")))
        return false;
    for (qsizetype i = 0; i < made.size(); ++i) {
        const QVariantMap entry = disk.partitions.at(i).toMap();
        const ResolvedPartition &partition = made.at(i);
        if (bytesOf(entry.value(kStart)) != double(partition.startBytes)
            || bytesOf(entry.value(kSize)) != double(partition.sizeBytes))
            return false;
        // A missing type only lowers the certainty and the loop goes on, so a differing type in a
        // later entry still gives false. The flag means something only when the result is true.
        const QString type = textOf(entry.value(kPartitionType));
        if (type.isEmpty())
            *typesKnown = false;
        else if (type.compare(planSlots.at(partition.slotIndex).type->typeGuid, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QString tableOf(const ExistingDisk &disk, const ScriptWarnings &warnings)
{
    const QString path = oneLine(disk.path);
    if (disk.tableType == QLatin1String("gpt"))
        return warnings.format(QStringLiteral("tableGpt"), { path });
    if (disk.tableType == QLatin1String("dos"))
        return warnings.format(QStringLiteral("tableDos"), { path });
    // A reported gpt or dos table has already won over the file system here, and a disk with
    // partition entries is not worded as a whole device.
    if (!disk.fileSystem.isEmpty() && disk.partitions.isEmpty())
        return warnings.format(QStringLiteral("tableWholeDevice"), { path });
    return warnings.format(QStringLiteral("tableUnknown"), { path });
}

} // namespace

ExistingDisk ExistingDisk::fromDictionary(const QVariantMap &element)
{
    return fromDictionary(deskbase::Dictionary(element));
}

ExistingDisk ExistingDisk::fromDictionary(const deskbase::Dictionary &element)
{
    ExistingDisk disk;
    disk.path = textOf(element.value(QStringLiteral("disk")));
    disk.tableType = textOf(element.value(QStringLiteral("partitionTable")));
    disk.fileSystem = textOf(element.value(kFileSystem));
    disk.label = textOf(element.value(kLabel));
    // Without a usable size this becomes NaN, not the field's default of zero, and described then
    // words the size as unknown.
    disk.sizeBytes = bytesOf(element.value(QStringLiteral("diskSize")));
    const QVariant partitions = element.value(QStringLiteral("partitions"));
    if (!deskbase::isList(partitions))
        return disk;
    // Entries that are no dictionary are passed over; a list of dictionaries alone is kept as it is.
    disk.partitions = partitions.toList();
    if (!std::all_of(disk.partitions.cbegin(), disk.partitions.cend(), deskbase::isDictionary))
        disk.partitions.removeIf([](const QVariant &entry) { return !deskbase::isDictionary(entry); });
    return disk;
}

const std::array<QString, 5> &replacedKeys()
{
    // The keys stand in ascending order: replacedEntry inserts each at the map's end, and
    // keptScript writes them as JSON in this same order.
    static const std::array<QString, 5> keys{ kFileSystem, kLabel, kMountPoints, kPath, kSize };
    return keys;
}

QVariantMap replacedEntry(const QVariantMap &entry)
{
    // In the keys' order, each at the end.
    QVariantMap replaced;
    for (const QString &key : replacedKeys()) {
        const auto found = entry.constFind(key);
        if (found != entry.constEnd())
            replaced.insert(replaced.cend(), key, *found);
    }
    return replaced;
}

Replacement compareWithDisk(const ExistingDisk &disk, const QList<PlanSlot> &planSlots,
    const QList<ResolvedPartition> &made, ScriptWarnings &warnings)
{
    Replacement result;
    if (disk.path.isEmpty())
        return result;
    bool typesKnown = true;
    // An empty `made` must not reach holdsTheTable: a gpt disk without partitions would match it,
    // zero entries against zero, and be called unchanged.
    if (!made.isEmpty() && holdsTheTable(disk, planSlots, made, &typesKnown)) {
        result.unchanged = true;
        warnings.prepend(
            typesKnown ? QStringLiteral("warningUnchanged") : QStringLiteral("warningUnchangedTypesUnknown"),
            { oneLine(disk.path) });
        return result;
    }
    QList<QString> lost;
    lost.reserve(disk.partitions.size());
    // The cast reads the map inside the variant without a copy, so it relies on the entry holding
    // a QVariantMap itself.
    for (const QVariant &entry : disk.partitions)
        lost.append(described(*static_cast<const QVariantMap *>(entry.constData()), warnings));
    result.replaces = disk.partitions;
    // A file system straight on the device has no partition entry to stand for it, so one is made
    // from the disk's own fields under the same keys.
    if (disk.partitions.isEmpty() && !disk.fileSystem.isEmpty()) {
        const QVariantMap whole{ { kPath, disk.path }, { kSize, disk.sizeBytes }, { kFileSystem, disk.fileSystem },
            { kLabel, disk.label } };
        result.replaces.append(whole);
        lost.append(described(whole, warnings));
    }
    // A gpt disk with no partitions and no file system loses only its table and gets
    // warningReplacesEmpty; if no table type was reported either, no warning is added.
    if (!lost.isEmpty())
        warnings.prepend(lost.size() == 1 ? QStringLiteral("warningReplacesOne") : QStringLiteral("warningReplaces"),
            { tableOf(disk, warnings), joined(lost, warnings) });
    else if (!disk.tableType.isEmpty())
        warnings.prepend(QStringLiteral("warningReplacesEmpty"), { tableOf(disk, warnings) });
    return result;
}

} // namespace partitionscript
