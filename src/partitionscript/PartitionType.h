#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace partitionscript {

// What a partition becomes on a GPT disk: its partition type and the file system repart makes.
// The GUIDs of the roles are the discoverable partition types (as systemd-repart
// and sfdisk know them); root is the root partition of the machine's architecture.
struct PartitionType {
    QString typeGuid;
    QString repartFormat;
    QString nameKey; // the string-table key of the type's name

    // FAT is Microsoft basic data with vfat, the native extended variants Linux filesystem data with
    // ext4; any other code is none, so that callers report it rather than guess.
    static std::optional<PartitionType> forFileSystem(int32_t code);

    // The type of a PartitionRole short name on a partition of that file system: the role's GUID,
    // made with the file system's format, except that swap is made as swap. The empty name
    // (Automatic) is forFileSystem's type. None for a name that is no role, or a file system that is none.
    static std::optional<PartitionType> forRole(const QString &role, int32_t code, const QString &architecture);

    // Whether a role's partition is usable with that file system: an ESP and basic data need FAT,
    // root, home, /var, /srv and swap a Linux file system; Linux data takes either.
    static bool roleFitsFileSystem(const QString &role, int32_t code);
};

// The root partition type of an architecture as QSysInfo names it ("x86_64", "arm64", ...); none
// for one that has no discoverable root type. `littleEndian` tells the two 64-bit PowerPCs apart.
std::optional<QString> rootTypeGuid(const QString &architecture, bool littleEndian);

// The architecture the scripts are written for: the machine's own, as its kernel reports it.
QString machineArchitecture();

inline const QString kLinuxFilesystemDataGuid = QStringLiteral("0FC63DAF-8483-4772-8E79-3D69D8477DE4");
inline const QString kMicrosoftBasicDataGuid = QStringLiteral("EBD0A0A2-B9E5-4433-87C0-68B6B72699C7");
inline const QString kEfiSystemGuid = QStringLiteral("C12A7328-F81F-11D2-BA4B-00A0C93EC93B");

} // namespace partitionscript
