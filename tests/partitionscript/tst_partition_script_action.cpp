/*
 * Checks the partition script action from a plan to the finished script, its warnings and its
 * view. Plans built with the fixtures go in under the key "partitionInfo", either one dictionary
 * at a time through scriptForInput or as a list through a run, and the results are compared as
 * script texts, ordered warning keys or JSON. The view tests open the action in a window, work its
 * controls and read the stored parameters back; the plug-in test loads the bundle's libraries. The
 * tests share no objects, but the two that need German number formats change the process-wide
 * default locale and put it back as their last step.
 */
#include "BundleAction.h"
#include "PlanFixtures.h"

#include "partitionscript/PartitionScriptViewAction.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworksview/ParameterBinding.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace partitionscript;
using namespace PlanFixtures;
using pipeworks::ParameterBinding;

namespace {

// The macro has to expand to a string literal, since it is joined to the bundle's name by literal
// concatenation at compile time.
const QString kBundleDir = QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/PartitionScript.action");

// Passing an empty map leaves the action at its starting values, 64 GB and 1 MiB. Callers check
// the pointer with QVERIFY before using it, so an action that could not be made ends that test
// instead of crashing the program.
std::unique_ptr<PartitionScriptViewAction> makeAction(const QVariantMap &parameters, const QString &language = "en")
{
    return makeBundleAction<PartitionScriptViewAction>(kBundleDir, parameters, language);
}

// The result carries no "diskSize", so a script made from it is measured against the diskSizeGB
// parameter until a test inserts a size of its own.
QVariantMap planInput(const QVariantList &entries)
{
    return { { "partitionInfo", info(entries) } };
}

} // namespace

// Qt Test calls each private slot as a test, except that a slot ending in _data runs first and
// fills the rows for the slot of the same name. Row columns are fetched by name, so the names in
// addColumn and QFETCH must match. The class has no fields: whatever a test needs it builds
// locally.
class TestPartitionScriptAction : public QObject {
    Q_OBJECT
private slots:
    void runAddsTheScriptToEveryPlan()
    {
        auto action = makeAction({});
        QVERIFY(action);
        const QVariantMap withPlan = planInput({ entry(2, "Data", 100.0f) });
        const QVariantMap withoutPlan{ { "other", 1 } };
        // One element has a plan, one is a dictionary without a plan and one is not a dictionary.
        // Only the first may change; the others must come out equal and in their old places, so
        // that a run never drops or reorders what it cannot use.
        const QVariantList input{ withPlan, withoutPlan, QStringLiteral("text") };
        QString error;
        const QVariantList output = action->runWithInputFromActionError(input, nullptr, &error).toVariant().toList();
        QVERIFY(error.isEmpty());
        QCOMPARE(output.size(), 3);
        const QVariantMap script = output.at(0).toMap().value("partitionScript").toMap();
        QVERIFY(script.value("sfdisk").toString().contains(QLatin1String("name=\"Data\"")));
        // One partition in the plan gives one repart definition, and a share of 100 percent gives
        // no warning.
        QCOMPARE(script.value("repart").toList().size(), 1);
        QCOMPARE(script.value("warnings").toList(), QVariantList{});
        // The script is added next to the plan and does not replace it.
        QCOMPARE(output.at(0).toMap().value("partitionInfo"), withPlan.value("partitionInfo"));
        QCOMPARE(output.at(1), QVariant(withoutPlan));
        QCOMPARE(output.at(2), QVariant(QStringLiteral("text")));
    }

