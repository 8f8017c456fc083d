/*
 * Parses lsblk's JSON into a tree of BlockDevice values, or reports the first thing it cannot
 * accept. The outer document is checked first, then the device array goes to an EntryReader, whose
 * readList and readEntry call each other down through the children. The helpers for single members
 * return false once fail() has filled the shared error, and that false travels up and ends the
 * reading. Devices are collected in a local list, so the caller's list changes only when the whole
 * tree was good.
 */
#include "finddisks/LsblkReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <limits>

namespace finddisks {

namespace {

// Reads one entry and its children; false, with the error filled, at the first value that is not
// as lsblk writes it.
class EntryReader {
public:
    explicit EntryReader(LsblkReadError &error)
        : m_error(error)
    {
    }

    // The place is a prefix for positions counted from 1: an empty prefix gives #2, and the
    // children of that entry, read with the prefix #2/, start at #2/#1. Callers check for an array
    // first, because toArray() turns any other value into an empty list, which would pass as
    // success.
    bool readList(const QJsonValue &value, const QString &place, QList<BlockDevice> &devices)
    {
        const QJsonArray entries = value.toArray();
        devices.reserve(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            BlockDevice device;
            if (!readEntry(entries.at(i), QStringLiteral("%1#%2").arg(place).arg(i + 1), device))
                return false;
            devices.append(std::move(device));
        }
        return true;
    }

private:
    bool readEntry(const QJsonValue &value, const QString &place, BlockDevice &device)
    {
        const QJsonObject entry = value.toObject();
        // Until the name is known, errors identify the entry by its place.
        m_device = place;
        if (!value.isObject())
            return fail(QString());
        if (!requiredText(entry, QStringLiteral("name"), device.name))
            return false;
        m_device = device.name;
        // The chain stops at the first member that fails, so that is the one the error names.
        if (!requiredText(entry, QStringLiteral("path"), device.path)
            || !requiredText(entry, QStringLiteral("type"), device.type)
            || !bytes(entry, QStringLiteral("size"), device.size) || !flag(entry, QStringLiteral("ro"), device.readOnly)
            || !flag(entry, QStringLiteral("rm"), device.removable)
            || !text(entry, QStringLiteral("model"), device.model)
            || !text(entry, QStringLiteral("serial"), device.serial)
            || !text(entry, QStringLiteral("fstype"), device.fileSystem)
            || !text(entry, QStringLiteral("label"), device.label)
            || !text(entry, QStringLiteral("partlabel"), device.partitionName)
            || !mountPoints(entry, device.mountPoints)
            || !optionalBytes(entry, QStringLiteral("log-sec"), device.logicalSectorSize)
            || !optionalBytes(entry, QStringLiteral("phy-sec"), device.physicalSectorSize)
            || !optionalBytes(entry, QStringLiteral("opt-io"), device.optimalIOSize)
            || !text(entry, QStringLiteral("pttype"), device.partitionTable)
            || !text(entry, QStringLiteral("parttype"), device.partitionType)
            || !text(entry, QStringLiteral("partuuid"), device.partitionUUID) || !startBytes(entry, device.start))
            return false;
        // Children come last because reading them overwrites m_device; an error in this entry's
        // own members would then carry a child's name.
        const QJsonValue children = entry.value(QLatin1String("children"));
        if (children.isUndefined() || children.isNull())
            return true;
        if (!children.isArray())
            return fail(QStringLiteral("children"));
        return readList(children, place + QLatin1Char('/'), device.children);
    }

    bool fail(const QString &member)
    {
        m_error.kind = LsblkReadError::Kind::BadEntry;
        m_error.detail = member;
        m_error.device = m_device;
        return false;
    }

    bool requiredText(const QJsonObject &entry, const QString &member, QString &target)
    {
        // A missing member reads as undefined, which is not a string, so it fails just as null and
        // empty text do.
        const QJsonValue value = entry.value(member);
        if (!value.isString() || value.toString().isEmpty())
            return fail(member);
        target = value.toString();
        return true;
    }

    // Model and serial numbers come padded with spaces from some firmware.
    bool text(const QJsonObject &entry, const QString &member, QString &target)
    {
        const QJsonValue value = entry.value(member);
        if (value.isUndefined() || value.isNull())
            return true;
        if (!value.isString())
            return fail(member);
        // A value of spaces alone ends up empty, which diskDictionary treats as unknown.
        target = value.toString().trimmed();
        return true;
    }

