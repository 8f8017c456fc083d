/*
 * Loads the test action from its bundle, builds its view with loadActionView and checks the link
 * between the two in both directions: parameters show in the controls, and user edits and button
 * presses go back to the action. The tests on good bundles mostly start from load(), which shares
 * one registry, and look controls up by object name and class. The tests on faulty interface files
 * and on translated texts build a registry of their own, because the bundle folder or the default
 * locale has to be set before the registry is made.
 */
#include "TestBundles.h"
#include "TestFiles.h"

#include "platform/deskframe/Controls.h"
#include "platform/deskframe/ScrollView.h"
#include "platform/deskframe/SplitView.h"
#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/ReplayPlan.h"
#include "platform/pipeworksview/ViewLoader.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testbundles::appendIdentifier;

namespace {

// An action with its view and the widget that holds it. The host is declared first and so
// destroyed last: the action goes while its view still exists, and the view then goes with its
// parent. Moving the struct out of load() moves the pointers and leaves the objects where they
// are.
struct LoadedAction {
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    std::unique_ptr<pipeworks::PWBundleAction> action;
    // Owned by the host as its child, not by this struct; null when the action or its view could
    // not be made.
    QWidget *view = nullptr;

    // Searches the whole tree below the view. Null when there is no view, when no child has the
    // name, or when the child with that name is of another class, so a non-null result also proves
    // the control's type.
    template <typename Control> Control *control(const QString &name) const
    {
        return view ? view->findChild<Control *>(name) : nullptr;
    }
};

// Reports no error text; a failure shows as a null action or view. The registry is static, so it
// is built on the first call and lives on after the loaded actions are gone.
LoadedAction load(const QVariantMap &parameters = {})
{
    static const pipeworks::ActionRegistry registry({ PIPEWORKS_TEST_ACTIONS_DIR });
    LoadedAction loaded;
    loaded.action = registry.createAction(appendIdentifier, parameters, nullptr);
    if (loaded.action)
        loaded.view = pipeworks::loadActionView(*loaded.action, loaded.host.get(), nullptr);
    return loaded;
}

// The test action's count of handler runs, as `print plan` reports it.
int presses(const LoadedAction &loaded)
{
    // -1 sets an action without a replay plan apart from one that counted no presses, so a test
    // that expects 0 fails when the plan cannot be reached. A plan without the "presses" value
    // reads as 0.
    const auto *plan = qobject_cast<pipeworks::ReplayPlan *>(loaded.action.get());
    return plan ? plan->replayPlanValues().value("presses").toInt() : -1;
}

} // namespace

// The slots ending in _data supply the rows for the slot of the same name; the other slots run
// once, each on a freshly created action.
class TestViewLoader : public QObject {
    Q_OBJECT
private slots:
    void makesDeskframeControls();
    void splitViewBecomesTheScrollViewsDocument();
    void tiedControlsShowTheParameters_data();
    void tiedControlsShowTheParameters();
    void userEditsWriteTheParameters();
    void setParametersUpdatesTheControls();
    void handlersRunAndReportAnEdit();
    void disabledControlRunsNoHandler();
    void faultyInterfaceFilesAreReported_data();
    void faultyInterfaceFilesAreReported();
    void interfaceTextsComeFromTheStringTable_data();
    void interfaceTextsComeFromTheStringTable();
};

void TestViewLoader::makesDeskframeControls()
{
    const LoadedAction loaded = load();
    QVERIFY(loaded.view);
    QCOMPARE(loaded.action->view(), loaded.view);
    // The view is a child of the host and is deleted with it, so a test must not delete it.
    QCOMPARE(loaded.view->parentWidget(), loaded.host.get());
    QVERIFY(loaded.control<deskframe::TextField>("keyField"));
    QVERIFY(loaded.control<deskframe::CheckBox>("upperCaseBox"));
    QVERIFY(loaded.control<deskframe::PopUpButton>("modeMenu"));
    QVERIFY(loaded.control<deskframe::PushButton>("countButton"));
    QVERIFY(loaded.control<deskframe::Label>("statusLabel"));
    // Texts from the interface file are never read as markup.
    QCOMPARE(loaded.control<deskframe::Label>("statusLabel")->textFormat(), Qt::PlainText);
}

// Both views are looked up on their own, then compared: the split view has to be the scroll view's
// document itself and not just some widget inside it.
void TestViewLoader::splitViewBecomesTheScrollViewsDocument()
{
    const LoadedAction loaded = load();
    auto *scrollView = loaded.control<deskframe::ScrollView>("paneScrollView");
    auto *splitView = loaded.control<deskframe::SplitView>("paneSplitView");
    QVERIFY(scrollView);
    QVERIFY(splitView);
    QCOMPARE(scrollView->documentView(), splitView);
}

