/*
 * Checks how a plan is turned into a list of dictionaries and read back from it. recordFromEntry
 * makes one record from one entry and partitionsFromArray a whole plan; entryFromRecord and
 * arrayFromPartitionList go the other way. Reading replaces missing or unusable values with
 * defaults, and keys it does not know are kept in otherEntryKeys so that writing returns them. Six
 * keys are written for each partition, and the role and the maximum are added when set. Height,
 * selection and the shrunk state are not part of an entry.
 */
#include "model/PlanParameters.h"

#include <QTest>

using namespace PlanParameters;

class TestPlanParameters : public QObject {
    Q_OBJECT
private slots:
    void oneEqualPartitionWritesTheDefaultEntry()
    {
        // %d is replaced by the number of the partition, counting from 1.
        const auto plan = equalPartitions(1, QStringLiteral("Untitled %d"));
        const QVariantList entries = arrayFromPartitionList(plan.get());
        QCOMPARE(entries.size(), 1);
        const QVariantMap entry = entries.first().toMap();
        QCOMPARE(entry.value(kFileSystemKey).toInt(), 2);
        QCOMPARE(entry.value(kPercentSizeKey).toFloat(), 100.0f);
        QCOMPARE(entry.value(kAbsoluteSizeKey).toDouble(), 0.0);
        QCOMPARE(entry.value(kMinimumSizeKey).toDouble(), 0.0);
        QCOMPARE(entry.value(kLockedKey).toBool(), false);
        QCOMPARE(entry.value(kVolumeNameKey).toString(), QStringLiteral("Untitled 1"));
        // The count shows that the role and the maximum, which equalPartitions leaves unset, add
        // no keys.
        QCOMPARE(entry.size(), 6);
    }

    void equalPartitionsInSinglePrecision()
    {
        // The float nearest to a third of 100 is about 33.333332, so three of them make about
        // 99.999996. The check below multiplies as double because a float product would round to
        // 100 and hide the gap.
        const auto three = equalPartitions(3, QStringLiteral("P%d"));
        QCOMPARE(three->size(), size_t(3));
        for (const auto &record : *three)
            QCOMPARE(record->percentOfTotal(), 100.0f / 3.0f);
        // Nothing corrects the sum, which falls short of 100 when added exactly.
        QVERIFY(3.0 * double(three->at(0)->percentOfTotal()) < 100.0);

        const auto sixteen = equalPartitions(16, QStringLiteral("P%d"));
        QCOMPARE(sixteen->size(), size_t(16));
        for (size_t i = 0; i < sixteen->size(); ++i) {
            QCOMPARE(sixteen->at(i)->percentOfTotal(), 6.25f);
            QCOMPARE(sixteen->at(i)->volumeName(), QStringLiteral("P%1").arg(i + 1));
            QVERIFY(!sixteen->at(i)->locked());
        }
    }