    // A run resolves a plan once for disks alike; every dictionary still gets the script it gets alone.
    void runGivesEveryDiskItsOwnScript()
    {
        auto action = makeAction({});
        QVERIFY(action);
        // The shares add up to 0.5 + 80 + 19.5 = 100, so they cause no warning about the sum. The
        // fixed sizes, 0.5 and 10 GB, need 10.5 GB: they fit the 64 GB disks below but not the 8
        // GB one, so the same plan must not give both the same script.
        const QVariantMap plan = info(
            { withRole(entry(5, "EFI", 0.5f, 0.5), "esp"), entry(2, "Data", 80.0f, 10.0), entry(2, "Home", 19.5f) });
        const QVariantMap otherPlan = info({ entry(2, "Data", 100.0f) });
        const QVariantList held{ QVariantMap{ { "path", "/dev/sdb1" }, { "size", 500.0 * kGiB }, { "start", 1048576 },
            { "fileSystem", "ext4" }, { "label", "data" } } };
        const auto disk = [&](const QVariantMap &summary, double gigabytes, const QVariantMap &more) {
            QVariantMap element{ { "disk", "/dev/sdb" }, { "diskSize", gigabytes * kGiB },
                { "partitionInfo", summary } };
            // Inserting replaces a key that is already there, which lets a row below swap the
            // numeric "diskSize" for the text "64G".
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                element.insert(it.key(), it.value());
            return element;
        };
        // What a disk holds is handed on as the input gives it, whatever its texts and numbers (whole
        // sizes as integers, as Find Disks gives them, or as floating point like `held`'s).
        const QVariantList oddlyHeld{ QVariantMap{ { "path", QString("/dev/sdb1\u0007") + QChar(0xd800) },
                                          { "size", qlonglong(3 * kGiB / 2) }, { "start", "x" },
                                          { "fileSystem", "ext4" }, { "label", "a \"b\" \\ %1 \u00e9\U0001F600" },
                                          { "mountPoints", QStringList{ "/" } }, { "partitionType", 5 } },
            QVariantMap{ { "path", 7 }, { "size", QVariant() }, { "label", QVariantMap{ { "k", 1 } } },
                { "mountPoints", QVariantList{ 1, 2.5, "x" } } } };
        // Most elements repeat one plan and differ in a single respect, such as use, write
        // protection, table type, sector size or the form of the size. A script reused from an
        // earlier disk although that respect matters would differ from the one made alone. The
        // other plan and the empty plan check that reuse also stops when the plan itself changes.
        const QVariantList input{ disk(plan, 64, {}), disk(plan, 64, { { "inUse", true }, { "partitions", held } }),
            disk(plan, 64, { { "partitions", oddlyHeld }, { "partitionTable", "dos" } }),
            disk(plan, 64, { { "fileSystem", "ext4" }, { "label", "whole" } }),
            disk(plan, 64, { { "readOnly", true }, { "partitions", held } }), disk(plan, 8, {}),
            disk(otherPlan, 64, {}), disk(plan, 64, { { "partitionTable", "gpt" } }),
            disk(plan, 64, { { "readOnly", true } }), disk(plan, 64, { { "logicalSectorSize", 4096 } }),
            disk(plan, 64, { { "diskSize", QStringLiteral("64G") } }), disk(plan, 64, { { "optimalIOSize", 3 } }),
            disk(info({}), 64, {}) };
        QVariantList expected;
        for (const QVariant &element : input) {
            QVariantMap withScript = element.toMap();
            // The script is computed before insert changes the map, so scriptForInput sees the
            // element just as the run does, without a "partitionScript" key.
            withScript.insert("partitionScript", action->scriptForInput(withScript).toVariantMap());
            expected.append(withScript);
        }
        const pipeworks::RunValue output = action->runWithInputFromActionError(input, nullptr, nullptr);
        // Comparing the JSON text checks key order, escapes and number forms too, including the
        // control character and the lone surrogate in `oddlyHeld`.
        QCOMPARE(pipeworks::JsonWriter::runValueToJson(output), pipeworks::JsonWriter::toJson(expected));
        // The indented layout is compared separately because the script sits two levels deep, in a
        // dictionary inside the list, and its lines must be indented to match.
        QCOMPARE(pipeworks::JsonWriter::runValueToJson(output, pipeworks::JsonWriter::Layout::Indented),
            pipeworks::JsonWriter::toJson(expected, pipeworks::JsonWriter::Layout::Indented));
        // Read back, every script is the map made alone.
        const QVariantList read = output.toVariant().toList();
        QCOMPARE(read.size(), expected.size());
        for (qsizetype i = 0; i < read.size(); ++i) {
            const QVariant script = read.at(i).toMap().value("partitionScript");
            // The type is checked first because a script handed back as text or as some wrapper
            // should fail here, not in the comparison of contents.
            QCOMPARE(script.typeId(), QMetaType::QVariantMap);
            QCOMPARE(pipeworks::JsonWriter::toJson(script),
                pipeworks::JsonWriter::toJson(expected.at(i).toMap().value("partitionScript")));
        }
    }

