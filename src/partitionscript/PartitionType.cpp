/*
 * Chooses the GPT type GUID and the repart format together from one file-system code, so that the
 * two match.
 */
#include "partitionscript/PartitionType.h"

#include "model/FileSystemCode.h"

namespace partitionscript {

std::optional<PartitionType> PartitionType::forFileSystem(int32_t code)
{
    switch (code) {
    // All four variants end in the same pair, so journaling and case sensitivity are not carried
    // over.
    case FileSystemCode::NativeExtended:
    case FileSystemCode::NativeExtendedJournaled:
    case FileSystemCode::NativeExtendedCaseSensitive:
    case FileSystemCode::NativeExtendedCaseSensitiveJournaled:
        return PartitionType{ kLinuxFilesystemDataGuid, QStringLiteral("ext4") };
    case FileSystemCode::MSDOS:
        return PartitionType{ kMicrosoftBasicDataGuid, QStringLiteral("vfat") };
    default:
        return std::nullopt;
    }
}

} // namespace partitionscript
