/*
 * Flattens the tree below one disk into the dictionary that is handed on. A walk over the tree
 * goes first and gathers two lists, the partition entries and the reasons why the disk is busy;
 * the map, its inUse flag and the in-use warning are then built from them. Optional values that
 * are unknown leave their key out, so whoever reads the map has to test for presence. Message
 * texts come through the lookup, or are the bare keys when it is empty.
 */
#include "finddisks/DiskDictionary.h"

#include <QStringList>
#include <QVariantList>

namespace finddisks {

namespace {

const QString kPart = QStringLiteral("part");
const QString kSwap = QStringLiteral("[SWAP]");

void insertKnown(QVariantMap &map, const QString &key, const QString &text)
{
    if (!text.isEmpty())
        map.insert(key, text);
}

// Zero counts as known and is inserted; only an empty optional leaves the key out.
void insertKnown(QVariantMap &map, const QString &key, const std::optional<qint64> &number)
{
    if (number)
        map.insert(key, QVariant::fromValue<qlonglong>(*number));
}

QVariantMap partitionEntry(const BlockDevice &partition)
{
    // These three keys are in every entry, with an empty list when nothing is mounted.
    QVariantMap entry{ { QStringLiteral("path"), partition.path },
        { QStringLiteral("size"), QVariant::fromValue<qlonglong>(partition.size) },
        { QStringLiteral("mountPoints"), partition.mountPoints } };
    insertKnown(entry, QStringLiteral("fileSystem"), partition.fileSystem);
    insertKnown(entry, QStringLiteral("label"), partition.label);
    insertKnown(entry, QStringLiteral("partitionName"), partition.partitionName);
    insertKnown(entry, QStringLiteral("start"), partition.start);
    insertKnown(entry, QStringLiteral("partitionType"), partition.partitionType);
    insertKnown(entry, QStringLiteral("partitionUUID"), partition.partitionUUID);
    return entry;
}

// Walks the tree below a disk: partitions (also those inside partitions) go to the list, and what
// makes the disk busy goes to the reasons, in the order lsblk gave them.
class TreeWalk {
public:
    explicit TreeWalk(const TextLookup &texts)
        : m_texts(texts)
    {
    }

    // inTable is true for the disk itself and for partitions reached through partitions alone.
    // With sda > sda2 (part) > crypt > lvm mounted at /, sda2 becomes an entry, the crypt device
    // gives a held reason, and the lvm gives only its mounted one, since the crypt device was
    // visited with false.
    void visit(const BlockDevice &device, bool inTable)
    {
        // Both values go into one arg() call, so a %1 or %2 inside a mount point is not replaced
        // in turn.
        for (const QString &point : device.mountPoints)
            m_reasons.append(point == kSwap ? text(QStringLiteral("reasonSwap")).arg(device.path)
                                            : text(QStringLiteral("reasonMounted")).arg(device.path, point));
        for (const BlockDevice &child : device.children) {
            const bool partition = inTable && child.type == kPart;
            if (partition)
                m_partitions.append(partitionEntry(child));
            else if (inTable)
                m_reasons.append(text(QStringLiteral("reasonHeld")).arg(device.path, child.path));
            visit(child, partition);
        }
    }

    const QVariantList &partitions() const { return m_partitions; }
    const QStringList &reasons() const { return m_reasons; }

private:
    QString text(const QString &key) const { return m_texts ? m_texts(key) : key; }

    // Held by reference, so the lookup must outlive the walk.
    const TextLookup &m_texts;
    QVariantList m_partitions;
    QStringList m_reasons;
};

} // namespace

QVariantMap diskDictionary(const BlockDevice &disk, const TextLookup &texts)
{
    const auto text = [&texts](const QString &key) { return texts ? texts(key) : key; };
    TreeWalk walk(texts);
    // Must run before the map is built, which copies the results.
    walk.visit(disk, true);

    QVariantMap map{ { QStringLiteral("disk"), disk.path },
        { QStringLiteral("diskSize"), QVariant::fromValue<qlonglong>(disk.size) },
        { QStringLiteral("removable"), disk.removable }, { QStringLiteral("readOnly"), disk.readOnly },
        { QStringLiteral("partitions"), walk.partitions() }, { QStringLiteral("inUse"), !walk.reasons().isEmpty() } };
    insertKnown(map, QStringLiteral("model"), disk.model);
    insertKnown(map, QStringLiteral("serial"), disk.serial);
    insertKnown(map, QStringLiteral("fileSystem"), disk.fileSystem);
    insertKnown(map, QStringLiteral("label"), disk.label);
    insertKnown(map, QStringLiteral("logicalSectorSize"), disk.logicalSectorSize);
    insertKnown(map, QStringLiteral("physicalSectorSize"), disk.physicalSectorSize);
    insertKnown(map, QStringLiteral("optimalIOSize"), disk.optimalIOSize);
    insertKnown(map, QStringLiteral("partitionTable"), disk.partitionTable);

    QStringList warnings;
    if (!walk.reasons().isEmpty())
        warnings.append(text(QStringLiteral("warningInUse")).arg(disk.path, walk.reasons().join(QStringLiteral("; "))));
    if (disk.readOnly)
        warnings.append(text(QStringLiteral("warningReadOnly")).arg(disk.path));
    // Inserted even when empty, unlike the optional keys above.
    map.insert(QStringLiteral("warnings"), warnings);
    return map;
}

} // namespace finddisks