    // Each row gives keys to merge into the input, the action's parameters and the exact warnings
    // expected. An empty key list means that the plan fits and nothing is reported.
    void diskSizeComesFromTheInputFirst_data()
    {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<QStringList>("keys");
        // A fixed 10 GB partition fits 64 GB but not 8 GB.
        QTest::newRow("parameter fits") << QVariantMap{} << QVariantMap{ { "diskSizeGB", 64 } } << QStringList{};
        // A parameter may be stored as text, and "64" must count the same as the number 64.
        QTest::newRow("parameter as typed text fits")
            << QVariantMap{} << QVariantMap{ { "diskSizeGB", QStringLiteral("64") } } << QStringList{};
        QTest::newRow("parameter too small") << QVariantMap{} << QVariantMap{ { "diskSizeGB", 8 } }
                                             << QStringList{ "warningDoesNotFit", "warningLeftOut" };
        // The two sizes disagree on purpose: the parameter's 64 GB would hold the 10 GB partition,
        // the input's 8 GB would not. The warnings show that the input was used, and the next row
        // shows the same with the roles swapped.
        QTest::newRow("input disk too small wins")
            << QVariantMap{ { "diskSize", 8.0 * 1073741824.0 } } << QVariantMap{ { "diskSizeGB", 64 } }
            << QStringList{ "warningDoesNotFit", "warningLeftOut" };
        QTest::newRow("input disk large enough wins") << QVariantMap{ { "diskSize", 64.0 * 1073741824.0 } }
                                                      << QVariantMap{ { "diskSizeGB", 8 } } << QStringList{};
        // A size that cannot be read is said to be so, not reported as NaN or 0 bytes.
        QTest::newRow("input disk size that is no number")
            << QVariantMap{ { "diskSize", QStringLiteral("big") } } << QVariantMap{}
            << (QStringList{ "warningDiskSizeUnreadable", "warningRepartWeights" });
        // A key that is present but null is not the same as a missing key. Falling back to the
        // parameter's 64 GB would give no warnings, so these rows also show that an unreadable
        // input size is not quietly replaced by the parameter.
        QTest::newRow("input disk size null") << QVariantMap{ { "diskSize", QVariant() } } << QVariantMap{}
                                              << (QStringList{ "warningDiskSizeUnreadable", "warningRepartWeights" });
        QTest::newRow("input disk size in a list")
            << QVariantMap{ { "diskSize", QVariantList{ 1 } } } << QVariantMap{}
            << (QStringList{ "warningDiskSizeUnreadable", "warningRepartWeights" });
        // QVariant would convert true to the number 1, so a bool has to be refused by its type and
        // not by a failed conversion.
        QTest::newRow("input disk size as a bool")
            << QVariantMap{ { "diskSize", true } } << QVariantMap{}
            << (QStringList{ "warningDiskSizeUnreadable", "warningRepartWeights" });
        // A negative size can be read as a number, so it gets the warning about the size itself
        // and not the one for unreadable input. The repart definitions fall back to weights in
        // both cases.
        QTest::newRow("input disk size negative") << QVariantMap{ { "diskSize", -1.0 } } << QVariantMap{}
                                                  << (QStringList{ "warningDiskSize", "warningRepartWeights" });
        // Texts with units read as sfdisk reads them: "8G" is eight gigabytes, not 8 bytes.
        QTest::newRow("input disk size 8G is too small")
            << QVariantMap{ { "diskSize", QStringLiteral("8G") } } << QVariantMap{}
            << QStringList{ "warningDoesNotFit", "warningLeftOut" };
        QTest::newRow("input disk size 64GiB fits")
            << QVariantMap{ { "diskSize", QStringLiteral("64GiB") } } << QVariantMap{} << QStringList{};
        // The space in front and the one before the unit must both be accepted. The size is well
        // above the fixed 10 GB whether the unit counts in powers of 1000 or of 1024.
        QTest::newRow("input disk size 70GB fits")
            << QVariantMap{ { "diskSize", QStringLiteral(" 70 GB") } } << QVariantMap{} << QStringList{};
        // Text without a unit counts as bytes: 68719476736 is 64 * 1073741824.
        QTest::newRow("input disk size in bytes as text")
            << QVariantMap{ { "diskSize", QStringLiteral("68719476736") } } << QVariantMap{} << QStringList{};
        QTest::newRow("input disk size with an unknown unit")
            << QVariantMap{ { "diskSize", QStringLiteral("8Q") } } << QVariantMap{}
            << (QStringList{ "warningDiskSizeUnreadable", "warningRepartWeights" });
        QTest::newRow("alignment that is no whole MiB")
            << QVariantMap{} << QVariantMap{ { "alignmentMiB", 0.5 } } << QStringList{ "warningAlignment" };
    }

