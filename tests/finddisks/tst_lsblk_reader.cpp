/*
 * Checks the way from lsblk's JSON to the disks that are offered: reading it into a tree of
 * BlockDevice, choosing and sorting the whole disks, and turning one disk into a dictionary with
 * its warnings. Recorded and hand-made outputs are loaded by devicesIn(), and deviceAt() then
 * finds one entry anywhere in the tree. described() and asJson() bring results into a form that is
 * compared in one step, so an unexpected extra value fails as well as a missing one. Name patterns
 * and the order of paths are tested directly, without any recording. The folders of the recordings
 * and of the English texts are fixed when the test is built.
 */
#include "finddisks/FoundDisks.h"
#include "finddisks/LsblkReader.h"
#include "finddisks/NamePattern.h"
#include "platform/deskbase/Bundle.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

using namespace finddisks;

Q_DECLARE_METATYPE(finddisks::LsblkReadError::Kind)

// Declared before the helpers and rows: moc does not read raw strings as C++ does, and the quotes
// and braces inside them would hide the class from it.
class TestLsblkReader : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the rows of a test by its name with _data added, so the two have to be renamed
    // together.
    void readsRecordedOutputs_data();
    void readsRecordedOutputs();
    void readsWhatOlderVersionsWrite();
    void brokenOutputIsRefused_data();
    void brokenOutputIsRefused();
    void selection_data();
    void selection();
    void diskDictionaries_data();
    void diskDictionaries();
    void namePattern_data();
    void namePattern();
    void pathOrder_data();
    void pathOrder();
};

namespace {

// A file that cannot be opened gives empty bytes, which the reader refuses as not being JSON, so
// the failure shows up in devicesIn().
QByteArray recorded(const QString &name)
{
    QFile file(QStringLiteral(FIND_DISKS_DATA_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed read only prints a warning and gives an empty list. The calling test then fails because
// it misses its device or its paths.
QList<BlockDevice> devicesIn(const QString &name)
{
    QList<BlockDevice> devices;
    LsblkReadError error;
    if (!LsblkReader::read(recorded(name), &devices, &error))
        qWarning("%s: %s %s", qPrintable(name), qPrintable(error.device), qPrintable(error.detail));
    return devices;
}

// Searches depth first, an entry before what lies below it, and gives null when no path is equal.
// The pointer leads into the given list, so the caller has to keep that list alive and unchanged
// while using it.
const BlockDevice *deviceAt(const QList<BlockDevice> &devices, const QString &path)
{
    for (const BlockDevice &device : devices) {
        if (device.path == path)
            return &device;
        if (const BlockDevice *below = deviceAt(device.children, path))
            return below;
    }
    return nullptr;
}

// Everything read about one entry, on one line, with only the columns that hold something.
QString described(const BlockDevice &device)
{
    // These three are written even when empty or zero, so a device without size reads "zram0 disk
    // 0". The order of all parts is fixed, since the expected lines in the rows are compared as
    // plain text.
    QStringList parts{ device.name, device.type, QString::number(device.size) };
    if (device.readOnly)
        parts << QStringLiteral("ro");
    if (device.removable)
        parts << QStringLiteral("rm");
    const QList<std::pair<const char *, QString>> texts{ { "model", device.model }, { "serial", device.serial },
        { "fs", device.fileSystem }, { "label", device.label }, { "partname", device.partitionName } };
    // Both values go in through one arg() call, so a percent sign in a label is not taken for a
    // placeholder.
    for (const auto &[name, text] : texts)
        if (!text.isEmpty())
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name), text);
    if (!device.mountPoints.isEmpty())
        parts << QStringLiteral("mounts=") + device.mountPoints.join(QLatin1Char('|'));
    const QList<std::pair<const char *, std::optional<qint64>>> numbers{ { "sectors", device.logicalSectorSize },
        { "physical", device.physicalSectorSize }, { "io", device.optimalIOSize }, { "start", device.start } };
    // A number that was given as 0 is written, as in "io=0", while a column that was absent leaves
    // nothing. The lines thus tell the two apart.
    for (const auto &[name, number] : numbers)
        if (number)
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(*number);
    const QList<std::pair<const char *, QString>> tableTexts{ { "table", device.partitionTable },
        { "type", device.partitionType }, { "uuid", device.partitionUUID } };
    for (const auto &[name, text] : tableTexts)
        if (!text.isEmpty())
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name), text);
    // Counts direct children only: a disk with two partitions that hold further volumes still says
    // "children=2".
    if (!device.children.isEmpty())
        parts << QStringLiteral("children=%1").arg(device.children.size());
    return parts.join(QLatin1Char(' '));
}

