/*
 * Turns a file system code, and optionally a role name, into a GPT type GUID, a format for repart
 * and a string-table key. The file system supplies the starting answer and a role then overwrites
 * parts of it, so the format survives unless the role is swap. Root alone takes its GUID from the
 * architecture. Whether a role suits the file system is a separate question that forRole does not
 * ask.
 */
#include "partitionscript/PartitionType.h"

#include "model/FileSystemCode.h"

#include <QSysInfo>

#include <array>

namespace partitionscript {

namespace {

bool isNativeExtended(int32_t code)
{
    return code == FileSystemCode::NativeExtended || code == FileSystemCode::NativeExtendedJournaled
        || code == FileSystemCode::NativeExtendedCaseSensitive
        || code == FileSystemCode::NativeExtendedCaseSensitiveJournaled;
}

enum class Fits { Fat, Linux, Either };

struct Role {
    const char *shortName;
    const char *guid; // none for root, whose type depends on the architecture
    const char *nameKey;
    Fits fits;
};

// A null GUID sends forRole to the architecture lookup, so a new entry without one would be typed
// as root.
constexpr std::array<Role, 8> kRoles{ {
    { "esp", "C12A7328-F81F-11D2-BA4B-00A0C93EC93B", "typeEfiSystem", Fits::Fat },
    { "swap", "0657FD6D-A4AB-43C4-84E5-0933C84B4F4F", "typeLinuxSwap", Fits::Linux },
    { "root", nullptr, "typeLinuxRoot", Fits::Linux },
    { "home", "933AC7E1-2EB4-4F13-B844-0E14E2AEF915", "typeLinuxHome", Fits::Linux },
    { "var", "4D21B016-B534-45C2-A9FB-5C16E091FD2D", "typeLinuxVariableData", Fits::Linux },
    { "srv", "3B8F8425-20E0-4F3B-907F-1A25A76F98E8", "typeLinuxServerData", Fits::Linux },
    { "linux-generic", "0FC63DAF-8483-4772-8E79-3D69D8477DE4", "typeLinuxData", Fits::Either },
    { "basic-data", "EBD0A0A2-B9E5-4433-87C0-68B6B72699C7", "typeBasicData", Fits::Fat },
} };

struct RootType {
    const char *architecture; // as QSysInfo::currentCpuArchitecture() names it
    const char *guid;
};

// The 64-bit "power64" is absent because its GUID depends on byte order, which rootTypeGuid
// settles before searching here.
constexpr std::array<RootType, 11> kRootTypes{ {
    { "x86_64", "4F68BCE3-E8CD-4DB1-96E7-FBCAF984B709" },
    { "i386", "44479540-F297-41B2-9AF7-D131D5F0458A" },
    { "arm64", "B921B045-1DF0-41C3-AF44-4C6F280D3FAE" },
    { "arm", "69DAD710-2CE4-4E3C-B16C-21A1D49ABED3" },
    { "riscv64", "72EC70A6-CF74-40E6-BD49-4BDA08E8F224" },
    { "riscv32", "60D5A7FE-8E7D-435C-B714-3DD8162144E1" },
    { "s390x", "5EEAD9A9-FE09-4A1E-A1D7-520D00531306" },
    { "s390", "08A7ACEA-624C-4A20-91E8-6E0FA67D23F9" },
    { "loongarch64", "77055800-792C-4F94-B39A-98C91B762BB6" },
    { "ia64", "993D8D3D-F80E-4225-855A-9DAF8ED7EA97" },
    { "power", "1DE3F1EF-FA98-47B5-8DCD-4A860A654D78" },
} };

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid and is not to be freed.
const Role *roleNamed(const QString &shortName)
{
    for (const Role &role : kRoles)
        if (shortName == QLatin1String(role.shortName))
            return &role;
    return nullptr;
}

} // namespace

std::optional<PartitionType> PartitionType::forFileSystem(int32_t code)
{
    if (isNativeExtended(code))
        return PartitionType{ kLinuxFilesystemDataGuid, QStringLiteral("ext4"), QStringLiteral("typeLinuxData") };
    if (code == FileSystemCode::MSDOS)
        return PartitionType{ kMicrosoftBasicDataGuid, QStringLiteral("vfat"), QStringLiteral("typeBasicData") };
    return std::nullopt;
}

std::optional<PartitionType> PartitionType::forRole(const QString &role, int32_t code, const QString &architecture)
{
    // The file system is checked before the role, so a code without a type yields none even for
    // swap.
    std::optional<PartitionType> type = forFileSystem(code);
    if (!type || role.isEmpty())
        return type;
    const Role *known = roleNamed(role);
    if (!known)
        return std::nullopt;
    if (known->guid) {
        type->typeGuid = QLatin1String(known->guid);
    } else {
        // The byte order is that of this program's build, not derived from the architecture
        // argument; it matters only for "power64".
        const std::optional<QString> root = rootTypeGuid(architecture, QSysInfo::ByteOrder == QSysInfo::LittleEndian);
        if (!root)
            return std::nullopt;
        type->typeGuid = *root;
    }
    type->nameKey = QLatin1String(known->nameKey);
    // For example, "swap" on NativeExtended starts with ext4 and ends with swap, while "home" on
    // MSDOS keeps vfat under the home GUID.
    if (role == QLatin1String("swap"))
        type->repartFormat = QStringLiteral("swap");
    return type;
}

bool PartitionType::roleFitsFileSystem(const QString &role, int32_t code)
{
    // An empty or unknown role counts as fitting, so true does not prove that the role exists.
    const Role *known = roleNamed(role);
    if (!known)
        return true;
    switch (known->fits) {
    case Fits::Fat:
        return code == FileSystemCode::MSDOS;
    case Fits::Linux:
        return isNativeExtended(code);
    case Fits::Either:
        return true;
    }
    return true;
}

std::optional<QString> rootTypeGuid(const QString &architecture, bool littleEndian)
{
    // QSysInfo names both 64-bit PowerPCs "power64"; the partition types give each byte order its own.
    if (architecture == QLatin1String("power64"))
        return QString::fromLatin1(
            littleEndian ? "C31C45E6-3F39-412E-80FB-4809C4980599" : "912ADE1D-A839-4913-8964-A10EEE08FBD2");
    // Names must match exactly: "mips" is not listed, so it gives none, and forRole then gives
    // none for root.
    for (const RootType &root : kRootTypes)
        if (architecture == QLatin1String(root.architecture))
            return QString::fromLatin1(root.guid);
    return std::nullopt;
}

QString machineArchitecture()
{
    return QSysInfo::currentCpuArchitecture();
}

} // namespace partitionscript