void TestViewLoader::tiedControlsShowTheParameters_data()
{
    // Kept as QVariant, since the rows differ in the type of the parameter as well as in its
    // value.
    QTest::addColumn<QVariant>("upperCase");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("bool and text") << QVariant(true) << QVariant("abc") << 1 << "abc";
    QTest::newRow("false and empty text") << QVariant(false) << QVariant("") << 0 << "";
    QTest::newRow("number as bool, number as text") << QVariant(1) << QVariant(2.5) << 1 << "2.5";
    // The same text "0" is read by the kind of control: false for the check box, hence state 0,
    // and the character itself for the text field.
    QTest::newRow("text holding a number") << QVariant("0") << QVariant("0") << 0 << "0";
    // A list has no reading as a bool or as a text, so the controls fall back to unchecked and
    // empty and do not show its elements.
    QTest::newRow("list shows nothing") << QVariant(QVariantList{ 1 }) << QVariant(QVariantList{ "x" }) << 0 << "";
}

void TestViewLoader::tiedControlsShowTheParameters()
{
    QFETCH(QVariant, upperCase);
    QFETCH(QVariant, value);
    QFETCH(int, state);
    QFETCH(QString, text);
    const LoadedAction loaded = load({ { "upperCase", upperCase }, { "value", value } });
    QCOMPARE(loaded.control<deskframe::CheckBox>("upperCaseBox")->state(), state);
    QCOMPARE(loaded.control<deskframe::TextField>("valueField")->stringValue(), text);
    // No row sets "key", so its field shows the action's own "note": the given parameters replace
    // single values and leave the rest as they were.
    QCOMPARE(loaded.control<deskframe::TextField>("keyField")->stringValue(), "note");
}

void TestViewLoader::userEditsWriteTheParameters()
{
    const LoadedAction loaded = load();
    QSignalSpy edited(loaded.action.get(), &pipeworks::PWBundleAction::parameterEdited);
    loaded.view->show();
    auto *field = loaded.control<deskframe::TextField>("valueField");
    // A single key, so that exactly one edit is expected. The field starts with "hello" and the
    // key is added at its end.
    QTest::keyClicks(field, "!");
    QCOMPARE(loaded.action->parameters().value("value").toString(), "hello!");
    QCOMPARE(edited.count(), 1);
    // The signal's first argument is the name of the parameter that was edited.
    QCOMPARE(edited.first().first().toString(), "value");

    auto *box = loaded.control<deskframe::CheckBox>("upperCaseBox");
    // Aimed four pixels from the left edge, where the box is drawn. A check box may be wider than
    // its box and text, and its centre may then lie outside the part that reacts.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QCOMPARE(loaded.action->parameters().value("upperCase"), QVariant(true));
    // The spy keeps counting over both edits: one from the text field, one from the box.
    QCOMPARE(edited.count(), 2);
}

// The way from the action to the controls. The controls change here without a user, so
// parameterEdited must stay silent; a control that reported this change would make it look like an
// edit.
void TestViewLoader::setParametersUpdatesTheControls()
{
    const LoadedAction loaded = load();
    QSignalSpy edited(loaded.action.get(), &pipeworks::PWBundleAction::parameterEdited);
    loaded.action->setParameters({ { "key", "k2" }, { "value", "v2" }, { "upperCase", true } });
    QCOMPARE(loaded.control<deskframe::TextField>("keyField")->stringValue(), "k2");
    QCOMPARE(loaded.control<deskframe::TextField>("valueField")->stringValue(), "v2");
    QCOMPARE(loaded.control<deskframe::CheckBox>("upperCaseBox")->state(), 1);
    QCOMPARE(edited.count(), 0);
}

void TestViewLoader::handlersRunAndReportAnEdit()
{
    const LoadedAction loaded = load();
    loaded.action->opened();
    loaded.view->show();
    QSignalSpy userEdited(loaded.action.get(), &pipeworks::PWBundleAction::userEditedAs);
    QTest::mouseClick(loaded.control<deskframe::PushButton>("countButton"), Qt::LeftButton);
    // One click runs the handler once, and the count is checked on both sides: in the action's
    // plan and in the label the handler sets.
    QCOMPARE(presses(loaded), 1);
    QCOMPARE(loaded.control<deskframe::Label>("statusLabel")->stringValue(), "1 presses");
    QCOMPARE(userEdited.count(), 1);
    // Named as the interface file names the control's edits.
    QCOMPARE(userEdited.at(0).at(0).toString(), "Count");

    // The action stores its count as a parameter: a value as it was is no change, and sends nothing.
    QSignalSpy set(loaded.action.get(), &pipeworks::PWBundleAction::parameterSet);
    // The spy starts after the click, so it sees just these two calls: the first stores 1 and is
    // counted, the second finds 1 already there.
    loaded.action->updateParameters();
    loaded.action->updateParameters();
    QCOMPARE(set.count(), 1);
    QCOMPARE(loaded.action->parameters().value("presses"), QVariant(1));
}