    void diskSizeComesFromTheInputFirst()
    {
        QFETCH(QVariantMap, extra);
        QFETCH(QVariantMap, parameters);
        QFETCH(QStringList, keys);
        auto action = makeAction(parameters);
        QVERIFY(action);
        // Both partitions have a share of 50 percent, which adds up to 100, so no row gets a
        // warning about the sum. Only the first has a fixed size, 10 GB, and that decides whether
        // the plan fits.
        QVariantMap element = planInput({ entry(2, "Fixed", 50.0f, 10.0), entry(2, "Rest", 50.0f) });
        element.insert(extra);
        // Lists compare in order, so this fixes the order of the warnings as well as their keys.
        QCOMPARE(keysOf(action->scriptForInput(element).warnings()), keys);
    }

    // A disk in use still gets its script, with a warning, while a read-only disk gets none. When
    // both are true only the read-only warning appears, because without a script the one about use
    // has nothing to warn of.
    void whatTheInputSaysOfTheDisk_data()
    {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("texts");
        QTest::newRow("not in use") << QVariantMap{ { "inUse", false }, { "readOnly", false } } << QStringList{}
                                    << true;
        QTest::newRow("in use") << QVariantMap{ { "inUse", true } } << QStringList{ "warningDiskInUse" } << true;
        QTest::newRow("read-only") << QVariantMap{ { "readOnly", true } } << QStringList{ "warningDiskReadOnly" }
                                   << false;
        QTest::newRow("read-only and in use")
            << QVariantMap{ { "readOnly", true }, { "inUse", true } } << QStringList{ "warningDiskReadOnly" } << false;
    }

    void whatTheInputSaysOfTheDisk()
    {
        QFETCH(QVariantMap, extra);
        QFETCH(QStringList, keys);
        QFETCH(bool, texts);
        auto action = makeAction({});
        QVERIFY(action);
        QVariantMap element = planInput({ entry(2, "Data", 100.0f) });
        element.insert(extra);
        const PartitionScript script = action->scriptForInput(element);
        QCOMPARE(keysOf(script.warnings()), keys);
        // Both formats are checked because the parameters ask for neither one alone; a read-only
        // disk must leave both empty.
        QCOMPARE(!script.sfdisk().isEmpty(), texts);
        QCOMPARE(!script.repart().isEmpty(), texts);
    }

