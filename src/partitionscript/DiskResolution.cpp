/*
 * Turns a plan and a disk request into the table, the script texts and the warnings that a run
 * hands on. With a known disk size the plan is resolved to a table, and the requested texts are
 * written from it; without one, only repart definitions by weight are possible. All warnings run
 * through one collector in the order of the steps. The variant forms are built last, from the
 * finished fields.
 */
#include "partitionscript/DiskResolution.h"

#include "partitionscript/KeptScript.h"
#include "partitionscript/SfdiskScript.h"

namespace partitionscript {

namespace {

// The members every disk laid out so shares.
QVariantMap sharedScriptOf(const DiskResolution &resolution)
{
    QVariantMap script{ { QStringLiteral("table"), resolution.table }, { QStringLiteral("sfdisk"), resolution.sfdisk },
        { QStringLiteral("repart"), resolution.repartEntries } };
    // 0 also where the disk size is unknown, even if the geometry itself was usable; both keys are
    // then left out.
    if (resolution.sectorBytes > 0) {
        script.insert(QStringLiteral("logicalSectorSize"), QVariant::fromValue<qulonglong>(resolution.sectorBytes));
        script.insert(QStringLiteral("alignment"), QVariant::fromValue<qulonglong>(resolution.alignment));
    }
    return script;
}

// The script of a disk that adds nothing, in both forms.
void makeScripts(DiskResolution &resolution)
{
    // Copies the fields as they stand, so the table, texts and warnings must be complete before
    // this runs; later changes to them do not reach the scripts.
    const QVariantMap shared = sharedScriptOf(resolution);
    resolution.sharedScript = deskbase::Dictionary(shared);
    resolution.warningsJson = warningsText(resolution.warnings);
    resolution.keptScript = keptScript(resolution.sharedScript, {}, false, {}, 0, resolution.warningsJson);
    resolution.script = shared;
    resolution.script.insert(QStringLiteral("warnings"), resolution.warningTexts);
    resolution.script.insert(QStringLiteral("replaces"), QVariantList());
    resolution.script.insert(QStringLiteral("unchanged"), false);
}

} // namespace

// Uses a collector of its own, so that one reading can serve many disks, each adding these
// warnings to its own.
PlanReading PlanReading::read(const QVariantMap &partitionInfo, OutputFormat format, const TextLookup &texts)
{
    ScriptWarnings warnings(texts);
    PlanReading reading;
    reading.planSlots = PlanSlot::readPlan(partitionInfo, format, warnings);
    reading.warnings = warnings.list();
    return reading;
}

DiskResolution DiskResolution::resolve(const PlanReading &plan, const DiskRequest &request, const TextLookup &texts)
{
    DiskResolution result;
    ScriptWarnings warnings(texts);
    // Created before the plan's warnings are appended, which puts those about the disk first.
    // Without a geometry neither branch below runs, and the result carries warnings but no texts.
    const auto disk = DiskGeometry::create(request.diskSizeBytes, request.alignmentBytes, request.sectors, warnings);
    warnings.append(plan.warnings);
    result.planSlots = plan.planSlots;
    const QList<PlanSlot> &planSlots = result.planSlots;
    if (disk && disk->knowsSize()) {
        result.sectorBytes = disk->sectorBytes();
        result.alignment = disk->alignment();
        // The table also yields the warnings about the disk, whichever format is written.
        const QList<ResolvedPartition> table = resolveTable(planSlots, *disk, warnings);
        result.table = tableToVariantList(planSlots, table, *disk);
        result.made = madePartitions(table);
        result.comparesWithDisk = true;
        if (writesSfdisk(request.format))
            result.sfdisk = sfdiskScript(planSlots, table, *disk);
        if (writesRepart(request.format))
            result.repart = repartDefinitions(planSlots, table, *disk, warnings);
    } else if (disk && writesRepart(request.format)) {
        // No sfdisk text is written here, so a request for that format alone gets none when the
        // size is unknown.
        result.repart = repartDefinitionsByWeights(planSlots, *disk, warnings);
        result.comparesWithDisk = !result.repart.isEmpty();
    }
    // Taken only now, because writing the repart definitions can add warnings as well.
    result.warnings = warnings.list();
    for (const RepartDefinition &definition : result.repart)
        result.repartEntries.append(QVariantMap{
            { QStringLiteral("fileName"), definition.fileName }, { QStringLiteral("text"), definition.text } });
    result.warningTexts = textsOfWarnings(result.warnings);
    makeScripts(result);
    return result;
}

const DiskResolution &DiskResolution::none()
{
    // Built once, on the first call, and shared by reference afterwards. It goes through
    // makeScripts so that its script has the usual keys with empty values instead of lacking them.
    static const DiskResolution none = [] {
        DiskResolution resolution;
        makeScripts(resolution);
        return resolution;
    }();
    return none;
}

// Keeps one text per warning in the same order, so positions match those in the list given.
QVariantList textsOfWarnings(const QList<ScriptWarning> &warnings)
{
    QVariantList texts;
    texts.reserve(warnings.size());
    for (const ScriptWarning &warning : warnings)
        texts.append(warning.text);
    return texts;
}

} // namespace partitionscript