void TestViewLoader::disabledControlRunsNoHandler()
{
    const LoadedAction loaded = load();
    loaded.view->show();
    QTest::mouseClick(loaded.control<deskframe::PushButton>("disabledButton"), Qt::LeftButton);
    // Qt gives no mouse events to a disabled widget. 0 and not -1 also shows that the action was
    // there to count.
    QCOMPARE(presses(loaded), 0);
}

void TestViewLoader::faultyInterfaceFilesAreReported_data()
{
    // An invalid or non-text value stands for a bundle that names no file. With empty content no
    // Broken.ui is added to the bundle.
    QTest::addColumn<QVariant>("interfaceFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fault");
    QTest::newRow("no interface file named") << QVariant() << QByteArray() << "names no interface file";
    QTest::newRow("not a text") << QVariant(3) << QByteArray() << "names no interface file";
    // The name climbs out of the bundle with "..". It gets the same answer as a file that is
    // missing.
    QTest::newRow("outside the bundle") << QVariant("../Copy.action/Append.ui") << QByteArray()
                                        << "not found in the bundle";
    QTest::newRow("missing file") << QVariant("Missing.ui") << QByteArray() << "not found in the bundle";
    QTest::newRow("not XML") << QVariant("Broken.ui") << QByteArray("\x01\x02 not xml <<<")
                             << "not a usable interface file";
    QTest::newRow("cut off") << QVariant("Broken.ui")
                             << QByteArray("<?xml version=\"1.0\"?><ui version=\"4.0\"><widget class=\"QWidget\"")
                             << "not a usable interface file";
    // Well-formed XML this time: the file is refused because it describes no widget, not because
    // it cannot be parsed.
    QTest::newRow("no widget") << QVariant("Broken.ui") << QByteArray("<ui version=\"4.0\"></ui>")
                               << "not a usable interface file";
}

void TestViewLoader::faultyInterfaceFilesAreReported()
{
    QFETCH(QVariant, interfaceFile);
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    QTemporaryDir directory(testfiles::trustedTemporaryTemplate(QStringLiteral("view-loader")));
    QMap<QString, QByteArray> files;
    if (!content.isEmpty())
        files.insert("Broken.ui", content);
    // The copied bundle gets an identifier of its own and the row's interface file, and is the one
    // the registry below is asked for.
    QVERIFY(testbundles::copyAppendBundle(
        directory.path(), { { "identifier", "pipeworks.test.faulty" }, { "interfaceFile", interfaceFile } }, files));
    const pipeworks::ActionRegistry registry({ directory.path() });
    const auto action = registry.createAction("pipeworks.test.faulty", {}, nullptr);
    // The action is created in spite of the faulty file; the fault comes up when the view is
    // loaded.
    QVERIFY(action);
    QWidget host;
    QString error;
    QVERIFY(!pipeworks::loadActionView(*action, &host, &error));
    QVERIFY2(error.contains(fault), qPrintable(error));
    // After a failed load the action must hold no view, not even a part of one.
    QVERIFY(!action->view());
}

void TestViewLoader::interfaceTextsComeFromTheStringTable_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("untranslated");
    // The table has no entry for the disabled button, which therefore keeps its English text among
    // the German ones.
    QTest::newRow("German table") << "de_DE" << QStringLiteral("Z\u00e4hlen") << QStringLiteral("Z\u00e4hlt die Klicks")
                                  << "Disabled";
    QTest::newRow("English keeps the interface file's texts") << "en_US"
                                                              << "Count"
                                                              << "Counts the presses"
                                                              << "Disabled";
    QTest::newRow("no table for the language") << "fr_FR"
                                               << "Count"
                                               << "Counts the presses"
                                               << "Disabled";
}

void TestViewLoader::interfaceTextsComeFromTheStringTable()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, untranslated);
    // A default-constructed QLocale is a copy of the current default. The default is put back
    // right after the registry is built and before the first check, because a failing QVERIFY
    // leaves the function and would skip a later restore. The action and its view are made after
    // that, so the language has to come from the time the registry was built.
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    const pipeworks::ActionRegistry registry({ PIPEWORKS_TEST_ACTIONS_DIR });
    QLocale::setDefault(saved);
    const auto action = registry.createAction(appendIdentifier, {}, nullptr);
    QVERIFY(action);
    QWidget host;
    QWidget *view = pipeworks::loadActionView(*action, &host, nullptr);
    QVERIFY(view);
    auto *count = view->findChild<deskframe::PushButton *>("countButton");
    QVERIFY(count);
    QCOMPARE(count->text(), text);
    QCOMPARE(count->toolTip(), toolTip);
    // A text the table does not hold stays as the interface file has it.
    QCOMPARE(view->findChild<deskframe::PushButton *>("disabledButton")->text(), untranslated);
}

// Widgets need a QApplication, which this macro sets up.
QTEST_MAIN(TestViewLoader)
#include "tst_view_loader.moc"
