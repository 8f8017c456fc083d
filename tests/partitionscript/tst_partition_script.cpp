/*
 * Checks the texts made from a plan: one script for sfdisk, a set of definition files for
 * systemd-repart, and the warnings that go with them. The tests feed plans through
 * PlanFixtures::generated and then search the texts for lines and fields. They cover sizes that do
 * not work out, names that cannot be written into one or both formats, the choice of output
 * format, and the order and naming of the definition files. Warnings are compared by key, so their
 * wording can change without touching the tables.
 */
#include "PlanFixtures.h"

#include "partitionscript/PartitionScript.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace partitionscript;
using namespace PlanFixtures;

namespace {

// Picks the lines that describe partitions, leaving out the header. Their order is that of the
// script.
QStringList partitionLines(const QString &script)
{
    QStringList lines;
    for (const QString &line : script.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("start=")))
            lines.append(line);
    }
    return lines;
}

QStringList keysOfTable(const QString &language)
{
    QFile file(bundleSourceDir() + QStringLiteral("/strings/%1.json").arg(language));
    // A missing table gives an empty list. The caller rejects an empty English list first, so two
    // missing tables cannot pass as equal.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // QJsonObject returns its keys sorted, so two tables can be compared whatever order their
    // files use.
    return QJsonDocument::fromJson(file.readAll()).object().keys();
}

} // namespace