TextLookup englishTexts()
{
    // The returned function shares ownership of the bundle, so the texts stay loaded for as long
    // as any copy of the function exists.
    std::shared_ptr<const deskbase::Bundle> bundle
        = deskbase::Bundle::open(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/src/finddisks/bundle"), QStringLiteral("en"));
    // Without a bundle each key stands for itself, and the warnings expected in English no longer
    // match.
    return [bundle](const QString &key) { return bundle ? bundle->localizedStringForKey(key, {}, {}) : key; };
}

// Brings a dictionary with its nested lists and maps into the types a parsed JSON text has, so
// both sides can be compared as a whole.
QJsonValue asJson(const QVariant &value)
{
    return QJsonValue::fromVariant(value);
}

// One lsblk entry as JSON text, with the given members replacing or adding to a sound one.
QByteArray outputWith(const QByteArray &members, const QByteArray &children = {})
{
    // The extra members come after these, and the rows that replace a value rely on the later of
    // two equal names winning: with "size": -512 added, the entry holds 512 first and -512 last,
    // and -512 counts.
    QByteArray entry = R"("name": "sda", "path": "/dev/sda", "type": "disk", "size": 512, "ro": false, "rm": false)";
    if (!members.isEmpty())
        entry += ", " + members;
    // The text is put in as it is, brackets included, so that a row can also pass something that
    // is no list.
    if (!children.isEmpty())
        entry += R"(, "children": )" + children;
    return R"({"blockdevices": [{)" + entry + "}]}";
}

} // namespace

// Each row names a recording, a path in it and the line described() has to give for that entry.
void TestLsblkReader::readsRecordedOutputs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a disk without model or serial, mounted whole") << "machine.json"
                                                                   << "/dev/vda"
                                                                   << "vda disk 274877906944 mounts=/";
    // The reader keeps devices of size 0. Leaving them out is left to the selection, which has
    // rows of its own for it.
    QTest::newRow("a zero-sized device") << "machine.json"
                                         << "/dev/zram0"
                                         << "zram0 disk 0";
    QTest::newRow("a partitioned loop device") << "loops-mounted.json"
                                               << "/dev/loop0"
                                               << "loop0 loop 268435456 children=3";
    // Quotes, spaces and letters beyond ASCII come through unchanged. The line has no quoting of
    // its own, so "Boot EFI ü" simply runs on to the next part.
    QTest::newRow("odd label, partition name and mount point")
        << "loops-mounted.json"
        << "/dev/loop0p1"
        << "loop0p1 part 33554432 fs=ext4 label=My \"Boot\" ü partname=Boot EFI ü mounts=/tmp/rec20/mount point";
    // Both mount points are kept, and not in alphabetical order: m2 stands before m1. The space
    // after the check mark only separates the two parts.
    QTest::newRow("mounted twice") << "loops-mounted.json"
                                   << "/dev/loop0p2"
                                   << "loop0p2 part 67108864 fs=ext4 label=data partname=Data; x ✓ "
                                      "mounts=/tmp/rec20/m2|/tmp/rec20/m1";
    // lsblk writes [SWAP] in the place of a mount point, and the reader passes it on as it stands.
    // Telling it from a folder happens later, when the warnings are worded.
    QTest::newRow("active swap") << "loops-mounted.json"
                                 << "/dev/loop0p3"
                                 << "loop0p3 part 165675008 fs=swap partname=rest mounts=[SWAP]";
    QTest::newRow("attached read-only") << "loops-mounted.json"
                                        << "/dev/loop1"
                                        << "loop1 loop 67108864 ro";
    QTest::newRow("a file system on the whole device")
        << "loops-mounted.json"
        << "/dev/loop2"
        << "loop2 loop 8388608 fs=ext4 label=whole mounts=/tmp/rec20/it's \"here\"";
    // The size of 0 for input and output was given, so it is shown. There is no start, as the
    // entry is a whole device and not a partition.
    QTest::newRow("512-byte sectors, with the columns of sectors and tables")
        << "loops-sectors.json"
        << "/dev/loop0"
        << "loop0 loop 8589934592 sectors=512 physical=512 io=0 children=2";
    // The start is 1048576 + 536870912 = 537919488 bytes, which is sector 1050624 of 512 bytes.
    // BlockDevice holds it in bytes, so users of it need no sector size.
    QTest::newRow("a partition's start in bytes")
        << "loops-sectors.json"
        << "/dev/loop0p2"
        << "loop0p2 part 8050966528 sectors=512 physical=512 io=0 start=537919488";
    QTest::newRow("4096-byte sectors") << "loops-sectors.json"
                                       << "/dev/loop1"
                                       << "loop1 loop 8589934592 sectors=4096 physical=4096 io=0 children=2";
    // 1074790400 bytes are 2099200 units of 512. Multiplied by the sector size of 4096 instead,
    // the start would be 8598323200, beyond the end of this device of 8589934592 bytes.
    QTest::newRow("the start counts 512-byte units on 4096-byte sectors too")
        << "loops-sectors.json"
        << "/dev/loop1p2"
        << "loop1p2 part 2147483648 sectors=4096 physical=4096 io=0 start=1074790400";
    // Logical and physical size differ here, so a mix-up of the two columns would show.
    QTest::newRow("a disk of 4096-byte physical sectors")
        << "loops-sectors.json"
        << "/dev/vda"
        << "vda disk 274877906944 mounts=/ sectors=512 physical=4096 io=0";
    QTest::newRow("an unattached loop device") << "loops-mounted-all.json"
                                               << "/dev/loop7"
                                               << "loop7 loop 0";
    // Only the padding around the texts goes. The spaces inside "USB Flash Disk" stay.
    QTest::newRow("model and serial padded with spaces")
        << "hand-made.json"
        << "/dev/sdb"
        << "sdb disk 15728640000 rm model=USB Flash Disk serial=0123ABC children=1";
    // The volume lies below an opened encrypted device, which lies below a partition, so the whole
    // depth of the tree has to be read.
    QTest::newRow("a logical volume two levels below a partition") << "hand-made.json"
                                                                   << "/dev/mapper/vg-swap"
                                                                   << "vg-swap lvm 16369319936 fs=swap mounts=[SWAP]";
    // The JSON escapes have to be undone: the label holds plain quotes and a single backslash,
    // which C++ writes as two.
    QTest::newRow("quotes and a backslash in a label")
        << "hand-made.json"
        << "/dev/sdd5"
        << "sdd5 part 500000000000 fs=ntfs label=Data \"quoted\" \\ back";
}

