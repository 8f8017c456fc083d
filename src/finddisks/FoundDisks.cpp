/*
 * Picks the devices the selection accepts, sorts them by path with numbers in numeric order, and
 * makes a dictionary of each.
 */
#include "finddisks/FoundDisks.h"

#include <algorithm>

namespace finddisks {

namespace {

// ASCII digits only; QChar::isDigit() would also take the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// Walks both paths together, taking a run of digits as one number: "/dev/nvme0n2" comes before
// "/dev/nvme0n10", because 2 has fewer digits than 10.
bool pathComesBefore(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            // Compared as numbers without converting them, so that no run of digits is too long.
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && isDigit(a.at(i)))
                ++i;
            while (j < b.size() && isDigit(b.at(j)))
                ++j;
            QStringView numberA = QStringView(a).sliced(startA, i - startA);
            QStringView numberB = QStringView(b).sliced(startB, j - startB);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare correctly as text. The last digit stays, so "00" becomes "0" and not
            // nothing.
            while (numberA.size() > 1 && numberA.front() == u'0')
                numberA = numberA.sliced(1);
            while (numberB.size() > 1 && numberB.front() == u'0')
                numberB = numberB.sliced(1);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (const int order = numberA.compare(numberB); order != 0)
                return order < 0;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // Where one path ends first with all before it equal, it goes first: "sda" before "sda1".
    if (i < a.size() || j < b.size())
        return j < b.size();
    // Equal as numbers ("loop01", "loop1"): the plain order keeps the sort strict.
    return a < b;
}

QVariantList foundDisks(const QList<BlockDevice> &devices, const DeviceSelection &selection, const TextLookup &texts)
{
    // Pointers into `devices`, so that sorting moves no device trees; they hold only while that
    // list stays unchanged.
    QList<const BlockDevice *> accepted;
    for (const BlockDevice &device : devices)
        if (selection.accepts(device))
            accepted.append(&device);
    std::sort(accepted.begin(), accepted.end(),
        [](const BlockDevice *a, const BlockDevice *b) { return pathComesBefore(a->path, b->path); });
    QVariantList disks;
    disks.reserve(accepted.size());
    for (const BlockDevice *device : std::as_const(accepted))
        disks.append(diskDictionary(*device, texts));
    return disks;
}

} // namespace finddisks
