// lsblk's output as Find Disks reads it: any bytes are read or refused without a crash, and what is
// read becomes device dictionaries with whole positive sizes, ordered by path, as JSON that reads
// back. The first byte chooses the kinds of device listed; after a NUL comes a name pattern.
#include "finddisks/FoundDisks.h"
#include "finddisks/LsblkReader.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QJsonDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray output = split < 0 ? bytes : bytes.left(split);

    QList<finddisks::BlockDevice> devices;
    finddisks::LsblkReadError error;
    if (!finddisks::LsblkReader::read(output, &devices, &error))
        return 0;
    finddisks::DeviceSelection selection;
    selection.disks = (data[0] & 1) != 0;
    selection.loopDevices = (data[0] & 2) != 0;
    selection.removable = (data[0] & 4) != 0;
    if (split >= 0)
        selection.pattern = finddisks::NamePattern(QString::fromUtf8(bytes.mid(split + 1)));

    // Every warning text takes the arguments it is given.
    const QVariantList disks
        = finddisks::foundDisks(devices, selection, [](const QString &) { return QStringLiteral("%1: %2"); });
    QString previous;
    for (const QVariant &disk : disks) {
        const QVariantMap map = disk.toMap();
        const QString path = map.value(QStringLiteral("disk")).toString();
        if (map.value(QStringLiteral("diskSize")).toLongLong() <= 0 || finddisks::pathComesBefore(path, previous))
            std::abort();
        previous = path;
    }
    QJsonParseError parseError;
    QJsonDocument::fromJson(pipeworks::JsonWriter::toJson(disks), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        std::abort();
    return 0;
}