void TestLsblkReader::readsRecordedOutputs()
{
    QFETCH(QString, file);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // Kept in a variable because the pointer found next leads into it.
    const QList<BlockDevice> devices = devicesIn(file);
    const BlockDevice *device = deviceAt(devices, path);
    QVERIFY2(device, qPrintable(path));
    QCOMPARE(described(*device), expected);
}

void TestLsblkReader::readsWhatOlderVersionsWrite()
{
    // Numbers as texts and flags as 0/1, as lsblk wrote them before 2.33; optional columns absent.
    const QByteArray output = R"({"blockdevices": [{"name": "sda", "path": "/dev/sda", "type": "disk",
        "size": "500107862016", "ro": "0", "rm": 1}]})";
    QList<BlockDevice> devices;
    // The place for the error may be null when the caller does not want to know the reason.
    QVERIFY(LsblkReader::read(output, &devices, nullptr));
    QCOMPARE(devices.size(), 1);
    // The text "0" has to be read as false, so "ro" is missing, and the number 1 as true, so "rm"
    // is there.
    QCOMPARE(described(devices.first()), QStringLiteral("sda disk 500107862016 rm"));

    // Sector sizes as texts; the table's columns as udev gives them where it runs.
    const QByteArray withColumns = outputWith(R"("log-sec": "4096", "phy-sec": 4096, "opt-io": "1048576",
        "pttype": "gpt")",
        R"([{"name": "sda1", "path": "/dev/sda1", "type": "part", "size": 1048576, "ro": 0, "rm": 0, "start": "2048",
        "parttype": "c12a7328-f81f-11d2-ba4b-00a0c93ec93b", "partuuid": "5b1c8a3e-43c1-4c5b-9d0e-2f1b3c4d5e6f",
        "pttype": "gpt"}])");
    // The list still holds the disk of the first read. The new disk of 512 bytes must now come
    // first, so a read replaces what was there.
    QVERIFY(LsblkReader::read(withColumns, &devices, nullptr));
    QCOMPARE(described(devices.first()),
        QStringLiteral("sda disk 512 sectors=4096 physical=4096 io=1048576 table=gpt children=1"));
    // The start was given as the text "2048" and becomes 2048 * 512 = 1048576 bytes. The size,
    // also 1048576, is given in bytes already and stays.
    QCOMPARE(described(devices.first().children.first()),
        QStringLiteral("sda1 part 1048576 start=1048576 table=gpt type=c12a7328-f81f-11d2-ba4b-00a0c93ec93b "
                       "uuid=5b1c8a3e-43c1-4c5b-9d0e-2f1b3c4d5e6f"));
    const QVariantMap disk = diskDictionary(devices.first(), englishTexts());
    QCOMPARE(disk.value("partitionTable").toString(), QStringLiteral("gpt"));
    QCOMPARE(disk.value("optimalIOSize").toLongLong(), 1048576);
    // value(0) gives an empty value when there are no partitions, so the comparisons below fail
    // cleanly and nothing is read past the end.
    const QVariantMap partition = disk.value("partitions").toList().value(0).toMap();
    QCOMPARE(partition.value("partitionType").toString(), QStringLiteral("c12a7328-f81f-11d2-ba4b-00a0c93ec93b"));
    QCOMPARE(partition.value("partitionUUID").toString(), QStringLiteral("5b1c8a3e-43c1-4c5b-9d0e-2f1b3c4d5e6f"));
    QCOMPARE(partition.value("start").toLongLong(), 1048576);
}

