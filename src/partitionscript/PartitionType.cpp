#include "partitionscript/PartitionType.h"

#include "model/FileSystemCode.h"

namespace partitionscript {

std::optional<PartitionType> PartitionType::forFileSystem(int32_t code)
{
    switch (code) {
    case FileSystemCode::NativeExtended:
    case FileSystemCode::NativeExtendedJournaled:
    case FileSystemCode::NativeExtendedCaseSensitive:
    case FileSystemCode::NativeExtendedCaseSensitiveJournaled:
        return PartitionType{ kLinuxFilesystemDataGuid, QStringLiteral("ext4"), QStringLiteral("typeLinuxData") };
    case FileSystemCode::MSDOS:
        return PartitionType{ kMicrosoftBasicDataGuid, QStringLiteral("vfat"), QStringLiteral("typeBasicData") };
    default:
        return std::nullopt;
    }
}

} // namespace partitionscript