class TestPartitionScript : public QObject {
    Q_OBJECT
private slots:
    // Each row lists all the warnings its plan should raise, in order. An extra warning fails the
    // row just as a missing one does.
    void warnings_data()
    {
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<double>("diskGB");
        QTest::addColumn<double>("alignmentBytes");
        QTest::addColumn<QStringList>("keys");
        const double mib = 1048576.0;

        QTest::newRow("shares of 100 percent")
            << QVariantList{ entry(2, "A", 60.0f), entry(5, "B", 40.0f) } << 64.0 << mib << QStringList{};
        // The float thirds miss 100 by a few millionths, which must not count as shares that fall
        // short.
        QTest::newRow("three single-precision thirds") << equalShares(3) << 64.0 << mib << QStringList{};
        QTest::newRow("sixteen partitions") << equalShares(16) << 64.0 << mib << QStringList{};
        QTest::newRow("shares short of 100") << QVariantList{ entry(2, "A", 50.0f), entry(2, "B", 30.0f) } << 64.0
                                             << mib << QStringList{ "warningSharesTotal" };
        // 100 GB cannot fit on 64 GB and other partitions follow, so the entry is left out as well
        // as reported. The next row asks for too much in last place, and there only the first of
        // the two warnings is expected.
        QTest::newRow("fixed size beyond the disk") << QVariantList{ entry(2, "Big", 50.0f, 100.0),
            entry(2, "Rest", 50.0f) } << 64.0 << mib << QStringList{ "warningDoesNotFit", "warningLeftOut" };
        // Half of 64 GB is taken, so about 32 GB remain for the 40 GB requested.
        QTest::newRow("last partition asks for more than is left") << QVariantList{ entry(2, "A", 50.0f),
            entry(2, "B", 50.0f, 40.0) } << 64.0 << mib << QStringList{ "warningDoesNotFit" };
        // 10 percent of 64 GB is 6.4 GB: less than the minimum of 8 here, but enough for the
        // minimum of 6 in the next row.
        QTest::newRow("minimum a share cannot meet") << QVariantList{ entry(2, "A", 10.0f, 0.0, 8.0),
            entry(2, "B", 90.0f) } << 64.0 << mib << QStringList{ "warningMinimumNotMet" };
        QTest::newRow("minimum the share meets")
            << QVariantList{ entry(2, "A", 10.0f, 0.0, 6.0), entry(2, "B", 90.0f) } << 64.0 << mib << QStringList{};
        // 0.5 percent of 4 GB is 20.48 MiB, which draws the warning.
        QTest::newRow("FAT too small for FAT32") << QVariantList{ entry(5, "EFI", 0.5f), entry(2, "Root", 99.5f) }
                                                 << 4.0 << mib << QStringList{ "warningFatTooSmall" };
        // The fixed size of 33/1024 GB, which is 33 MiB, takes precedence over the share of 1
        // percent, and no warning is expected.
        QTest::newRow("FAT of 33 MiB") << QVariantList{ entry(5, "EFI", 1.0f, 33.0 / 1024.0), entry(2, "Root", 99.0f) }
                                       << 4.0 << mib << QStringList{};
        QTest::newRow("unknown file-system code") << QVariantList{ entry(2, "A", 50.0f), entry(7, "Odd", 50.0f) }
                                                  << 64.0 << mib << QStringList{ "warningUnknownFileSystem" };
        // An entry without the key is treated like one with an unknown code; it does not get a
        // default file system.
        QTest::newRow("entry without a file system")
            << QVariantList{ entry(2, "A", 50.0f), QVariantMap{ { "percentSize", 50.0 } } } << 64.0 << mib
            << QStringList{ "warningUnknownFileSystem" };
        // The share of A already fills the disk, so the total is right and only the entry with
        // neither share nor size is reported.
        QTest::newRow("partition without a size") << QVariantList{ entry(2, "A", 100.0f), entry(2, "Empty", 0.0f) }
                                                  << 64.0 << mib << QStringList{ "warningNoSize" };
        // Two warnings for one entry: the number is refused, and without it the entry has no size.
        // The total is still 100, so nothing is said about the shares.
        QTest::newRow("negative share") << QVariantList{ entry(2, "A", 100.0f), entry(2, "B", -5.0f) } << 64.0 << mib
                                        << QStringList{ "warningInvalidNumber", "warningNoSize" };
        // The text "nan" converts to a real NaN, so a plain check for a failed conversion would
        // not catch it.
        QTest::newRow("share that reads as no number") << QVariantList{
            entry(2, "A", 100.0f), QVariantMap{ { "fileSystem", 2 }, { "percentSize", QStringLiteral("nan") } }
        } << 64.0 << mib << QStringList{ "warningInvalidNumber", "warningNoSize" };
        QTest::newRow("free space before the first partition") << QVariantList{ freeSpace(10.0f), entry(2, "A", 90.0f) }
                                                               << 64.0 << mib << QStringList{ "warningFreeSpaceFirst" };
        QTest::newRow("no partitions") << QVariantList{} << 64.0 << mib << QStringList{ "warningNoPartitions" };
        // 0.001 GB is about 1.02 MiB. The first partition starts at 1 MiB, so nothing useful is
        // left behind it.
        QTest::newRow("disk too small") << QVariantList{ entry(2, "A", 100.0f) } << 0.001 << mib
                                        << QStringList{ "warningDiskTooSmall" };
        QTest::newRow("no disk size") << QVariantList{ entry(2, "A", 100.0f) } << -1.0 << mib
                                      << QStringList{ "warningDiskSize" };
        // 4096 bytes is a common sector alignment, but the script gives its positions in whole
        // MiB.
        QTest::newRow("alignment below 1 MiB")
            << QVariantList{ entry(2, "A", 100.0f) } << 64.0 << 4096.0 << QStringList{ "warningAlignment" };
        // The usual GPT has 128 entries, so 130 is two too many. Only one warning is expected for
        // the plan, not one for each surplus partition.
        QTest::newRow("more partitions than GPT holds")
            << equalShares(130) << 64.0 << mib << QStringList{ "warningTooManyPartitions" };
    }

    void warnings()
    {
        QFETCH(QVariantList, entries);
        QFETCH(double, diskGB);
        QFETCH(double, alignmentBytes);
        QFETCH(QStringList, keys);
        const PartitionScript script = generated(entries, diskGB, OutputFormat::Both, alignmentBytes);
        QCOMPARE(keysOf(script.warnings()), keys);
        // A text equal to its key means the table has no such entry, and a percent sign left over
        // means a placeholder was not filled. The warning texts therefore cannot use a percent
        // sign of their own.
        for (const ScriptWarning &warning : script.warnings())
            QVERIFY2(warning.text != warning.key && !warning.text.contains(u'%'), qPrintable(warning.text));
    }