// Every row has to be refused as a whole. For a bad entry, "device" holds its name, or its
// position counted from 1 when it has no usable name, and "detail" the member at fault. For text
// that is no JSON these two columns are not compared.
void TestLsblkReader::brokenOutputIsRefused_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<LsblkReadError::Kind>("kind");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("detail");
    using Kind = LsblkReadError::Kind;
    QTest::newRow("nothing") << QByteArray() << Kind::NotJson << ""
                             << "";
    QTest::newRow("a message instead") << QByteArray("lsblk: unknown column: MOUNTPOINTS\n") << Kind::NotJson << ""
                                       << "";
    QTest::newRow("cut off") << recorded("loops-mounted.json").left(700) << Kind::NotJson << ""
                             << "";
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    QTest::newRow("binary bytes") << QByteArray("\xff\xfe\x00\x01", 4) << Kind::NotJson << ""
                                  << "";
    // Sound JSON, so the parser has nothing to refuse. It is the missing "blockdevices" list that
    // counts.
    QTest::newRow("a list") << QByteArray("[]") << Kind::NoDeviceList << ""
                            << "";
    QTest::newRow("no blockdevices") << QByteArray(R"({"devices": []})") << Kind::NoDeviceList << ""
                                     << "";
    QTest::newRow("blockdevices not a list")
        << QByteArray(R"({"blockdevices": {"name": "sda"}})") << Kind::NoDeviceList << ""
        << "";
    // No member can be blamed when the entry itself is a number, so the detail stays empty.
    QTest::newRow("an entry that is no object") << QByteArray(R"({"blockdevices": [3]})") << Kind::BadEntry << "#1"
                                                << "";
    QTest::newRow("no name") << QByteArray(R"({"blockdevices": [{"path": "/dev/sda"}]})") << Kind::BadEntry << "#1"
                             << "name";
    // The empty name replaces the sound one and cannot serve to point at the entry, so the
    // position does.
    QTest::newRow("an empty name") << outputWith(R"("name": "")") << Kind::BadEntry << "#1"
                                   << "name";
    // The size and both flags are missing too, but the path is reported, so it is checked before
    // them.
    QTest::newRow("no path") << QByteArray(R"({"blockdevices": [{"name": "sda", "type": "disk"}]})") << Kind::BadEntry
                             << "sda"
                             << "path";
    // A rounded size with a unit cannot be turned back into exact bytes, so it is refused and not
    // estimated.
    QTest::newRow("size as lsblk writes it without --bytes")
        << outputWith(R"("size": "465.8G")") << Kind::BadEntry << "sda"
        << "size";
    QTest::newRow("a negative size") << outputWith(R"("size": -512)") << Kind::BadEntry << "sda"
                                     << "size";
    QTest::newRow("a fraction of a byte") << outputWith(R"("size": 512.5)") << Kind::BadEntry << "sda"
                                          << "size";
    // A whole number, but far above 9223372036854775807, the largest a signed 64-bit integer
    // holds.
    QTest::newRow("a size beyond 64 bits") << outputWith(R"("size": 1e30)") << Kind::BadEntry << "sda"
                                           << "size";
    QTest::newRow("a size text beyond 64 bits")
        << outputWith(R"("size": "99999999999999999999")") << Kind::BadEntry << "sda"
        << "size";
    // Numbers may come as texts, but not with a sign, even though +512 would be a valid size.
    QTest::newRow("a signed size text") << outputWith(R"("size": "+512")") << Kind::BadEntry << "sda"
                                        << "size";
    QTest::newRow("a flag as a word") << outputWith(R"("ro": "yes")") << Kind::BadEntry << "sda"
                                      << "ro";
    // The flag is required. Taking a missing "rm" for false would pass off a removable device as a
    // fixed one.
    QTest::newRow("a flag missing") << QByteArray(
        R"({"blockdevices": [{"name": "sda", "path": "/dev/sda", "type": "disk", "size": 1, "ro": false}]})")
                                    << Kind::BadEntry << "sda"
                                    << "rm";
    // The model may be absent, but when it is there it has to be a text. A number is not
    // converted.
    QTest::newRow("a model that is a number") << outputWith(R"("model": 860)") << Kind::BadEntry << "sda"
                                              << "model";
    QTest::newRow("mount points as one text") << outputWith(R"("mountpoints": "/")") << Kind::BadEntry << "sda"
                                              << "mountpoints";
    QTest::newRow("an empty mount point") << outputWith(R"("mountpoints": [""])") << Kind::BadEntry << "sda"
                                          << "mountpoints";
    QTest::newRow("a sector size as a word") << outputWith(R"("log-sec": "big")") << Kind::BadEntry << "sda"
                                             << "log-sec";
    QTest::newRow("a fraction of an I/O size") << outputWith(R"("opt-io": 0.5)") << Kind::BadEntry << "sda"
                                               << "opt-io";
    QTest::newRow("a negative start") << outputWith(R"("start": -1)") << Kind::BadEntry << "sda"
                                      << "start";
    // 36028797018963968 is 2^55, which fits into 64 bits by itself, but times 512 it is 2^64. Cut
    // to 64 bits that would be 0 and look like a valid start, so the check has to come before the
    // multiplication or take the overflow into account.
    QTest::newRow("a start beyond 64 bits in bytes")
        << outputWith(R"("start": 36028797018963968)") << Kind::BadEntry << "sda"
        << "start";
    QTest::newRow("a table type that is a number") << outputWith(R"("pttype": 238)") << Kind::BadEntry << "sda"
                                                   << "pttype";
    QTest::newRow("children that are no list") << outputWith({}, R"({"name": "sda1"})") << Kind::BadEntry << "sda"
                                               << "children";
    // An error below a disk refuses the whole output, and the partition is named, not the disk it
    // lies on.
    QTest::newRow("a partition without size")
        << outputWith({}, R"([{"name": "sda1", "path": "/dev/sda1", "type": "part", "ro": false, "rm": false}])")
        << Kind::BadEntry << "sda1"
        << "size";
    // The positions lead from the outermost entry down, even though the disk above has a name: the
    // first child of the first entry. The second child is just as bad, but the first error is the
    // one reported.
    QTest::newRow("a nameless partition") << outputWith({}, R"([{"size": 1}, {}])") << Kind::BadEntry << "#1/#1"
                                          << "name";
}