    // A JSON integer within qint64; Qt keeps such integers exact. Older lsblk wrote numbers as texts.
    bool bytes(const QJsonObject &entry, const QString &member, qint64 &target)
    {
        const QJsonValue value = entry.value(member);
        if (value.isDouble()) {
            const double number = value.toDouble();
            // toInteger() gives the default of -1 for a number that is not whole or does not fit,
            // so 1.5 and 1e30 are refused by the same test as negative numbers.
            const qint64 whole = value.toInteger(-1);
            if (whole < 0 || double(whole) != number)
                return fail(member);
            target = whole;
            return true;
        }
        bool ok = false;
        const QString digits = value.toString();
        const qint64 whole = digits.toLongLong(&ok);
        // toLongLong() would accept a leading space or plus sign, hence the test of the first
        // character. Null, missing and other kinds of value give an empty text here and fail.
        if (!value.isString() || !ok || whole < 0 || digits.isEmpty() || !digits.at(0).isDigit())
            return fail(member);
        target = whole;
        return true;
    }

    // A column that older versions do not have: none when it is missing or null.
    bool optionalBytes(const QJsonObject &entry, const QString &member, std::optional<qint64> &target)
    {
        const QJsonValue value = entry.value(member);
        if (value.isUndefined() || value.isNull())
            return true;
        qint64 whole = 0;
        if (!bytes(entry, member, whole))
            return false;
        target = whole;
        return true;
    }

    // lsblk gives a partition's start in the kernel's 512-byte units, whatever the disk's sectors.
    bool startBytes(const QJsonObject &entry, std::optional<qint64> &target)
    {
        const QString member = QStringLiteral("start");
        std::optional<qint64> units;
        if (!optionalBytes(entry, member, units))
            return false;
        if (!units)
            return true;
        // Tested before multiplying, since signed overflow is undefined. The limit is
        // 18014398509481983 units; a start of 2048 becomes 1048576 bytes.
        if (*units > std::numeric_limits<qint64>::max() / 512)
            return fail(member);
        target = *units * 512;
        return true;
    }

    // true/false, or the 1/0 and "1"/"0" of older versions.
    bool flag(const QJsonObject &entry, const QString &member, bool &target)
    {
        const QJsonValue value = entry.value(member);
        if (value.isBool()) {
            target = value.toBool();
            return true;
        }
        // A number goes through the same text comparison: 1 gives "1", while 0.5 gives "-1" and is
        // refused. Null and missing fail too, as the flags are required.
        const QString text = value.isDouble() ? QString::number(value.toInteger(-1)) : value.toString();
        if ((!value.isDouble() && !value.isString()) || (text != QLatin1String("0") && text != QLatin1String("1")))
            return fail(member);
        target = text == QLatin1String("1");
        return true;
    }

    // A list of texts, with null for "not mounted".
    bool mountPoints(const QJsonObject &entry, QStringList &target)
    {
        const QJsonValue value = entry.value(QLatin1String("mountpoints"));
        if (value.isUndefined() || value.isNull())
            return true;
        if (!value.isArray())
            return fail(QStringLiteral("mountpoints"));
        for (const QJsonValue point : value.toArray()) {
            // An unmounted device may come as [null], which leaves the target empty; nulls beside
            // real mount points are dropped as well.
            if (point.isNull())
                continue;
            if (!point.isString() || point.toString().isEmpty())
                return fail(QStringLiteral("mountpoints"));
            target.append(point.toString());
        }
        return true;
    }

    LsblkReadError &m_error;
    QString m_device;
};

} // namespace

// Either pointer may be null. Each output is written only in its own case: the devices on success,
// replacing what the list held, and the error on failure. An empty blockdevices array is a success
// with no devices.
bool LsblkReader::read(const QByteArray &json, QList<BlockDevice> *devices, LsblkReadError *error)
{
    LsblkReadError failure;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    QList<BlockDevice> read;
    bool ok = false;
    if (parseError.error != QJsonParseError::NoError) {
        failure.kind = LsblkReadError::Kind::NotJson;
        failure.detail = QStringLiteral("%1 at byte %2").arg(parseError.errorString()).arg(parseError.offset);
    } else if (!document.isObject() || !document.object().value(QLatin1String("blockdevices")).isArray()) {
        failure.kind = LsblkReadError::Kind::NoDeviceList;
    } else {
        // The reader fills failure through its reference, so nothing more is set here when it
        // returns false.
        EntryReader reader(failure);
        ok = reader.readList(document.object().value(QLatin1String("blockdevices")), QString(), read);
    }
    if (ok && devices)
        *devices = std::move(read);
    if (!ok && error)
        *error = failure;
    return ok;
}

} // namespace finddisks