    void entriesReadBack_data()
    {
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<float>("percent");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("volumeName");
        QTest::addColumn<double>("absolute");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<bool>("locked");

        // A missing code reads as 0 and a missing name as none, which is shown as "untitled". The
        // share is given as an int here, so numbers need not be stored as floating point.
        QTest::newRow("only a share") << QVariant(QVariantMap{ { kPercentSizeKey, 40 } }) << 40.0f << 0 << "untitled"
                                      << 0.0 << 0.0 << false;
        QTest::newRow("share as text") << QVariant(QVariantMap{ { kPercentSizeKey, QStringLiteral("12.5") } }) << 12.5f
                                       << 0 << "untitled" << 0.0 << 0.0 << false;
        QTest::newRow("empty name kept") << QVariant(
            QVariantMap{ { kVolumeNameKey, QString() }, { kFileSystemKey, 1 } })
                                         << 0.0f << 1 << "" << 0.0 << 0.0 << false;
        // QVariant could turn 17 into the text "17". The stored type decides instead, so a number
        // is treated as if the key were missing.
        QTest::newRow("name that is no text is missing")
            << QVariant(QVariantMap{ { kVolumeNameKey, 17 }, { kFileSystemKey, 2 } }) << 0.0f << 2 << "untitled" << 0.0
            << 0.0 << false;
        QTest::newRow("unknown code kept") << QVariant(QVariantMap{ { kFileSystemKey, 99 }, { kVolumeNameKey, "X" } })
                                           << 0.0f << 99 << "X" << 0.0 << 0.0 << false;
        QTest::newRow("everything") << QVariant(QVariantMap{ { kFileSystemKey, 5 }, { kVolumeNameKey, "EFI" },
            { kPercentSizeKey, 75.0 }, { kAbsoluteSizeKey, 1.5 }, { kMinimumSizeKey, 10.0 }, { kLockedKey, true } })
                                    << 75.0f << 5 << "EFI" << 1.5 << 10.0 << true;
        // Even a plain text yields a record; with no keys to read, each field takes the value for
        // a missing one.
        QTest::newRow("not a dictionary reads as an empty entry")
            << QVariant(QStringLiteral("junk")) << 0.0f << 0 << "untitled" << 0.0 << 0.0 << false;
    }
    void entriesReadBack()
    {
        QFETCH(QVariant, entry);
        const auto record = recordFromEntry(entry);
        QTEST(record->percentOfTotal(), "percent");
        QTEST(record->fileSystem(), "code");
        QTEST(record->volumeName(), "volumeName");
        QTEST(record->absoluteSize(), "absolute");
        QTEST(record->minimumSize(), "minimum");
        QTEST(record->locked(), "locked");
        // The view state does not come from the entry, so it has the values of a new record. The
        // height is not raised to 20 because none is set.
        QCOMPARE(record->currentViewHeight(), 0.0f);
        QVERIFY(!record->selected() && !record->partitionViewShrunk());
    }

    void roundTripKeepsEverythingButPaneState()
    {
        // Four cases in one plan: free space with a name, an entry with a minimum and a lock, no
        // name, and an empty name. The shares make 25 + 75 + 30 + 5 = 135.
        const QVariantList entries{
            QVariantMap{ { kFileSystemKey, -1 }, { kVolumeNameKey, "ignored" }, { kPercentSizeKey, 25.0 } },
            QVariantMap{ { kFileSystemKey, 5 }, { kVolumeNameKey, "Boot" }, { kPercentSizeKey, 75.0 },
                { kMinimumSizeKey, 10.0 }, { kLockedKey, true } },
            QVariantMap{ { kFileSystemKey, 2 }, { kPercentSizeKey, 30.0 } },
            QVariantMap{ { kFileSystemKey, 1 }, { kVolumeNameKey, QString() }, { kPercentSizeKey, 5.0 } },
        };
        // Shares need not add up to 100: nothing is corrected.
        const auto plan = partitionsFromArray(entries);
        const QVariantList written = arrayFromPartitionList(plan.get());
        QCOMPARE(written.size(), 4);
        QCOMPARE(written[0].toMap().value(kVolumeNameKey).toString(), QStringLiteral("freeSpace"));
        QCOMPARE(written[1].toMap().value(kLockedKey).toBool(), true);
        QCOMPARE(written[1].toMap().value(kMinimumSizeKey).toDouble(), 10.0);
        QCOMPARE(written[2].toMap().value(kVolumeNameKey).toString(), QStringLiteral("untitled"));
        // An empty name is a name: it is written back empty, not as "untitled".
        QCOMPARE(written[3].toMap().value(kVolumeNameKey).toString(), QString());
        // The first pass fills in what was missing, such as "untitled" and sizes of 0. The second
        // starts from complete entries and must change nothing, although "untitled" is now read as
        // a real name.
        const auto again = partitionsFromArray(written);
        QCOMPARE(arrayFromPartitionList(again.get()), written);
    }