void TestLsblkReader::brokenOutputIsRefused()
{
    QFETCH(QByteArray, output);
    QFETCH(LsblkReadError::Kind, kind);
    QFETCH(QString, device);
    QFETCH(QString, detail);
    // One entry is put in beforehand, so that a list cleared or added to by a failed read would be
    // noticed.
    QList<BlockDevice> devices{ BlockDevice{} };
    LsblkReadError error;
    QVERIFY(!LsblkReader::read(output, &devices, &error));
    QCOMPARE(error.kind, kind);
    QCOMPARE(devices.size(), 1); // left as it was
    // Only some explanation is asked for here. Its wording is not fixed by the test.
    if (kind == LsblkReadError::Kind::NotJson) {
        QVERIFY(!error.detail.isEmpty());
    } else {
        QCOMPARE(error.device, device);
        QCOMPARE(error.detail, detail);
    }
}

// The three flags allow whole disks, loop devices and removable devices, and an empty pattern
// allows any name. The expected lists also fix the order.
void TestLsblkReader::selection_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("disks");
    QTest::addColumn<bool>("loops");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");
    // Everything the hand-made recording may offer, in the order of pathComesBefore(): loop2
    // stands before loop10, which plain text order would turn round.
    const QStringList handMade{ "/dev/loop2", "/dev/loop10", "/dev/nvme0n1", "/dev/sda", "/dev/sdb", "/dev/sdc",
        "/dev/sdd", "/dev/vda" };
    // All kinds are allowed here, so only its size of 0 keeps /dev/zram0 out.
    QTest::newRow("zero-sized devices never")
        << "machine.json" << true << true << true << "" << QStringList{ "/dev/vda" };
    QTest::newRow("unattached loop devices never")
        << "loops-mounted-all.json" << true << true << true << ""
        << QStringList{ "/dev/loop0", "/dev/loop1", "/dev/loop2", "/dev/vda" };
    QTest::newRow("loop devices only") << "loops-mounted.json" << false << true << true << ""
                                       << QStringList{ "/dev/loop0", "/dev/loop1", "/dev/loop2" };
    QTest::newRow("whole disks only") << "loops-mounted.json" << true << false << true << ""
                                      << QStringList{ "/dev/vda" };
    QTest::newRow("neither") << "loops-mounted.json" << false << false << true << "" << QStringList{};
    QTest::newRow("sorted by path, numbers as numbers; no optical drive, no empty reader")
        << "hand-made.json" << true << true << true << "" << handMade;
    // Only /dev/sdb is gone compared with the full list, the one removable device in it.
    QTest::newRow("without removable devices")
        << "hand-made.json" << true << true << false << ""
        << QStringList{ "/dev/loop2", "/dev/loop10", "/dev/nvme0n1", "/dev/sda", "/dev/sdc", "/dev/sdd", "/dev/vda" };
    QTest::newRow("a pattern on the name") << "hand-made.json" << true << true << true << "sd?"
                                           << QStringList{ "/dev/sda", "/dev/sdb", "/dev/sdc", "/dev/sdd" };
    // Blanks and tabs part the patterns, and those at the ends do not count. The first pattern
    // fits a path, the second the name loop10 but not loop2. The result is sorted by path and does
    // not follow the order of the patterns.
    QTest::newRow("patterns on the path and the name")
        << "hand-made.json" << true << true << true << "  /dev/nvme*\tloop1*  "
        << QStringList{ "/dev/loop10", "/dev/nvme0n1" };
    QTest::newRow("a star lists all") << "hand-made.json" << true << true << true << "*" << handMade;
    // Patterns are held against whole disks only. Naming a partition does not bring in the disk it
    // lies on.
    QTest::newRow("a partition's name lists nothing")
        << "hand-made.json" << true << true << true << "sda1" << QStringList{};
    QTest::newRow("a volume's name lists nothing")
        << "hand-made.json" << true << true << true << "vg-root" << QStringList{};
    // Three patterns of plain characters: the first wants a dot, the second square brackets, the
    // third round ones and a bar. As regular expressions they would have found several disks.
    QTest::newRow("no regular expression")
        << "hand-made.json" << true << true << true << ".* sd[a-d] (sda|sdb)" << QStringList{};
    // Of the devices in this recording only the loop devices have an "o" in their name or path,
    // and loop devices are switched off, so nothing passes both conditions.
    QTest::newRow("the pattern and the kinds together")
        << "hand-made.json" << true << false << false << "*o*" << QStringList{};
}

