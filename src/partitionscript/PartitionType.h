#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace partitionscript {

// What a file-system code becomes on a GPT disk: its partition type and the file system repart makes.
struct PartitionType {
    QString typeGuid;
    QString repartFormat;
    QString nameKey; // the string-table key of the type's name

    // FAT is Microsoft basic data with vfat, the native extended variants Linux filesystem data with
    // ext4; any other code is none, so that callers report it rather than guess.
    static std::optional<PartitionType> forFileSystem(int32_t code);
};

inline const QString kLinuxFilesystemDataGuid = QStringLiteral("0FC63DAF-8483-4772-8E79-3D69D8477DE4");
inline const QString kMicrosoftBasicDataGuid = QStringLiteral("EBD0A0A2-B9E5-4433-87C0-68B6B72699C7");

} // namespace partitionscript
