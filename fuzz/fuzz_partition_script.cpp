// Partition Script's texts for any plan, names, disk, sectors and alignment, read back as the tools would
// read them: every sfdisk line is one well-formed partition inside the disk, after the one before it and
// where the resolved table puts it, every repart definition holds one section of known keys, and every
// name arrives as it was in the plan or not at all, within the limits of the tool that reads it.
#include "FuzzValue.h"

#include "partitionscript/PartitionName.h"
#include "partitionscript/ScriptGenerator.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstdlib>

using namespace partitionscript;

namespace {

// Mixes four sources of names so that rules on bytes, UTF-16 units and plain text are all reached.
// Once the provider has no bytes left a range yields its lowest value, so the names drawn from
// then on come from the first case and are empty.
QString decodeName(FuzzedDataProvider &provider)
{
    switch (provider.ConsumeIntegralInRange(0, 3)) {
    case 0:
        // Invalid UTF-8 decodes to replacement characters, so lone surrogates can only come from
        // the next case.
        return QString::fromUtf8(QByteArray::fromStdString(provider.ConsumeRandomLengthString(48)));
    case 1: {
        // Any UTF-16 units, lone surrogates included.
        QString name;
        const int length = provider.ConsumeIntegralInRange(0, 40);
        for (int i = 0; i < length; ++i)
            name += QChar(provider.ConsumeIntegral<char16_t>());
        return name;
    }
    case 2: {
        // Characters near the limits: outside the basic plane, two and three bytes of UTF-8, %.
        static const QStringList pieces{ QString::fromUtf8("\xF0\x9F\x92\xBE"), QString::fromUtf8("\xC3\x84"),
            QString::fromUtf8("\xE2\x82\xAC"), QStringLiteral("%"), QStringLiteral("a"), QStringLiteral(" "),
            QStringLiteral(", name=\"x"), QStringLiteral("\n[Partition]") };
        QString name;
        // Lengths in units and in bytes drift apart here: forty of the first piece are 80 UTF-16
        // units and 160 bytes of UTF-8, forty of the third are 40 units but 120 bytes. The last
        // two pieces would start a second name field or a second section if they were written as
        // they stand.
        const int length = provider.ConsumeIntegralInRange(0, 40);
        for (int i = 0; i < length; ++i)
            name += pieces.at(provider.ConsumeIntegralInRange<qsizetype>(0, pieces.size() - 1));
        return name;
    }
    default:
        return QStringLiteral("Data");
    }
}

QVariantList decodePlan(FuzzedDataProvider &provider)
{
    QVariantList entries;
    const int count = provider.ConsumeIntegralInRange(0, 20);
    for (int i = 0; i < count; ++i) {
        static const int codes[] = { -1, 1, 2, 3, 4, 5, 0, 99 };
        // Percentages are drawn entry by entry and need not add up to 100, so the generator has to
        // resolve plans that ask for too much or too little.
        QVariantMap entry{ { QStringLiteral("fileSystem"), codes[provider.ConsumeIntegralInRange(0, 7)] },
            { QStringLiteral("volumeName"), decodeName(provider) },
            { QStringLiteral("percentSize"),
                provider.ConsumeBool() ? double(provider.ConsumeIntegralInRange(0, 100))
                                       : double(fuzzvalue::decodeFloat(provider)) } };
        // The two optional sizes are often left out altogether, because a missing key is a
        // different input from a zero.
        if (provider.ConsumeBool())
            entry.insert(QStringLiteral("absoluteSize"), fuzzvalue::decodeDouble(provider));
        if (provider.ConsumeBool())
            entry.insert(QStringLiteral("minimumSize"), double(provider.ConsumeIntegralInRange(0, 64)));
        entries.append(entry);
    }
    return entries;
}

// Aborts in every build, where an assert would vanish under NDEBUG, and libFuzzer then keeps the
// input. The argument is evaluated in every build too, which checkRepart needs because it takes
// lines off its list inside a check.
void check(bool holds)
{
    if (!holds)
        std::abort();
}

// Every line of the script is the table's partition at the same place, in the disk's sectors.
void checkSfdisk(const QString &script, const QVariantList &table, const QSet<QString> &names, const DiskGeometry &disk)
{
    if (script.isEmpty())
        return;
    // Group 3 is absent when a line has no name, which differs from an empty name. It admits no
    // quote, backslash or newline, so a name cannot end its own quotes.
    static const QRegularExpression line(
        QStringLiteral("^start=(\\d+), size=(\\d+), type=[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"
                       "(?:, name=\"([^\"\\\\\\n]*)\")?$"));
    const QStringList lines = script.split(u'\n');
    // The smallest script is the four header lines plus the empty string that split() leaves after
    // the final newline, hence five. The size is tested first, since at() needs the index to
    // exist.
    check(lines.size() >= 5 && lines.at(0) == QLatin1String("label: gpt")
        && lines.at(1) == QLatin1String("unit: sectors")
        && lines.at(2) == QStringLiteral("sector-size: %1").arg(disk.sectorBytes()) && lines.at(3).isEmpty()
        && lines.last().isEmpty());
    // Sector counts are turned into bytes to compare with the table. Whole numbers up to 2^53 are
    // exact in a double, so the equalities below need no tolerance.
    const double sector = double(disk.sectorBytes());
    const double alignment = double(disk.alignment());
    double previousEnd = 0.0;
    qsizetype entry = 0;
    for (qsizetype i = 4; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch match = line.match(lines.at(i));
        check(match.hasMatch());
        const double start = match.captured(1).toDouble() * sector;
        const double size = match.captured(2).toDouble() * sector;
        // Gaps are allowed, overlaps are not. With 512-byte sectors and an alignment of 1048576,
        // start=2048 is the lowest accepted start and the next candidates are 4096, 6144 and so
        // on.
        check(start >= previousEnd && start >= alignment && std::fmod(start, alignment) == 0.0);
        check(size > 0.0 && start + size <= double(disk.usableEnd()));
        previousEnd = start + size;
        // Rows without a number have no line in the script and are stepped over. If rows 0 and 2
        // are numbered and row 1 is not, the second line is compared with row 2.
        while (entry < table.size() && !table.at(entry).toMap().contains(QStringLiteral("number")))
            ++entry;
        check(entry < table.size());
        const QVariantMap partition = table.at(entry++).toMap();
        check(partition.value(QStringLiteral("start")).toDouble() == start
            && partition.value(QStringLiteral("size")).toDouble() == size);
        // A line without a name passes, because a name that sfdisk cannot take may be left out; a
        // name that is written must be one of the plan's, unchanged.
        if (match.hasCaptured(3)) {
            const QString name = match.captured(3);
            check(names.contains(name) && !PartitionName::refusalReason(name, PartitionName::Output::Sfdisk));
        }
    }
}

void checkRepart(const QList<RepartDefinition> &definitions, const QSet<QString> &names)
{
    static const QSet<QString> keys{ QStringLiteral("Type"), QStringLiteral("Label"), QStringLiteral("Format"),
        QStringLiteral("SizeMinBytes"), QStringLiteral("SizeMaxBytes"), QStringLiteral("Weight"),
        QStringLiteral("PaddingWeight"), QStringLiteral("PaddingMinBytes"), QStringLiteral("PaddingMaxBytes") };
    static const QRegularExpression fileName(QStringLiteral("^\\d+-[A-Za-z0-9_-]+\\.conf$"));
    QString previousFile;
    for (const RepartDefinition &definition : definitions) {
        // File names are compared as text and must strictly rise, which also rules out duplicates.
        // "10-a.conf" sorts before "9-a.conf", so the numbers have to be padded to one width for
        // the files to keep the plan's order.
        check(fileName.match(definition.fileName).hasMatch() && definition.fileName > previousFile);
        previousFile = definition.fileName;
        QStringList lines = definition.text.split(u'\n');
        // Takes the section header and the empty string after the last newline off the list, so
        // that the loop sees only key lines. Three parts are the least: header, one key, end.
        check(lines.size() >= 3 && lines.takeFirst() == QLatin1String("[Partition]") && lines.takeLast().isEmpty());
        QSet<QString> seen;
        for (const QString &entry : std::as_const(lines)) {
            const qsizetype equals = entry.indexOf(u'=');
            // A newline that slipped through from a name shows up as a line of its own, and one
            // like "[Partition]" fails here for want of an equals sign. A carriage return would
            // survive the split, so it is looked for separately.
            check(equals > 0 && !entry.contains(u'\r'));
            const QString key = entry.left(equals);
            check(keys.contains(key) && !seen.contains(key));
            seen.insert(key);
            if (key != QLatin1String("Label"))
                continue;
            // repart expands % specifiers: every % of the name is written doubled.
            const QString value = entry.mid(equals + 1);
            QString name = value;
            name.replace(QStringLiteral("%%"), QStringLiteral("%"));
            // Escaping the name again must give the written value, which catches a single % that
            // the replacement above leaves alone: "50%" reads as "50%" but would be written
            // "50%%".
            check(names.contains(name) && !PartitionName::refusalReason(name, PartitionName::Output::Repart)
                && PartitionName::repartLabelValue(name) == value);
        }
        check(seen.contains(QStringLiteral("Type")) && seen.contains(QStringLiteral("Format")));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The order of the draws below gives each input its meaning; moving or adding one changes what
    // inputs already in a corpus decode to.
    FuzzedDataProvider provider(data, size);
    const QVariantList entries = decodePlan(provider);
    ScriptOptions options;
    options.diskSizeBytes = provider.ConsumeBool() ? double(provider.ConsumeIntegralInRange(1, 4096)) * 1073741824.0
                                                   : fuzzvalue::decodeDouble(provider);
    options.alignmentBytes = provider.ConsumeBool() ? double(provider.ConsumeIntegralInRange(1, 16)) * 1048576.0
                                                    : fuzzvalue::decodeDouble(provider);
    static const OutputFormat formats[] = { OutputFormat::Sfdisk, OutputFormat::Repart, OutputFormat::Both };
    options.format = formats[provider.ConsumeIntegralInRange(0, 2)];
    static const double sectors[] = { 0.0, 512.0, 4096.0, 1000.0 };
    options.sectors.logical = sectors[provider.ConsumeIntegralInRange(0, 3)];
    // The optimal transfer size is drawn without regard to the logical sector size, so it need not
    // be a multiple of it.
    options.sectors.optimalIO = provider.ConsumeBool() ? double(provider.ConsumeIntegralInRange(0, 1 << 24)) : 0.0;

    QSet<QString> names;
    for (const QVariant &entry : entries)
        names.insert(entry.toMap().value(QStringLiteral("volumeName")).toString());
    // The text lookup returns the key itself, so the generator always gets some text for a key and
    // the check on warning texts below is not upset by a missing translation.
    const PartitionScript script = ScriptGenerator::generateOne(
        { { QStringLiteral("partitions"), entries } }, options, [](const QString &key) { return key; });
    // The geometry is worked out a second time from the same options, to have sector size,
    // alignment and usable end to hold the script against. Its warnings are dropped.
    const auto disk = [&] {
        ScriptWarnings ignored(nullptr);
        return DiskGeometry::create(options.diskSizeBytes, options.alignmentBytes, options.sectors, ignored);
    }();
    check(writesSfdisk(options.format) || script.sfdisk().isEmpty());
    check(writesRepart(options.format) || script.repart().isEmpty());
    // Three outcomes: with a known size the script is checked line by line; with a geometry but no
    // size only repart definitions may exist; with no geometry there must be no output at all.
    if (disk && disk->knowsSize())
        checkSfdisk(script.sfdisk(), script.table(), names, *disk);
    else
        check(script.sfdisk().isEmpty() && script.table().isEmpty() && (disk || script.repart().isEmpty()));
    checkRepart(script.repart(), names);
    for (const ScriptWarning &warning : script.warnings())
        check(!warning.key.isEmpty() && !warning.text.isEmpty());
    return 0;
}
