/*
 * Tests how ActionRegistry finds bundles in its directories, creates actions from them and reports
 * what is wrong with a bundle. The tests use the ready test actions directory, a temporary folder,
 * or both; the folder mostly holds a copy of the Append bundle with its identifier and library
 * replaced in Info.json. Files are written before the registry that should see them is
 * constructed, and a changed bundle gets a new registry. Refusals are checked by their error text
 * as well as by the null result, so one for the wrong reason fails too.
 */
#include "TestBundles.h"
#include "TestFiles.h"

#include "platform/pipeworks/ActionRegistry.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using pipeworks::ActionRegistry;

namespace {

using testbundles::appendIdentifier;

// QVERIFY returns from the function it stands in, so this helper must return void. A failed copy
// marks the test as failed but does not leave the calling test function.
void copyBundle(const QString &directory, const QString &identifier, const QString &library)
{
    QVERIFY(testbundles::copyAppendBundle(directory, { { "identifier", identifier }, { "library", library } }));
}

} // namespace

class TestActionRegistry : public QObject {
    Q_OBJECT
private slots:
    void findsBundlesOfTheActionPath();
    void bundleElsewhereIsNotFound();
    void createsActionWithDefaultParametersBeneath();
    void refusesLibraryNamesThatLeaveTheBundle_data();
    void refusesLibraryNamesThatLeaveTheBundle();
    void reportsLibrariesThatAreNoPlugins();
    void firstDirectoryWinsForAnIdentifier();
    void stringTableFallsBackToEnglish_data();
    void stringTableFallsBackToEnglish();
    void bundleWithABrokenInfoFileIsNamed();
};

void TestActionRegistry::findsBundlesOfTheActionPath()
{
    const ActionRegistry registry;
    // The list is searched by text, so the macro's path is cleaned first: "/a/x/../actions"
    // becomes "/a/actions".
    QVERIFY(registry.directories().contains(QDir::cleanPath(PIPEWORKS_TEST_ACTIONS_DIR)));
    const auto bundle = registry.bundleForIdentifier(appendIdentifier);
    QVERIFY(bundle);
    QCOMPARE(bundle->infoDictionary().value("name").toString(), "Append Text");
    QVERIFY(!registry.bundleForIdentifier("pipeworks.test.missing"));
}

void TestActionRegistry::bundleElsewhereIsNotFound()
{
    QTemporaryDir elsewhere(testfiles::trustedTemporaryTemplate(QStringLiteral("registry")));
    // The copy needs an identifier of its own; under appendIdentifier the standard registry would
    // find the original bundle instead.
    copyBundle(elsewhere.path(), "pipeworks.test.elsewhere", "libAppendAction.so");
    const ActionRegistry standard;
    QVERIFY(!standard.bundleForIdentifier("pipeworks.test.elsewhere"));
    QString error;
    QVERIFY(!standard.createAction("pipeworks.test.elsewhere", {}, &error));
    QVERIFY2(error.contains("unknown action"), qPrintable(error));
    // The same folder, once it is an action directory, is found.
    const ActionRegistry widened({ elsewhere.path() });
    QVERIFY(widened.bundleForIdentifier("pipeworks.test.elsewhere"));
}

void TestActionRegistry::createsActionWithDefaultParametersBeneath()
{
    const ActionRegistry registry({ PIPEWORKS_TEST_ACTIONS_DIR });
    QString error;
    // The caller passes "value", which must win over the bundle's default; "key" is not passed, so
    // its "note" has to come from the defaults.
    const auto action = registry.createAction(appendIdentifier, { { "value", "mine" }, { "other", 1 } }, &error);
    QVERIFY2(action, qPrintable(error));
    QCOMPARE(action->parameters().value("value").toString(), "mine");
    QCOMPARE(action->parameters().value("key").toString(), "note");
    QCOMPARE(action->parameters().value("other").toInt(), 1);
    QCOMPARE(action->bundle().identifier(), appendIdentifier);
}

void TestActionRegistry::refusesLibraryNamesThatLeaveTheBundle_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("parent folder") << QString("../Append.action/libAppendAction.so");
    QTest::newRow("absolute path") << QString(testbundles::appendBundlePath() + "/libAppendAction.so");
    // This path stays within the bundle and is still refused: the library has to be a bare file
    // name.
    QTest::newRow("sub folder") << QString("sub/libAppendAction.so");
    QTest::newRow("dot dot alone") << QString("..");
    QTest::newRow("empty") << QString();
}