    // An entry that is left out must still take up its room, or the partitions after it would move
    // to other positions on the disk.
    void leftOutEntriesKeepTheOthersInPlace()
    {
        const QVariantList entries{ entry(2, "A", 25.0f), entry(9, "Odd", 25.0f), entry(2, "B", 50.0f) };
        const PartitionScript script = generated(entries);
        const QStringList lines = partitionLines(script.sfdisk());
        // 64 GB is 65536 MiB. A and the unknown entry take a quarter each, so B starts at 32768
        // MiB plus the 1 MiB in front of the first partition.
        QCOMPARE(lines.size(), 2);
        // The unknown entry's quarter stays free: B starts at half the disk past the GPT header.
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("start=%1MiB,").arg(32 * 1024 + 1)), qPrintable(lines.at(1)));
        // Definition files carry no positions, so the gap is written as padding behind A. Weights
        // are hundredths of a percent: 25 percent gives 2500.
        QCOMPARE(script.repart().size(), 2);
        QVERIFY(script.repart().at(0).text.contains(QLatin1String("\nPaddingWeight=2500\n")));
    }

    // The reason column holds a key of the text table, so the check works on the translated reason
    // and not on fixed wording.
    void unsafeNamesAreLeftOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // Inside name="..." the quote would end the field, and the rest would be read as a type of
        // its own.
        QTest::newRow("quote that opens another field") << "x\", type=EF00"
                                                        << "reasonQuote";
        QTest::newRow("single quote") << "it's"
                                      << "reasonQuote";
        QTest::newRow("backslash") << "back\\slash"
                                   << "reasonBackslash";
        QTest::newRow("trailing backslash continues a line") << "data\\"
                                                             << "reasonBackslash";
        QTest::newRow("newline") << "a\nb"
                                 << "reasonControl";
        // In a definition file a line break would end the Label line, and the next line would
        // start another section.
        QTest::newRow("new repart section") << "\n[Partition]"
                                            << "reasonControl";
        QTest::newRow("carriage return") << "a\rType=swap"
                                         << "reasonControl";
        QTest::newRow("tab") << "a\tb"
                             << "reasonControl";
        // Terminals act on this sequence when the text is printed, here by changing the colour.
        QTest::newRow("escape character") << "a\x1b[31m"
                                          << "reasonControl";
        QTest::newRow("delete character") << "a\x7f"
                                          << "reasonControl";
        // U+2028 lies outside the ASCII control range but breaks lines in many programs, so it is
        // refused for the same reason as a newline.
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b") << "reasonControl";
        // U+202E makes the characters after it display in reverse, so this name would be shown
        // with "exe.jpg" at its end.
        QTest::newRow("right-to-left override") << QString::fromUtf16(u"abc\u202Egpj.exe") << "reasonControl";
        // Half a surrogate pair is no character and has no valid form in UTF-8, the encoding of
        // the definition files.
        QTest::newRow("unpaired surrogate") << QString(QChar(0xD800)) << "reasonControl";
        // A GPT name field holds 36 UTF-16 units, so this is one too many.
        QTest::newRow("37 units") << QString(37, u'n') << "reasonTooLong";
        // Each of these characters takes two units, so 19 make 38 and the name is also too long.
        // The reason given is still the characters themselves, since shortening the name would not
        // help.
        QTest::newRow("19 characters outside the BMP")
            << QString::fromUtf8(QByteArray("\xF0\x9F\x92\xBE").repeated(19)) << "reasonOutsideBmp";
        // 18 characters are 36 units and would fit by length, so only the characters stand in the
        // way of the sfdisk name. In UTF-8 they take 72 bytes, too many for the repart label.
        QTest::newRow("18 characters outside the BMP")
            << QString::fromUtf8(QByteArray("\xF0\x9F\x92\xBE").repeated(18)) << "reasonOutsideBmp";
        QTest::newRow("leading space") << " Data"
                                       << "reasonOuterSpace";
        QTest::newRow("trailing space") << "Data "
                                        << "reasonOuterSpace";
    }

    // Only the name is dropped: the partition stays in both outputs with its size and type. The
    // first partition has a plain name and shows that the refusal does not spread to its
    // neighbour.
    void unsafeNamesAreLeftOut()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const PartitionScript script = generated({ entry(2, "Safe", 50.0f), entry(2, name, 50.0f) });

        // One warning for the entry, although both outputs leave the name out.
        QCOMPARE(keysOf(script.warnings()), QStringList{ "warningNameRefused" });
        QVERIFY(script.warnings().first().text.contains(textsOf("en")(reason)));
        QVERIFY2(!script.warnings().first().text.contains(name), "a refused name is never echoed");

        const QStringList sfdiskLines = script.sfdisk().split(u'\n', Qt::SkipEmptyParts);
        // A line break carried over from the name would raise this count.
        QCOMPARE(sfdiskLines.size(), 3); // the label and two partitions
        QVERIFY(sfdiskLines.at(1).contains(QLatin1String("name=\"Safe\"")));
        QVERIFY2(!sfdiskLines.at(2).contains(QLatin1String("name=")), qPrintable(sfdiskLines.at(2)));
        QVERIFY(!script.sfdisk().contains(QLatin1String("EF00")));

        QCOMPARE(script.repart().size(), 2);
        const QString text = script.repart().at(1).text;
        QVERIFY2(!text.contains(QLatin1String("Label=")), qPrintable(text));
        // The counts catch a name that adds a second section or a second Type line, which a check
        // for Label alone would miss.
        QCOMPARE(text.count(QLatin1String("[Partition]")), 1);
        QCOMPARE(text.count(QLatin1String("Type=")), 1);
        // Without a usable name the file falls back to "partition". The number comes from the
        // position in the plan, starting at 10, so the second entry gets 11.
        QCOMPARE(script.repart().at(1).fileName, QStringLiteral("11-partition.conf"));
    }

    // The second column is the text expected after Label=. It differs from the name only where a
    // percent sign occurs.
    void safeNamesPassUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("comma inside the quoted field") << "EFI, boot"
                                                       << "EFI, boot";
        QTest::newRow("equals and semicolon") << "a=b; c"
                                              << "a=b; c";
        // systemd-repart expands specifiers such as %m in a label. Doubling the sign makes it
        // literal, while sfdisk gets the name as it is.
        QTest::newRow("percent is doubled for repart") << "100% data"
                                                       << "100%% data";
        QTest::newRow("repart specifier") << "%m"
                                          << "%%m";
        QTest::newRow("umlaut") << QString::fromUtf8("Daten-Ü") << QString::fromUtf8("Daten-Ü");
        // Exactly at the limit, and in ASCII 36 units are also 36 bytes.
        QTest::newRow("36 units") << QString(36, u'x') << QString(36, u'x');
        // This letter takes two bytes in UTF-8, so 18 of them reach the limit of the repart label
        // while using only half of the sfdisk one.
        QTest::newRow("36 bytes of UTF-8")
            << QString::fromUtf8("\xc3\x9c").repeated(18) << QString::fromUtf8("\xc3\x9c").repeated(18);
        QTest::newRow("inner spaces") << "My  Data"
                                      << "My  Data";
    }

    void safeNamesPassUnchanged()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        const PartitionScript script = generated({ entry(2, name, 100.0f) });
        QCOMPARE(keysOf(script.warnings()), QStringList{});
        // The name is the last field of the line, so endsWith also proves that nothing follows the
        // closing quote.
        QVERIFY(partitionLines(script.sfdisk()).value(0).endsWith(QStringLiteral("name=\"%1\"").arg(name)));
        QVERIFY(script.repart().value(0).text.contains(QStringLiteral("\nLabel=%1\n").arg(label)));
        // File names are stricter than labels: commas, spaces, percent signs and the like must not
        // get through. Letters beyond ASCII, such as umlauts, are allowed.
        for (const QChar c : script.repart().value(0).fileName)
            QVERIFY2(
                c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.', qPrintable(script.repart()[0].fileName));
    }

    // The two limits differ. The sfdisk name takes 36 UTF-16 units without characters outside the
    // BMP, the repart label 36 bytes of UTF-8 with them. A name can therefore be fine for one
    // output and not for the other.
    void eachOutputLeavesOutWhatItsToolCannotStore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<bool>("inSfdisk");
        QTest::addColumn<bool>("inRepart");
        QTest::addColumn<QStringList>("warnings");
        // 11 bytes in UTF-8, so the label has room for it; only the last character keeps it out of
        // the sfdisk line.
        const QString backup = QString::fromUtf8("Backup \xF0\x9F\x92\xBE");
        // 19 units but 38 bytes: within the limit for sfdisk and two bytes over the one for
        // repart.
        const QString umlauts = QString::fromUtf8("\xc3\x84").repeated(19);
        QTest::newRow("outside the BMP, both")
            << backup << OutputFormat::Both << false << true << QStringList{ "warningNameRefused" };
        // The same name as above, but no sfdisk script is asked for, so its limit raises no
        // warning.
        QTest::newRow("outside the BMP, repart only")
            << backup << OutputFormat::Repart << false << true << QStringList{};
        QTest::newRow("38 bytes of UTF-8, both")
            << umlauts << OutputFormat::Both << true << false << QStringList{ "warningNameRefused" };
        QTest::newRow("38 bytes of UTF-8, sfdisk only")
            << umlauts << OutputFormat::Sfdisk << true << false << QStringList{};
    }

    void eachOutputLeavesOutWhatItsToolCannotStore()
    {
        QFETCH(QString, name);
        QFETCH(OutputFormat, format);
        QFETCH(bool, inSfdisk);
        QFETCH(bool, inRepart);
        QFETCH(QStringList, warnings);
        const PartitionScript script = generated({ entry(2, name, 100.0f) }, 64.0, format);
        QCOMPARE(keysOf(script.warnings()), warnings);
        // Where the format leaves out the sfdisk script its text is empty, which also counts as
        // not containing the name.
        QCOMPARE(script.sfdisk().contains(QStringLiteral("name=\"%1\"").arg(name)), inSfdisk);
        QCOMPARE(script.repart().value(0).text.contains(QStringLiteral("\nLabel=%1\n").arg(name)), inRepart);
    }

    // An output that was not asked for stays empty. Names and formats must convert both ways,
    // since the chosen format is stored by name.
    void outputFormatChoosesTheTexts()
    {
        const QVariantList entries{ entry(2, "A", 100.0f) };
        QVERIFY(!generated(entries, 64.0, OutputFormat::Sfdisk).sfdisk().isEmpty());
        QVERIFY(generated(entries, 64.0, OutputFormat::Sfdisk).repart().isEmpty());
        QVERIFY(generated(entries, 64.0, OutputFormat::Repart).sfdisk().isEmpty());
        QCOMPARE(generated(entries, 64.0, OutputFormat::Repart).repart().size(), 1);
        for (const auto format : { OutputFormat::Sfdisk, OutputFormat::Repart, OutputFormat::Both })
            QCOMPARE(outputFormatNamed(nameOfOutputFormat(format)), format);
        // An unknown name gives no value instead of a default; choosing one is left to the caller.
        QCOMPARE(outputFormatNamed("fdisk"), std::nullopt);
    }

    // This dictionary is what other code reads, so its keys and the start of both texts are fixed
    // here.
    void resultAsDictionary()
    {
        const QVariantMap map = generated({ entry(2, "A", 50.0f) }).toVariantMap();
        // QVariantMap returns its keys sorted, so the expected list is alphabetical. The extra
        // parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(map.keys(), (QStringList{ "repart", "sfdisk", "warnings" }));
        QVERIFY(map.value("sfdisk").toString().startsWith(QLatin1String("label: gpt\n")));
        const QVariantMap definition = map.value("repart").toList().value(0).toMap();
        QCOMPARE(definition.value("fileName").toString(), QStringLiteral("10-A.conf"));
        QVERIFY(definition.value("text").toString().startsWith(QLatin1String("[Partition]\n")));
        // The plan holds only 50 percent, so exactly the warning about the total is expected.
        QCOMPARE(map.value("warnings").toList().size(), 1);
    }

    // systemd-repart reads its definitions in the order of their file names, so that order has to
    // match the plan. With 100 partitions, two-digit numbers starting at 10 would run out after
    // 90, and a name starting with "100-" would sort before "11-".
    void definitionFileNamesSortInPlanOrder()
    {
        const PartitionScript script = generated(equalShares(100));
        QCOMPARE(script.repart().size(), 100);
        QStringList names;
        for (const RepartDefinition &definition : script.repart())
            names.append(definition.fileName);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(sorted, names);
    }

    // Comparing the full key lists finds a text missing in German as well as one left over there.
    void everyLanguageHasEveryText()
    {
        const QStringList english = keysOfTable("en");
        QVERIFY(!english.isEmpty());
        QCOMPARE(keysOfTable("de"), english);
    }
};

QTEST_GUILESS_MAIN(TestPartitionScript)
#include "tst_partition_script.moc"
