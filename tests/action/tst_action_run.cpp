/*
 * Gives the same parameters and input to the action that has a view and to the one that only runs,
 * and compares the JSON of both results byte for byte. Both go through runText, which runs, closes
 * and writes them in the same way. A last test checks the two plugin libraries in the bundle.
 */
#include "ActionFixture.h"
#include "BundleAction.h"

#include "action/DiskLayoutRunAction.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QTest>

namespace {

const QString kBundleDir = QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/DiskLayout.action");

// The opened action's run result as the program writes it; the action is closed after it.
QByteArray runText(pipeworks::PWBundleAction &action, const QVariant &input)
{
    // The result is taken before the action is closed and is written out after it, from a value
    // held here.
    const pipeworks::RunValue result = action.runWithInputFromActionError(input, nullptr, nullptr);
    action.closed();
    return pipeworks::JsonWriter::runValueToJson(result);
}

} // namespace

// The run library's action hands on what the action with its view hands on.
class TestActionRun : public QObject {
    Q_OBJECT
private slots:
    void runWithoutTheViewGivesTheSameResult_data()
    {
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<QString>("language");
        // Shares such as 33.3 have no exact float, so a different rounding on either side would
        // show in the text.
        const QVariantList twoParts{ partitionEntry(2, "System", 33.3f, true, 20.0), partitionEntry(5, "Data", 66.7f) };
        QVariantMap unknownKeys = partitionEntry(1, "EFI", 0.5f);
        unknownKeys.insert("partitionType", "esp");
        unknownKeys.insert("maximumSize", 1.0);
        unknownKeys.insert("comment", "kept");
        QTest::newRow("two partitions") << withPartitions(twoParts) << "en";
        QTest::newRow("shares that add up to more than 100 %")
            << withPartitions({ partitionEntry(2, "A", 80.0f), partitionEntry(2, "B", 70.0f) }) << "en";
        QTest::newRow("role, maximum and unknown keys") << withPartitions({ unknownKeys }) << "en";
        QTest::newRow("no partitions, German name") << QVariantMap() << "de";
        QTest::newRow("partitions that are no list")
            << QVariantMap{ { "partitions", "none" }, { "specifyTarget", true }, { "targetVolume", "sda" } } << "en";
    }

    void runWithoutTheViewGivesTheSameResult()
    {
        QFETCH(QVariantMap, parameters);
        QFETCH(QString, language);
        const std::unique_ptr<OpenedAction> withView = openAction(parameters, language);
        QVERIFY(withView);
        auto withoutView = makeBundleAction<DiskLayoutRunAction>(kBundleDir, parameters, language);
        QVERIFY(withoutView);
        withoutView->opened();
        // A dictionary with a key, a value that is no dictionary and an empty dictionary: both
        // actions must treat each kind alike.
        const QVariant input = QVariantList{ QVariantMap{ { "disk", "sda" } }, 7, QVariantMap() };
        const QByteArray expected = runText(*withView->action, input);
        // Two runs that both came out empty would also be equal, so the expected text must first
        // hold a plan.
        QVERIFY(expected.contains("partitionInfo"));
        QCOMPARE(runText(*withoutView, input), expected);
    }

    void pluginsMakeTheActions()
    {
        QCOMPARE(pluginFault<DiskLayoutAction>(kBundleDir, "libDiskLayout.so", "pipeworks.disklayout"), QString());
        QCOMPARE(
            pluginFault<DiskLayoutRunAction>(kBundleDir, "libDiskLayoutRun.so", "pipeworks.disklayout"), QString());
    }
};

QTEST_MAIN(TestActionRun)
#include "tst_action_run.moc"