void TestLsblkReader::selection()
{
    QFETCH(QString, file);
    QFETCH(bool, disks);
    QFETCH(bool, loops);
    QFETCH(bool, removable);
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    DeviceSelection selection;
    selection.disks = disks;
    selection.loopDevices = loops;
    selection.removable = removable;
    selection.pattern = NamePattern(pattern);
    QStringList paths;
    // Only the paths are collected. Comparing the lists checks their number and order too, so a
    // disk listed twice fails.
    for (const QVariant &disk : foundDisks(devicesIn(file), selection, englishTexts()))
        paths << disk.toMap().value("disk").toString();
    QCOMPARE(paths, expected);
}

// The expected dictionaries are written as JSON. A value that is not known has no key at all, so a
// key with an empty text would fail, while "mountPoints" and "partitions" are there even when
// empty.
void TestLsblkReader::diskDictionaries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("expected");
    // The warning names each use once: /dev/loop0p2 appears twice, for its two mount points, and
    // swap is worded in its own way.
    QTest::newRow("partitions with odd names, mounted and swap") << "loops-mounted.json"
                                                                 << "/dev/loop0" << QByteArray(R"({
        "disk": "/dev/loop0", "diskSize": 268435456, "removable": false, "readOnly": false,
        "partitions": [
          {"path": "/dev/loop0p1", "size": 33554432, "fileSystem": "ext4", "label": "My \"Boot\" ü",
           "partitionName": "Boot EFI ü", "mountPoints": ["/tmp/rec20/mount point"]},
          {"path": "/dev/loop0p2", "size": 67108864, "fileSystem": "ext4", "label": "data",
           "partitionName": "Data; x ✓", "mountPoints": ["/tmp/rec20/m2", "/tmp/rec20/m1"]},
          {"path": "/dev/loop0p3", "size": 165675008, "fileSystem": "swap", "partitionName": "rest",
           "mountPoints": ["[SWAP]"]}],
        "inUse": true,
        "warnings": ["/dev/loop0 is in use: /dev/loop0p1 is mounted at /tmp/rec20/mount point; /dev/loop0p2 is mounted at /tmp/rec20/m2; /dev/loop0p2 is mounted at /tmp/rec20/m1; /dev/loop0p3 is active swap."]})");
    // Being read-only gives a warning without making the disk count as in use.
    QTest::newRow("read-only") << "loops-mounted.json"
                               << "/dev/loop1" << QByteArray(R"({
        "disk": "/dev/loop1", "diskSize": 67108864, "removable": false, "readOnly": true, "partitions": [],
        "inUse": false,
        "warnings": ["/dev/loop1 is read-only: nothing can be written to it, so no script is written for it."]})");
    // With no partition table between, the file system and its label belong to the disk itself,
    // and the disk is named as the thing that is mounted.
    QTest::newRow("a file system on the whole device, mounted") << "loops-mounted.json"
                                                                << "/dev/loop2" << QByteArray(R"({
        "disk": "/dev/loop2", "diskSize": 8388608, "removable": false, "readOnly": false,
        "fileSystem": "ext4", "label": "whole", "partitions": [], "inUse": true,
        "warnings": ["/dev/loop2 is in use: /dev/loop2 is mounted at /tmp/rec20/it's \"here\"."]})");
    // These keys appear because this recording has the columns for them. An optimal size of 0 is
    // passed on as 0, not left out.
    QTest::newRow("4096-byte sectors and the partitions' starts") << "loops-sectors.json"
                                                                  << "/dev/loop1" << QByteArray(R"({
        "disk": "/dev/loop1", "diskSize": 8589934592, "removable": false, "readOnly": false,
        "logicalSectorSize": 4096, "physicalSectorSize": 4096, "optimalIOSize": 0,
        "partitions": [
          {"path": "/dev/loop1p1", "size": 1073741824, "start": 1048576, "mountPoints": []},
          {"path": "/dev/loop1p2", "size": 2147483648, "start": 1074790400, "mountPoints": []}],
        "inUse": false, "warnings": []})");
    // The partitions stop at /dev/sda2, while the warning follows the tree to its end: what holds
    // the partition, then the volumes inside it. A mount point three levels down is enough to put
    // the disk in use.
    QTest::newRow("an encrypted partition holding logical volumes") << "hand-made.json"
                                                                    << "/dev/sda" << QByteArray(R"({
        "disk": "/dev/sda", "diskSize": 500107862016, "model": "ACME SSD 500GB", "serial": "S3Z9NB0K123456A",
        "removable": false, "readOnly": false,
        "partitions": [
          {"path": "/dev/sda1", "size": 536870912, "fileSystem": "vfat", "label": "EFI",
           "partitionName": "EFI System Partition", "mountPoints": ["/boot/efi"]},
          {"path": "/dev/sda2", "size": 499569876992, "fileSystem": "crypto_LUKS", "mountPoints": []}],
        "inUse": true,
        "warnings": ["/dev/sda is in use: /dev/sda1 is mounted at /boot/efi; /dev/sda2 is held by /dev/mapper/luks-0c1d; /dev/mapper/vg-root is mounted at /; /dev/mapper/vg-swap is active swap."]})");
    // /dev/md0p1 is a partition too, but of the array, so it is missing from the disk's list. Its
    // mount point still counts as a use of the disk.
    QTest::newRow("a RAID array's partitions are not the disk's") << "hand-made.json"
                                                                  << "/dev/sdc" << QByteArray(R"({
        "disk": "/dev/sdc", "diskSize": 2000398934016, "model": "ACME HDD 2TB", "removable": false,
        "readOnly": false,
        "partitions": [{"path": "/dev/sdc1", "size": 2000397795328, "fileSystem": "linux_raid_member",
                        "label": "server:0", "mountPoints": []}],
        "inUse": true,
        "warnings": ["/dev/sdc is in use: /dev/sdc1 is held by /dev/md0; /dev/md0p1 is mounted at /srv."]})");
    // /dev/sdd5 and /dev/sdd6 lie below /dev/sdd2 in the tree and are listed flat after it. Unlike
    // a volume or an array, a partition inside another does not hold it, so the disk is not in
    // use.
    QTest::newRow("partitions inside a partition follow it") << "hand-made.json"
                                                             << "/dev/sdd" << QByteArray(R"({
        "disk": "/dev/sdd", "diskSize": 1000204886016, "model": "ACME HDD 1TB", "serial": "WD-0001",
        "removable": false, "readOnly": false,
        "partitions": [
          {"path": "/dev/sdd1", "size": 1048576, "mountPoints": []},
          {"path": "/dev/sdd2", "size": 1000203837440, "partitionName": "holds a nested table", "mountPoints": []},
          {"path": "/dev/sdd5", "size": 500000000000, "fileSystem": "ntfs", "label": "Data \"quoted\" \\ back",
           "mountPoints": []},
          {"path": "/dev/sdd6", "size": 500000000000, "fileSystem": "ext4", "label": "Über ✓", "mountPoints": []}],
        "inUse": false, "warnings": []})");
    // Being removable is only reported by its flag and gives no warning.
    QTest::newRow("a removable stick") << "hand-made.json"
                                       << "/dev/sdb" << QByteArray(R"({
        "disk": "/dev/sdb", "diskSize": 15728640000, "model": "USB Flash Disk", "serial": "0123ABC",
        "removable": true, "readOnly": false,
        "partitions": [{"path": "/dev/sdb1", "size": 15727591424, "fileSystem": "vfat", "label": "STICK",
                        "mountPoints": []}],
        "inUse": false, "warnings": []})");
}