void TestActionRegistry::refusesLibraryNamesThatLeaveTheBundle()
{
    QFETCH(QString, library);
    QTemporaryDir directory(testfiles::trustedTemporaryTemplate(QStringLiteral("registry")));
    copyBundle(directory.path(), "pipeworks.test.escape", library);
    const ActionRegistry registry({ directory.path() });
    // A bad library name does not hide the bundle; the refusal comes only when the action is
    // created.
    QVERIFY(registry.bundleForIdentifier("pipeworks.test.escape"));
    QString error;
    QVERIFY(!registry.createAction("pipeworks.test.escape", {}, &error));
    QVERIFY2(error.contains("must be a file name inside the bundle"), qPrintable(error));
}

void TestActionRegistry::reportsLibrariesThatAreNoPlugins()
{
    QTemporaryDir directory(testfiles::trustedTemporaryTemplate(QStringLiteral("registry")));
    // Two failures are told apart here: Append.ui is no plugin, and libMissing.so is not in the
    // bundle. The second copy goes into the same Copy.action, so it needs a registry of its own.
    copyBundle(directory.path(), "pipeworks.test.fake", "Append.ui");
    const ActionRegistry registry({ directory.path() });
    QString error;
    QVERIFY(!registry.createAction("pipeworks.test.fake", {}, &error));
    QVERIFY2(error.startsWith("action \"pipeworks.test.fake\": "), qPrintable(error));

    copyBundle(directory.path(), "pipeworks.test.fake", "libMissing.so");
    const ActionRegistry missing({ directory.path() });
    QVERIFY(!missing.createAction("pipeworks.test.fake", {}, &error));
    QVERIFY2(error.contains("not found in the bundle"), qPrintable(error));
}

void TestActionRegistry::firstDirectoryWinsForAnIdentifier()
{
    QTemporaryDir directory(testfiles::trustedTemporaryTemplate(QStringLiteral("registry")));
    copyBundle(directory.path(), appendIdentifier, "libAppendAction.so");
    const ActionRegistry registry({ PIPEWORKS_TEST_ACTIONS_DIR, directory.path() });
    // The count of 1 holds only while the test actions directory has no bundle with another
    // identifier; adding one there raises it.
    QCOMPARE(registry.bundles().size(), 1);
    QCOMPARE(registry.bundleForIdentifier(appendIdentifier)->bundlePath(),
        QDir(testbundles::appendBundlePath()).absolutePath());
}

void TestActionRegistry::stringTableFallsBackToEnglish_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // The rows walk down the lookup: the table of the language, then the English one, then the key
    // itself.
    QTest::newRow("German text") << "de_DE"
                                 << "greeting"
                                 << "Hallo";
    QTest::newRow("German table lacks the key") << "de_DE"
                                                << "englishOnly"
                                                << "Only in English";
    QTest::newRow("no table for the language") << "fr_FR"
                                               << "greeting"
                                               << "Hello";
    QTest::newRow("key in no table gives the key") << "de_DE"
                                                   << "nowhere"
                                                   << "nowhere";
}

void TestActionRegistry::stringTableFallsBackToEnglish()
{
    QFETCH(QString, locale);
    QFETCH(QString, key);
    QFETCH(QString, text);
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    const ActionRegistry registry({ PIPEWORKS_TEST_ACTIONS_DIR });
    // The default locale is put back before the first check, since a failing QVERIFY leaves the
    // function at once and later tests would run with the row's locale. The expected texts
    // therefore depend on the registry taking its language while it is constructed.
    QLocale::setDefault(saved);
    const auto action = registry.createAction(appendIdentifier, {}, nullptr);
    QVERIFY(action);
    QCOMPARE(action->localizedString(key), text);
}

void TestActionRegistry::bundleWithABrokenInfoFileIsNamed()
{
    QTemporaryDir directory(testfiles::trustedTemporaryTemplate(QStringLiteral("registry")));
    const QString bundle = QDir(directory.path()).filePath("Broken.action");
    QVERIFY(QDir().mkpath(bundle));
    QFile info(QDir(bundle).filePath("Info.json"));
    QVERIFY(info.open(QIODevice::WriteOnly));
    // The JSON breaks off after a complete identifier, so the test also shows that nothing from a
    // half-read file is used.
    info.write(R"({"identifier": "pipeworks.test.broken", )");
    // Closing writes the buffered text out before the registry reads the file.
    info.close();
    const ActionRegistry registry({ directory.path() });
    QVERIFY(!registry.bundleForIdentifier("pipeworks.test.broken"));
    QCOMPARE(registry.warnings().size(), 1);
    QVERIFY2(registry.warnings().first().contains(QDir(bundle).filePath("Info.json") + ": not valid JSON"),
        qPrintable(registry.warnings().first()));
}

// This main creates a QCoreApplication only, so a test here must not open an action's view:
// widgets need a QApplication.
QTEST_GUILESS_MAIN(TestActionRegistry)
#include "tst_action_registry.moc"