    void unknownKeysOfAnEntryAreWrittenBack()
    {
        const QVariantMap uuid{ { QStringLiteral("uuid"), QStringLiteral("0fc63daf") },
            { QStringLiteral("note"), QVariantMap{ { QStringLiteral("by"), QStringLiteral("Kim") } } } };
        QVariantMap entry = uuid;
        entry.insert(kFileSystemKey, 2);
        entry.insert(kPercentSizeKey, 100.0);
        const auto plan = partitionsFromArray({ entry });
        // The code and the share are known keys and are left out here; otherwise an old value
        // could compete with the current one on writing.
        QCOMPARE(plan->at(0)->otherEntryKeys(), uuid);
        // An edit of the partition keeps them; what it knows is written as it is now.
        plan->at(0)->setPercentOfTotal(40.0f);
        const QVariantMap written = arrayFromPartitionList(plan.get()).value(0).toMap();
        QCOMPARE(written.value(QStringLiteral("uuid")), uuid.value(QStringLiteral("uuid")));
        QCOMPARE(written.value(QStringLiteral("note")), uuid.value(QStringLiteral("note")));
        QCOMPARE(written.value(kPercentSizeKey).toFloat(), 40.0f);
        // Six known keys and the two unknown ones, uuid and note.
        QCOMPARE(written.size(), 8);
    }

    void roleAndMaximumAreWrittenOnlyWhenSet_data()
    {
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<QString>("role");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QStringList>("writtenKeys");
        const QVariantMap plain{ { kFileSystemKey, 2 }, { kVolumeNameKey, "Root" }, { kPercentSizeKey, 30.0 } };
        // These keys are written whether or not the entry had them: plain has three, and six come
        // back.
        const QStringList six{ kAbsoluteSizeKey, kFileSystemKey, kLockedKey, kMinimumSizeKey, kPercentSizeKey,
            kVolumeNameKey };
        QVariantMap both = plain;
        both.insert(kPartitionTypeKey, QStringLiteral("root"));
        both.insert(kMaximumSizeKey, 100.0);
        QVariantMap unknownRole = plain;
        unknownRole.insert(kPartitionTypeKey, QStringLiteral("future-role"));
        QVariantMap roleNoText = plain;
        roleNoText.insert(kPartitionTypeKey, 3);
        QVariantMap maximumAsText = plain;
        maximumAsText.insert(kMaximumSizeKey, QStringLiteral("12.5"));
        // 0 is the value for no maximum, so the key is dropped on writing although the entry had
        // it.
        QVariantMap zeroMaximum = plain;
        zeroMaximum.insert(kMaximumSizeKey, 0.0);
        QTest::newRow("neither: stored as before") << plain << "" << 0.0 << six;
        QTest::newRow("both") << both << "root" << 100.0
                              << QStringList(six) + QStringList{ kMaximumSizeKey, kPartitionTypeKey };
        QTest::newRow("a role this program does not know is kept")
            << unknownRole << "future-role" << 0.0 << QStringList(six) + QStringList{ kPartitionTypeKey };
        QTest::newRow("a role that is no text is missing") << roleNoText << "" << 0.0 << six;
        QTest::newRow("a maximum as text")
            << maximumAsText << "" << 12.5 << QStringList(six) + QStringList{ kMaximumSizeKey };
        QTest::newRow("a maximum of 0 is none") << zeroMaximum << "" << 0.0 << six;
    }
    void roleAndMaximumAreWrittenOnlyWhenSet()
    {
        QFETCH(QVariantMap, entry);
        QFETCH(QStringList, writtenKeys);
        const auto record = recordFromEntry(entry);
        QTEST(record->partitionType(), "role");
        QTEST(record->maximumSize(), "maximum");
        // A known key with an unusable value, such as the role 3, must not be taken for an unknown
        // one, or it would be written back.
        QVERIFY(record->otherEntryKeys().isEmpty());
        QStringList keys = entryFromRecord(*record).keys();
        // The expected keys are appended to the six, so both lists are sorted to compare them
        // regardless of order.
        keys.sort();
        writtenKeys.sort();
        QCOMPARE(keys, writtenKeys);
    }

    // A null plan is allowed and gives no entries.
    void noPlanWritesAnEmptyList() { QVERIFY(arrayFromPartitionList(nullptr).isEmpty()); }
};

QTEST_GUILESS_MAIN(TestPlanParameters)
#include "tst_plan_parameters.moc"