void TestLsblkReader::diskDictionaries()
{
    QFETCH(QString, file);
    QFETCH(QString, path);
    QFETCH(QByteArray, expected);
    QJsonParseError parseError;
    const QJsonDocument expectedDocument = QJsonDocument::fromJson(expected, &parseError);
    // Checks the row itself first. A slip in the expected text would otherwise give an empty
    // object and look like a fault of the dictionary.
    QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(parseError.errorString()));
    const QList<BlockDevice> devices = devicesIn(file);
    const BlockDevice *device = deviceAt(devices, path);
    QVERIFY(device);
    const QVariantMap dictionary = diskDictionary(*device, englishTexts());
    const QJsonValue actual = asJson(dictionary);
    // The order of keys does not matter in this comparison, but that of partitions, mount points
    // and warnings does. On failure the actual dictionary is printed.
    QVERIFY2(actual == QJsonValue(expectedDocument.object()),
        QJsonDocument(actual.toObject()).toJson(QJsonDocument::Compact).constData());
    // Sizes are whole numbers of bytes, not floating point.
    QCOMPARE(dictionary.value("diskSize").typeId(), QMetaType::LongLong);
}

// A pattern text holds any number of patterns parted by white space, and a name matches when one
// of them fits it from its first to its last character.
void TestLsblkReader::namePattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    // Without any pattern nothing is filtered out, which is what an empty input field has to mean.
    QTest::newRow("empty matches all") << ""
                                       << "sda" << true;
    QTest::newRow("only white space matches all") << " \t "
                                                  << "sda" << true;
    QTest::newRow("star at the end") << "sd*"
                                     << "sda" << true;
    QTest::newRow("star matches nothing too") << "sda*"
                                              << "sda" << true;
    QTest::newRow("whole name only") << "sd"
                                     << "sda" << false;
    // "sd?" covers three characters and "sda1" has four, so the last one is left over.
    QTest::newRow("question mark is one character") << "sd?"
                                                    << "sda1" << false;
    QTest::newRow("question mark") << "sd?1"
                                   << "sda1" << true;
    QTest::newRow("star at the start") << "*n1"
                                       << "nvme0n1" << true;
    QTest::newRow("stars in a row") << "s**a"
                                    << "sa" << true;
    // Stopping at the first 1, in "nvme0n1", leaves "p1" over. The star has to take more, up to
    // the last 1.
    QTest::newRow("star in the middle backtracks") << "n*1"
                                                   << "nvme0n1p1" << true;
    QTest::newRow("one of several") << "loop*  nvme*"
                                    << "nvme0n1" << true;
    QTest::newRow("none of several") << "loop* sd*"
                                     << "nvme0n1" << false;
    QTest::newRow("brackets are plain characters") << "[ab]"
                                                   << "a" << false;
    QTest::newRow("brackets match themselves") << "[ab]"
                                               << "[ab]" << true;
    QTest::newRow("a dot is a dot") << ".*"
                                    << "sda" << false;
    // The pattern is a backslash and a star, and the name a backslash and an x. If the backslash
    // took away the star's meaning, this would not match.
    QTest::newRow("a backslash is a backslash") << "\\*"
                                                << "\\x" << true;
    QTest::newRow("not a character more") << "sda?"
                                          << "sda" << false;
    QTest::newRow("beyond ASCII") << "ü*"
                                  << "über" << true;
    // A hundred stars can share out 255 characters in a vast number of ways, and none of them ends
    // in "b". Trying them all would never finish, so this row also guards the running time.
    QTest::newRow("many stars that cannot match") << QString("a*").repeated(100) + "b" << QString(255, u'a') << false;
    // Needs at least 100 times "a", ending with the last character. The name has 255, and the
    // stars take up the rest.
    QTest::newRow("many stars that match") << QString("*a").repeated(100) << QString(255, u'a') << true;
    // Each question mark needs a character of its own, so 300 of them cannot fit 255, and the
    // search must not run past the end of the name.
    QTest::newRow("longer than the name") << QString(300, u'?') << QString(255, u'a') << false;
}

