#include "partitionscript/PartitionScriptAction.h"

#include "model/PlanParameters.h"
#include "platform/deskbase/Value.h"

using namespace partitionscript;

namespace {

using PlanParameters::kPartitionInfoKey;

const QString kPartitionScriptKey = QStringLiteral("partitionScript");
const QString kDiskSizeKey = QStringLiteral("diskSize");
const QString kInUseKey = QStringLiteral("inUse");
const QString kReadOnlyKey = QStringLiteral("readOnly");
const QString kLogicalSectorKey = QStringLiteral("logicalSectorSize");
const QString kPhysicalSectorKey = QStringLiteral("physicalSectorSize");
const QString kOptimalIOKey = QStringLiteral("optimalIOSize");
const QString kDiskSizeParameter = QStringLiteral("diskSizeGB");
const QString kAlignmentParameter = QStringLiteral("alignmentMiB");

// The input's disk size: a number of bytes, or a text as sfdisk reads one ("8G" is eight gigabytes,
// not 8 bytes); NaN for anything else (null, a bool, a list, a text that is no size).
double inputDiskBytes(const QVariant &value)
{
    if (deskbase::isText(value))
        return DiskGeometry::bytesOfSizeText(value.toString()).value_or(qQNaN());
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return qQNaN();
    }
}

// A size of the disk's sectors from the input: 0 where it gives none.
double inputSectorBytes(const deskbase::Dictionary &element, const QString &key)
{
    return element.contains(key) ? inputDiskBytes(element.value(key)) : 0.0;
}

} // namespace

PartitionScriptAction::PartitionScriptAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : PWBundleAction(std::move(bundle), std::move(parameters))
{
}

OutputFormat PartitionScriptAction::outputFormat() const
{
    const QVariant value = parameters().value(kOutputFormatParameter);
    if (deskbase::isText(value))
        return outputFormatNamed(value.toString().trimmed().toLower()).value_or(OutputFormat::Both);
    // A workflow may hold the menu's index instead of its name.
    const int index = deskbase::intValue(value);
    return index >= 0 && index < int(menuFormats.size()) ? menuFormats.at(size_t(index)) : OutputFormat::Both;
}

PartitionScriptAction::ScriptRun PartitionScriptAction::startRun() const
{
    ScriptOptions options;
    options.diskSizeBytes
        = deskbase::doubleValue(parameters().value(kDiskSizeParameter)) * DiskGeometry::kBytesPerGigabyte;
    options.alignmentBytes
        = deskbase::doubleValue(parameters().value(kAlignmentParameter)) * double(DiskGeometry::kMebibyte);
    options.format = outputFormat();
    return { options, ScriptGenerator([this](const QString &key) { return localizedString(key); }) };
}

PartitionScript PartitionScriptAction::scriptForInput(const QVariantMap &element) const
{
    ScriptRun once = startRun();
    return scriptForInput(deskbase::Dictionary(element), element.value(kPartitionInfoKey), once);
}

PartitionScript PartitionScriptAction::scriptForInput(
    const deskbase::Dictionary &element, const QVariant &partitionInfo, ScriptRun &run) const
{
    ScriptOptions options = run.fromParameters;
    // The input's disk size wins over the parameter.
    if (element.contains(kDiskSizeKey))
        options.diskSizeBytes = inputDiskBytes(element.value(kDiskSizeKey));
    options.sectors = { inputSectorBytes(element, kLogicalSectorKey), inputSectorBytes(element, kPhysicalSectorKey),
        inputSectorBytes(element, kOptimalIOKey) };
    options.diskInUse = deskbase::boolValue(element.value(kInUseKey));
    options.diskReadOnly = deskbase::boolValue(element.value(kReadOnlyKey));
    options.existing = ExistingDisk::fromDictionary(element);
    return run.generator.generate(partitionInfo, options);
}

pipeworks::RunValue PartitionScriptAction::runWithInputFromActionError(
    pipeworks::RunValue input, pipeworks::PWBundleAction *, QString *)
{
    // Only dictionaries that hold a plan summary get a script; everything else passes unchanged.
    ScriptRun run = startRun();
    const auto addScript = [this, &run](deskbase::Dictionary *element) {
        const QVariant partitionInfo = element ? element->value(kPartitionInfoKey) : QVariant();
        if (!deskbase::isDictionary(partitionInfo))
            return;
        element->insert(kPartitionScriptKey, scriptForInput(*element, partitionInfo, run).toRunValue());
    };
    if (!input.isList()) {
        addScript(input.dictionary());
        return input;
    }
    // Handed over, the list and its dictionaries are changed in place.
    const qsizetype total = input.size();
    for (qsizetype i = 0; i < total; ++i) {
        if (!reportRunProgress(i, total))
            return {};
        addScript(input.dictionaryAt(i));
    }
    reportRunProgress(total, total);
    return input;
}
