/*
 * Checks the record of one partition: the name it shows, the floor on its view height, its initial
 * values and what a copy carries over, then the lookup tables for file system codes and roles. A
 * test that has a partner with the suffix _data runs once per row added there, and QFETCH and
 * QTEST read the row's columns by name. The tests share no state, so their order does not matter.
 */
#include "model/PartitionRecord.h"
#include "model/PartitionRole.h"

#include <QTest>

class TestPartitionRecord : public QObject {
    Q_OBJECT
private slots:
    void initialRecordIsFreeSpace()
    {
        const PartitionRecord record;
        QVERIFY(record.isFreeSpace());
        QCOMPARE(record.volumeName(), QStringLiteral("freeSpace"));
        QCOMPARE(record.percentOfTotal(), 0.0f);
        QCOMPARE(record.currentViewHeight(), 0.0f);
    }

    void volumeName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QVariant>("name"); // invalid: no name
        QTest::addColumn<QString>("expected");
        QTest::newRow("no name") << 2 << QVariant() << "untitled";
        QTest::newRow("free space hides its name") << -1 << QVariant(QStringLiteral("Data")) << "freeSpace";
        QTest::newRow("empty name is kept") << 1 << QVariant(QString()) << "";
        QTest::newRow("proposed name") << 5 << QVariant(QStringLiteral("EFI")) << "EFI";
        QTest::newRow("unknown code keeps the name") << 0 << QVariant(QStringLiteral("X")) << "X";
    }
    void volumeName()
    {
        QFETCH(int, code);
        QFETCH(QVariant, name);
        // The column holds a QVariant so that a row can tell no name from an empty one.
        // QVariant(QString()) is valid and becomes an optional holding an empty text, while
        // QVariant() becomes nullopt and ends up as "untitled".
        const std::optional<QString> proposed = name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
        const PartitionRecord record(10.0f, proposed, code);
        QTEST(record.volumeName(), "expected");
    }

    // The setter applies the floor. A record that never had a height set still reads 0, as the
    // tests of initial values expect.
    void viewHeightHasAFloorOfTwenty_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("stored");
        QTest::newRow("below") << 5.0f << 20.0f;
        QTest::newRow("at") << 20.0f << 20.0f;
        QTest::newRow("above") << 57.5f << 57.5f;
        QTest::newRow("negative") << -3.0f << 20.0f;
        // NaN compares false with every number, so a floor written as a plain less-than test would
        // let it through.
        QTest::newRow("NaN never reaches the geometry") << std::numeric_limits<float>::quiet_NaN() << 20.0f;
    }
    void viewHeightHasAFloorOfTwenty()
    {
        QFETCH(float, height);
        PartitionRecord record;
        record.setCurrentViewHeight(height);
        QTEST(record.currentViewHeight(), "stored");
    }

    void initWithPercentStoresValuesUnchanged()
    {
        const PartitionRecord record(33.3f, std::nullopt, 5);
        QCOMPARE(record.percentOfTotal(), 33.3f);
        QCOMPARE(record.fileSystem(), 5);
        QVERIFY(!record.proposedName());
        QVERIFY(!record.locked());
        QVERIFY(!record.selected());
        QCOMPARE(record.absoluteSize(), 0.0);
        QCOMPARE(record.minimumSize(), 0.0);
        QCOMPARE(record.currentViewHeight(), 0.0f);
    }

    void copyDropsSizesAndRaisesHeight()
    {
        PartitionRecord source(42.0f, QStringLiteral("Data"), 3);
        // The setter raises 10 to 20 here already, so the source holds 20 when it is copied.
        source.setCurrentViewHeight(10.0f);
        source.setAbsoluteSize(40.0);
        source.setMinimumSize(5.0);
        source.setMaximumSize(50.0);
        source.setPartitionType(QStringLiteral("home"));
        source.setLocked(true);
        source.setSelected(true);
        source.setPartitionViewShrunk(true);
        const auto copy = source.copy();
        QCOMPARE(copy->currentViewHeight(), 20.0f);
        QCOMPARE(copy->absoluteSize(), 0.0);
        QCOMPARE(copy->minimumSize(), 0.0);
        QCOMPARE(copy->maximumSize(), 0.0);
        QCOMPARE(copy->partitionType(), QStringLiteral("home"));
        QCOMPARE(copy->fileSystem(), 3);
        QCOMPARE(copy->percentOfTotal(), 42.0f);
        QVERIFY(copy->locked() && copy->selected() && copy->partitionViewShrunk());
        // The name text is shared, not copied.
        QVERIFY(copy->proposedName()->constData() == source.proposedName()->constData());
    }

    void fileSystemTableBothWays()
    {
        // Going from code to key and back must give the same code, so two entries with different
        // codes may not share a key. The dereference relies on a key being found for each code in
        // the table.
        for (const auto &entry : FileSystemCode::table()) {
            QCOMPARE(FileSystemCode::codeForKey(*FileSystemCode::keyForCode(entry.code)), entry.code);
        }
        QVERIFY(!FileSystemCode::keyForCode(0));
        QVERIFY(!FileSystemCode::codeForKey(QStringLiteral("ext4")));
    }

    void roleTableStartsWithAutomatic()
    {
        const auto roles = PartitionRole::table();
        QCOMPARE(QLatin1String(roles.front().shortName), QLatin1String(""));
        // A null text finds the entry with the empty short name, so an unset role maps to the
        // automatic one.
        QCOMPARE(PartitionRole::keyForShortName(QString()), QStringLiteral("roleAutomatic"));
        QCOMPARE(PartitionRole::keyForShortName(QStringLiteral("esp")), QStringLiteral("roleEsp"));
        // The lookup is case-sensitive: "esp" is found, "ESP" is not.
        QVERIFY(!PartitionRole::keyForShortName(QStringLiteral("ESP")));
    }
};

QTEST_GUILESS_MAIN(TestPartitionRecord)
#include "tst_partition_record.moc"