void TestLsblkReader::namePattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(NamePattern(pattern).matches(name), matches);
}

// Runs of digits are compared by their value and the rest as text. Several pairs stand here in
// both directions, since each row checks only one.
void TestLsblkReader::pathOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("before");
    QTest::newRow("2 before 10") << "/dev/loop2"
                                 << "/dev/loop10" << true;
    QTest::newRow("10 after 2") << "/dev/loop10"
                                << "/dev/loop2" << false;
    QTest::newRow("letters") << "/dev/sda"
                             << "/dev/sdb" << true;
    QTest::newRow("a prefix first") << "/dev/sda"
                                    << "/dev/sdaa" << true;
    // The first numbers, 0 and 1, decide. The later 10 and 1 would say the opposite but are not
    // reached.
    QTest::newRow("numbers inside") << "/dev/nvme0n10"
                                    << "/dev/nvme1n1" << true;
    QTest::newRow("digits before letters") << "/dev/loop9"
                                           << "/dev/loopa" << true;
    // 01 and 1 have the same value, so plain text order decides, where "0" comes before "1".
    // Without this step two different paths would count as equal and their order would be left
    // open.
    QTest::newRow("leading zeros tie, then plain order") << "/dev/loop01"
                                                         << "/dev/loop1" << true;
    QTest::newRow("and the other way") << "/dev/loop1"
                                       << "/dev/loop01" << false;
    // Neither number fits into 64 bits, so they cannot be converted for the comparison. Plain text
    // order would be wrong as well, as it puts the leading 1 before the 9.
    QTest::newRow("numbers beyond 64 bits") << "/dev/x99999999999999999999999"
                                            << "/dev/x100000000000000000000000" << true;
    // Sorting needs a strict order, in which nothing comes before itself.
    QTest::newRow("never before itself") << "/dev/sda"
                                         << "/dev/sda" << false;
}

void TestLsblkReader::pathOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, before);
    QCOMPARE(pathComesBefore(a, b), before);
}

// Runs without a display. The moc output is included below because the class with Q_OBJECT is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLsblkReader)
#include "tst_lsblk_reader.moc"