    void outputFormatParameter_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("sfdisk");
        QTest::addColumn<bool>("repart");
        QTest::newRow("sfdisk") << QVariant("sfdisk") << true << false;
        QTest::newRow("repart") << QVariant("repart") << false << true;
        QTest::newRow("both") << QVariant("both") << true << true;
        // The parameter may also hold a position in the menu. Counting starts at 0 for sfdisk, so
        // 1 means repart.
        QTest::newRow("menu index of repart") << QVariant(1) << false << true;
        // An unknown name must not leave the user without a script, so it has the same effect as
        // "both".
        QTest::newRow("unknown name writes both") << QVariant("fdisk") << true << true;
    }

    void outputFormatParameter()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, sfdisk);
        QFETCH(bool, repart);
        auto action = makeAction({ { "outputFormat", value } });
        QVERIFY(action);
        const PartitionScript script = action->scriptForInput(planInput({ entry(2, "Data", 100.0f) }));
        QCOMPARE(!script.sfdisk().isEmpty(), sfdisk);
        QCOMPARE(!script.repart().isEmpty(), repart);
    }

    void warningsInTheUsersLanguage()
    {
        auto action = makeAction({}, "de");
        QVERIFY(action);
        // A single share of 50 percent leaves the sum short of 100, which is the one warning this
        // plan causes. The text is compared in full, so a change to the German wording or to the
        // two decimals has to be made here too.
        const PartitionScript script = action->scriptForInput(planInput({ entry(2, "A", 50.0f) }));
        QCOMPARE(script.warnings().size(), 1);
        QCOMPARE(
            script.warnings().first().text, QStringLiteral("Die Anteile ergeben zusammen 50.00 Prozent, nicht 100."));
    }

    void viewFollowsTheParameters()
    {
        auto action = makeAction({ { "outputFormat", "repart" } });
        QVERIFY(action);
        QWidget window;
        QWidget *view = openActionView(*action, window);
        QVERIFY(view);
        auto *menu = view->findChild<QComboBox *>("outputFormatMenu");
        QVERIFY(menu);
        QCOMPARE(menu->currentText(), QStringLiteral("repart"));
        const auto *label = view->findChild<QLabel *>("diskSizeLabel");
        QVERIFY(label);
        QCOMPARE(label->text(), action->localizedString("diskSizeLabel"));
        QCOMPARE(label->textFormat(), Qt::PlainText);

        // The spy is made after the view is open, so signals sent while the controls were being
        // filled do not count.
        QSignalSpy edited(action.get(), &pipeworks::PWBundleAction::parameterEdited);
        // Handlers are called directly with the control, as if the user had used it. Choosing the
        // entry already shown still reports one edit.
        action->handlerForControl("outputFormatMenu")(menu);
        QCOMPARE(edited.size(), 1);
        menu->setCurrentIndex(0);
        action->handlerForControl("outputFormatMenu")(menu);
        // The parameter keeps the name and not the menu position: an index stored here would read
        // "0".
        QCOMPARE(action->parameters().value("outputFormat").toString(), QStringLiteral("sfdisk"));
        // The action is told of the closing while the window and its controls still exist; the
        // window, declared later, is destroyed before the action.
        action->closed();
    }

    void unreadableDiskSizeIsSaidInWords()
    {
        auto action = makeAction({});
        QVERIFY(action);
        QVariantMap element = planInput({ entry(2, "Data", 100.0f) });
        element.insert("diskSize", QStringLiteral("abc"));
        const PartitionScript script = action->scriptForInput(element);
        QCOMPARE(script.warnings().size(), 2); // and that repart's definitions fall back to weights
        QCOMPARE(script.warnings().first().text, action->localizedString("warningDiskSizeUnreadable"));
        QVERIFY(!script.warnings().first().text.contains(QLatin1String("nan")));
    }

    // `stored` is the value expected in the parameter and `shown` the text left in the field after
    // Return. They differ in form where the locale matters: 12.5 is stored, "12,5" is shown.
    void numberFieldsReadAndStoreNumbersInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // The fields start from 64 GB and 1 MiB; text that is no complete number changes nothing.
        QTest::newRow("decimal comma") << "diskSizeField"
                                       << "12,5" << QVariant(12.5) << "12,5";
        QTest::newRow("whole number") << "alignmentField"
                                      << "4" << QVariant(4.0) << "4";
        QTest::newRow("letters") << "alignmentField"
                                 << "abc" << QVariant(1) << "1";
        // The keys arrive one by one, so the field passes through "1" and "12", both complete
        // numbers, before the unit spoils it. The parameter must still end at 64, not at the last
        // text that could be read.
        QTest::newRow("number with a unit") << "diskSizeField"
                                            << "12 GB" << QVariant(64) << "64";
        // In German the point separates groups of thousands, and a single digit after it is no
        // group. The text must be refused and not read as 125.
        QTest::newRow("decimal point is no number here") << "diskSizeField"
                                                         << "12.5" << QVariant(64) << "64";
        QTest::newRow("empty") << "diskSizeField"
                               << "" << QVariant(64) << "64";
        // Stored as it was, not as a number of another kind (64.0): the document stays as it was.
        QTest::newRow("the number shown, typed again") << "diskSizeField"
                                                       << "64" << QVariant(64) << "64";
    }

    void numberFieldsReadAndStoreNumbersInTheUsersLocale()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        const QLocale saved;
        // The default locale is set before the action and its view are made, so that everything
        // they format or read already follows it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto action = makeAction({});
        QVERIFY(action);
        QWidget window;
        QWidget *view = openActionView(*action, window);
        QVERIFY(view);
        window.show();
        auto *edit = view->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        // The key comes from the field's own binding, so the rows name only the field and cannot
        // fall out of step with the parameter behind it.
        const QString key = ParameterBinding::parameterKeyOf(edit);
        // The old text is removed with a key press, as a user would do it. In the row "empty" this
        // is the whole edit, since no keys follow.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        // A save before the edit is confirmed already finds the number, and never the text.
        const auto written = [&] { return pipeworks::JsonWriter::toJson(action->parameters().value(key)); };
        // QVariant treats 64 and 64.0 as equal, so the values are compared as JSON text, where a
        // change of number kind can show.
        QCOMPARE(written(), pipeworks::JsonWriter::toJson(stored));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(written(), pipeworks::JsonWriter::toJson(stored));
        // Return also tidies the field: text that was refused gives way to the stored number.
        QCOMPARE(edit->text(), shown);
        action->closed();
        QLocale::setDefault(saved);
    }

    void numberFieldsShowStoredTextsAsTheyAre()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // One value is stored as text and the other as a number. The text is shown unchanged, with
        // its point, while the number 2.5 is formatted for the locale and appears as "2,5".
        auto action = makeAction({ { "diskSizeGB", QStringLiteral("12.5") }, { "alignmentMiB", 2.5 } });
        QVERIFY(action);
        QWidget window;
        QWidget *view = openActionView(*action, window);
        QVERIFY(view);
        QCOMPARE(view->findChild<QLineEdit *>("diskSizeField")->text(), QStringLiteral("12.5"));
        QCOMPARE(view->findChild<QLineEdit *>("alignmentField")->text(), QStringLiteral("2,5"));
        // The older file's text still reads as it did.
        QCOMPARE(keysOf(action->scriptForInput(planInput({ entry(2, "Data", 100.0f) })).warnings()),
            QStringList{ "warningAlignment" });
        action->closed();
        QLocale::setDefault(saved);
    }

    // An empty string from pluginFault means that the library gave the expected action; otherwise
    // it says what was wrong. The last check expects such a fault: asking the run library for the
    // view action must fail because of the type it makes, not because it cannot be loaded.
    void pluginsMakeTheActions()
    {
        QCOMPARE(
            pluginFault<PartitionScriptViewAction>(kBundleDir, "libPartitionScript.so", "pipeworks.partitionscript"),
            QString());
        QCOMPARE(
            pluginFault<PartitionScriptAction>(kBundleDir, "libPartitionScriptRun.so", "pipeworks.partitionscript"),
            QString());
        // The run library makes the action without its view.
        QCOMPARE(
            pluginFault<PartitionScriptViewAction>(kBundleDir, "libPartitionScriptRun.so", "pipeworks.partitionscript"),
            QStringLiteral("the plug-in makes another action"));
    }
};

// The main function made here creates a QApplication, which the widget tests need. The generated
// moc file is included below because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestPartitionScriptAction)
#include "tst_partition_script_action.moc"
