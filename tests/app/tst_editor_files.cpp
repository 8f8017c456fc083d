/*
 * Drives whole editor windows on real workflow files and checks what opening, saving, reverting
 * and starting anew do to the window, the files on disk and the stored settings. The workflow
 * helper puts a writable copy of an example into a temporary folder, and a test opens it, changes
 * or runs it, and then compares the window's state with the bytes on disk. That folder and the
 * action registry last for the whole run, and the recent list and the settings outlive a window.
 * For that reason init resets the settings before each case, and the helper replaces files left by
 * an earlier one.
 */
#include "ShownToolTip.h"
#include "app/EditorWindow.h"
#include "app/ProgramSettings.h"
#include "app/RecentFiles.h"
#include "app/ResultsPane.h"
#include "platform/deskframe/PushButton.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

// The File menu of an interactive window: Open Recent, and the question asked before the workflow
// with unsaved changes is given up.
class tst_EditorFiles : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this slot by its name before each test function, and again before each data
    // row.
    void init();
    void recentFilesAreTheLastEightThatExist();
    void recentNamesShowTheirFolderWhereTheyRepeat_data();
    void recentNamesShowTheirFolderWhereTheyRepeat();
    void recentMenuTellsNamesakesApart();
    void leavingUnsavedChangesAsks_data();
    void leavingUnsavedChangesAsks();
    void saveAsEditsTheNewFileOnlyWhenWritten();
    void unreadableFileLeavesTheWindowAsItWas_data();
    void unreadableFileLeavesTheWindowAsItWas();
    void replacedWorkflowTakesItsResultsAlong_data();
    void replacedWorkflowTakesItsResultsAlong();
    void openedWorkflowShowsFromItsTopWithItsWarnings();
    void fileMenuHasTheUsualShortcuts_data();
    void fileMenuHasTheUsualShortcuts();
    void newWorkflowStartsWithTheSetAction_data();
    void newWorkflowStartsWithTheSetAction();
    void revertIsOfferedOnlyForChanges();

private:
    QString workflow(const QString &name, const QString &example = QStringLiteral("three-partitions"));
    // Runs the window's workflow with no input; the result is in its results pane.
    static bool run(EditorWindow &window);
    // Shared by all cases and removed with the test object. A file stays until a later case writes
    // the same name, so a test that needs a missing file must pick a name no other test uses.
    QTemporaryDir m_dir;
    pipeworks::ActionRegistry m_registry;
};

QString tst_EditorFiles::workflow(const QString &name, const QString &example)
{
    const QString path = m_dir.filePath(name);
    // QFile::copy does not overwrite, so a copy changed by an earlier case would otherwise stay
    // and be opened as if it were fresh.
    QFile::remove(path);
    QFile::copy(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/%1.workflow").arg(example), path);
    // The copy takes over the permissions of the example, which may be read-only in the source
    // folder, and several tests save to it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

bool tst_EditorFiles::run(EditorWindow &window)
{
    pipeworks::RunValue input;
    pipeworks::RunValue result;
    QString error;
    // The order matters: the pane fills the input before the workflow runs with it. The result is
    // then looked for in the pane and not in the local value, because the tests are about what the
    // pane keeps.
    return window.resultsPane()->input(&input, &error) && window.runWorkflow(input, &result, &error)
        && !window.resultsPane()->resultJson().isEmpty();
}

void tst_EditorFiles::init()
{
    // The settings are the test's own (XDG_CONFIG_HOME), started empty for each case.
    QVERIFY(qEnvironmentVariable("XDG_CONFIG_HOME").contains(QStringLiteral("test-config")));
    RecentFiles::clear();
    ProgramSettings().remove(ProgramSettings::newWorkflowActionKey());
}

void tst_EditorFiles::recentFilesAreTheLastEightThatExist()
{
    EditorWindow window(m_registry, true);
    QStringList opened;
    for (int i = 0; i < 10; ++i) {
        // Prepending keeps the newest first, as the menu does: after the loop index 0 is recent-9
        // and index 3 is recent-6.
        opened.prepend(workflow(QStringLiteral("recent-%1.workflow").arg(i)));
        QVERIFY(window.openWorkflow(opened.first(), nullptr));
    }
    // Opened again: it moves to the top instead of standing twice.
    QVERIFY(window.openWorkflow(opened.at(3), nullptr));
    // Mirrors the expected move: the order is now 6, 9, 8, 7, 5, 4, 3, 2, 1, 0. The limit of eight
    // drops 1 and 0, and the file deleted next is recent-9, at index 1.
    opened.move(3, 0);
    auto *menu = window.findChild<QMenu *>(QStringLiteral("recentMenu"));
    QVERIFY(menu);
    QFile::remove(opened.at(1));
    // The menu is brought up to date when it is about to show. Sending the signal by hand does
    // that without opening a popup, which would wait for input.
    emit menu->aboutToShow();

    QStringList offered;
    // The files come first and carry their paths as tooltips, so the first item without a workflow
    // path ends the list.
    for (QAction *item : menu->actions()) {
        if (!item->toolTip().endsWith(QStringLiteral(".workflow")))
            break;
        offered << item->toolTip();
    }
    // Eight are kept; the one gone since leaves seven.
    const QStringList expected{ opened.at(0), opened.at(2), opened.at(3), opened.at(4), opened.at(5), opened.at(6),
        opened.at(7) };
    QCOMPARE(offered, expected);
    // The stored list leaves out the deleted file as well. The gap is not filled with recent-1,
    // which was dropped when the ninth file came in.
    QCOMPARE(RecentFiles::files(), expected);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("&1 recent-6.workflow"));

    // Another window (or a later start) offers the same files; Clear Menu empties the list for all.
    EditorWindow other(m_registry, true);
    auto *otherMenu = other.findChild<QMenu *>(QStringLiteral("recentMenu"));
    // No signal is sent for this window, so its menu has to be filled from the shared list when
    // the window is built.
    QCOMPARE(otherMenu->actions().first()->toolTip(), opened.at(0));
    // Clear Menu is the last item, after the files.
    otherMenu->actions().last()->trigger();
    QVERIFY(RecentFiles::files().isEmpty());
    QVERIFY(!otherMenu->isEnabled());
}

void tst_EditorFiles::recentNamesShowTheirFolderWhereTheyRepeat_data()
{
    // Only the names are worked out here, so the paths need not exist. The folder is added just to
    // names that occur more than once, which is why other.workflow stays bare beside two
    // plan.workflow.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    const QString dash = QStringLiteral(" \u2014 ");
    QTest::newRow("all different") << QStringList{ "/home/a/one.workflow", "/home/a/two.workflow" }
                                   << QStringList{ "one.workflow", "two.workflow" };
    QTest::newRow("same name, other folders")
        << QStringList{ "/w/laptop/plan.workflow", "/w/server/plan.workflow", "/w/laptop/other.workflow" }
        << QStringList{ "plan.workflow" + dash + "laptop", "plan.workflow" + dash + "server", "other.workflow" };
    // The folders' own names repeat: as many folders as tell them apart, from the root when all are needed.
    QTest::newRow("folder names repeat too")
        << QStringList{ "/a/disks/plan.workflow", "/b/disks/plan.workflow", "/b/c/plan.workflow" }
        << QStringList{ "plan.workflow" + dash + "/a/disks", "plan.workflow" + dash + "/b/disks",
               "plan.workflow" + dash + "c" };
    // A file at the root has no folder name to show, so the slash itself stands for it.
    QTest::newRow("one at the root") << QStringList{ "/plan.workflow", "/x/plan.workflow" }
                                     << QStringList{ "plan.workflow" + dash + "/", "plan.workflow" + dash + "/x" };
    // The last folder is x for both files, and the first path has nothing further to add. Both are
    // therefore written in full, and the leading slash tells /x from /y/x.
    QTest::newRow("one folder inside the other") << QStringList{ "/x/plan.workflow",
        "/y/x/plan.workflow" } << QStringList{ "plan.workflow" + dash + "/x", "plan.workflow" + dash + "/y/x" };
}

void tst_EditorFiles::recentNamesShowTheirFolderWhereTheyRepeat()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QCOMPARE(RecentFiles::menuNames(files), names);
}

void tst_EditorFiles::recentMenuTellsNamesakesApart()
{
    // The folders must exist before the copies are made, as QFile::copy does not create them.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("laptop")) && QDir(m_dir.path()).mkpath(QStringLiteral("server")));
    const QString laptop = workflow(QStringLiteral("laptop/plan.workflow"));
    const QString server = workflow(QStringLiteral("server/plan.workflow"));
    EditorWindow window(m_registry, true);
    // The server's plan is opened last, so it is item 1 and the laptop's is item 2.
    QVERIFY(window.openWorkflow(laptop, nullptr) && window.openWorkflow(server, nullptr));
    auto *menu = window.findChild<QMenu *>(QStringLiteral("recentMenu"));
    emit menu->aboutToShow();
    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.at(0)->text(), QStringLiteral("&1 plan.workflow \u2014 server"));
    QCOMPARE(items.at(1)->text(), QStringLiteral("&2 plan.workflow \u2014 laptop"));
    // The whole path, shown when the pointer rests on the item.
    QVERIFY(menu->toolTipsVisible());
    QCOMPARE(items.at(0)->toolTip(), server);
    QCOMPARE(items.at(1)->toolTip(), laptop);
    // A path that looks like markup is shown as it is.
    const QString tagged = workflow(QStringLiteral("<u>x.workflow"));
    QVERIFY(window.openWorkflow(tagged, nullptr));
    // The menu is filled anew here. The first action is fetched from it again, because the list
    // taken earlier describes the menu before this point.
    emit menu->aboutToShow();
    QCOMPARE(shownToolTip(menu->actions().at(0)->toolTip()), tagged);
}

void tst_EditorFiles::leavingUnsavedChangesAsks_data()
{
    QTest::addColumn<QString>("command");
    // The answer is kept as an int, so that the column needs no metatype for the button enum, and
    // is cast back when the button is looked up.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("fileAfter");
    QTest::addColumn<bool>("savedFirst");
    QTest::newRow("recent, cancelled") << "recent" << int(QMessageBox::Cancel) << "before opening another workflow"
                                       << "first.workflow" << false;
    QTest::newRow("recent, discarded") << "recent" << int(QMessageBox::Discard) << "before opening another workflow"
                                       << "second.workflow" << false;
    QTest::newRow("recent, saved") << "recent" << int(QMessageBox::Save) << "before opening another workflow"
                                   << "second.workflow" << true;
    QTest::newRow("new, cancelled") << "new" << int(QMessageBox::Cancel) << "before starting a new workflow"
                                    << "first.workflow" << false;
    // A new workflow has no file, so the path expected afterwards is empty.
    QTest::newRow("new, discarded") << "new" << int(QMessageBox::Discard) << "before starting a new workflow"
                                    << "" << false;
}

void tst_EditorFiles::leavingUnsavedChangesAsks()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, fileAfter);
    QFETCH(bool, savedFirst);
    const QString first = workflow(QStringLiteral("first.workflow"));
    const QString second = workflow(QStringLiteral("second.workflow"));
    EditorWindow window(m_registry, true);
    // Opened first so that it stands second in the recent list, below the file being edited. The
    // recent command picks it from there.
    QVERIFY(window.openWorkflow(second, nullptr));
    QVERIFY(window.openWorkflow(first, nullptr));
    window.show();
    // A real click on Split makes the unsaved change, going the way a user's edit goes.
    auto *split = window.action(0)->view()->findChild<deskframe::PushButton *>(QStringLiteral("splitButton"));
    QTest::mouseClick(split, Qt::LeftButton, {}, split->rect().center());
    QVERIFY(window.isWindowModified());

    QString asked;
    // Set up before the command is triggered, because the question runs its own event loop and
    // trigger() does not return until it is answered. The timer fires inside that loop and presses
    // the button. If no question comes up, the text stays empty and the check after the command
    // fails.
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
        }
    });
    if (command == QLatin1String("new")) {
        window.findChild<QAction *>(QStringLiteral("newAction"))->trigger();
    } else {
        auto *menu = window.findChild<QMenu *>(QStringLiteral("recentMenu"));
        emit menu->aboutToShow();
        // The second file is the one opened before the first.
        QCOMPARE(menu->actions().at(1)->toolTip(), second);
        menu->actions().at(1)->trigger();
    }
    QVERIFY2(asked.contains(QStringLiteral("first.workflow")) && asked.contains(question), qPrintable(asked));
    QCOMPARE(QFileInfo(window.documentPath()).fileName(), fileAfter);
    // Only Cancel leaves the changed workflow in the window. After Save or Discard another one has
    // taken its place, without changes of its own.
    QCOMPARE(window.isWindowModified(), answer == QMessageBox::Cancel);
    // Read from disk and not from the window, because Save and Discard leave the window alike. The
    // example has three partitions, so 4 means the split was written and 3 that it was not.
    QFile saved(first);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Split makes a fourth partition; only the answer Save writes it.
    QCOMPARE(saved.readAll().count("\"fileSystem\""), savedFirst ? 4 : 3);
}

void tst_EditorFiles::saveAsEditsTheNewFileOnlyWhenWritten()
{
    const QString first = workflow(QStringLiteral("first.workflow"));
    EditorWindow window(m_registry, true);
    QVERIFY(window.openWorkflow(first, nullptr));
    QString error;
    // The folder does not exist, so the file cannot be written. The window must keep its old path
    // and title, or the next Save would go to a file that was never made.
    QVERIFY(!window.saveAs(m_dir.filePath(QStringLiteral("no-such-folder/x.workflow")), &error));
    QCOMPARE(window.documentPath(), first);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("first.workflow")));

    const QString copy = m_dir.filePath(QStringLiteral("copy.workflow"));
    QVERIFY2(window.saveAs(copy, &error), qPrintable(error));
    QCOMPARE(window.documentPath(), copy);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("copy.workflow")));
    // A file written by Save As counts as opened and goes to the top of the recent list.
    QCOMPARE(RecentFiles::files().value(0), copy);
}

void tst_EditorFiles::unreadableFileLeavesTheWindowAsItWas_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fault");
    QTest::newRow("unknown action") << QByteArray(
        R"({"pipeworks":1,"actions":[{"action":"pipeworks.nosuch","parameters":{}}]})")
                                    << "pipeworks.nosuch";
    // The first action is fine and the fault is in the second, which the message calls action 1
    // because it counts from 0. This row would catch a window that takes over actions before the
    // whole file has been read.
    QTest::newRow("known, then unknown action")
        << QByteArray(R"({"pipeworks":1,"actions":[{"action":"pipeworks.disklayout"},{"action":"x.y"}]})")
        << "action 1";
    QTest::newRow("broken JSON") << QByteArray(R"({"pipeworks":1,"actions":[)") << "not valid JSON";
    QTest::newRow("another version") << QByteArray(R"({"pipeworks":2,"actions":[]})") << "must be 1";
}

void tst_EditorFiles::unreadableFileLeavesTheWindowAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    const QString first = workflow(QStringLiteral("first.workflow"));
    const QString unreadable = m_dir.filePath(QStringLiteral("unreadable.workflow"));
    QFile file(unreadable);
    // Truncated, because the file of the row before is still in the shared folder and a shorter
    // text would leave its tail behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    EditorWindow window(m_registry, false);
    QVERIFY(window.openWorkflow(first, nullptr));
    // Gives the window something to lose: a second action, the modified mark and, after the run, a
    // result. Each of them is checked again after the failed opening.
    window.addWorkflowAction(QStringLiteral("pipeworks.disklayout"));
    QVERIFY(run(window));
    const QByteArray result = window.resultsPane()->resultJson();

    QString error;
    QVERIFY(!window.openWorkflow(unreadable, &error));
    // The message starts with the path and names the fault, so the user learns both which file it
    // was and what is wrong with it.
    QVERIFY2(error.startsWith(unreadable) && error.contains(fault), qPrintable(error));
    QCOMPARE(window.documentPath(), first);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("first.workflow")));
    QCOMPARE(window.actionCount(), 2);
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.resultsPane()->resultJson(), result);

    // Save writes the window's own file; the one that could not be read is left byte for byte.
    QVERIFY2(window.save(&error), qPrintable(error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QFile saved(first);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // One from the example and one added above. The change made before the failed opening can
    // still be saved, and goes to the right file.
    QCOMPARE(saved.readAll().count("pipeworks.disklayout"), 2);
}

void tst_EditorFiles::replacedWorkflowTakesItsResultsAlong_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::newRow("open") << "open";
    QTest::newRow("new") << "new";
    QTest::newRow("revert") << "revert";
}

void tst_EditorFiles::replacedWorkflowTakesItsResultsAlong()
{
    QFETCH(QString, replacement);
    const QString first = workflow(QStringLiteral("first.workflow"));
    const QString second = workflow(QStringLiteral("second.workflow"));
    EditorWindow window(m_registry, false);
    QVERIFY(window.openWorkflow(first, nullptr));
    QVERIFY(run(window));
    // Makes sure there is a result to lose, since the checks for emptiness at the end would pass
    // in a window that never had one.
    QVERIFY(window.resultsPane()->tree()->model()->rowCount() > 0);
    if (replacement == QLatin1String("open"))
        QVERIFY(window.openWorkflow(second, nullptr));
    else if (replacement == QLatin1String("new"))
        window.startNewWorkflow();
    else
        QVERIFY(window.revert(nullptr));
    // The stored JSON and the tree are separate views of the result, so both must be empty.
    // Reverting has to clear them even here, where the workflow itself was not changed.
    QVERIFY(window.resultsPane()->resultJson().isEmpty());
    QCOMPARE(window.resultsPane()->tree()->model()->rowCount(), 0);
}

void tst_EditorFiles::openedWorkflowShowsFromItsTopWithItsWarnings()
{
    // Opened into a window that shows another workflow scrolled down, it looks as opened at start:
    // from its top, with the FAT warnings of its plan (EFI, FAT, is first).
    EditorWindow window(m_registry, false);
    QVERIFY(window.openWorkflow(workflow(QStringLiteral("three.workflow"), QStringLiteral("plan-a-disk")), nullptr));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *scroll = qobject_cast<QScrollArea *>(window.centralWidget());
    QVERIFY(scroll);
    // Waits until the layout gives the page a scroll range. Before that the maximum is 0, the next
    // line would scroll nowhere, and the check for the top would prove nothing.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());

    QVERIFY(
        window.openWorkflow(workflow(QStringLiteral("fat.workflow"), QStringLiteral("fat-and-free-space")), nullptr));
    // Lets layout and scrolling that were queued by the opening take effect before the position is
    // read.
    QApplication::processEvents();
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    // Looks at whether the warnings themselves are hidden, which does not depend on how far the
    // page is scrolled.
    for (const char *warning : { "firstSlotWarningText", "ppcWarningText" })
        QVERIFY2(!window.action(0)->view()->findChild<QWidget *>(warning)->isHidden(), warning);
}

void tst_EditorFiles::fileMenuHasTheUsualShortcuts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("shortcut");
    // The key combinations are spelled out instead of taken from Qt's standard keys, whose
    // bindings differ between platforms and may be missing on some.
    QTest::newRow("new") << "newAction" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("open") << "openAction" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("save") << "saveAction" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("save as") << "saveAsAction" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
}

void tst_EditorFiles::fileMenuHasTheUsualShortcuts()
{
    QFETCH(QString, item);
    QFETCH(QKeySequence, shortcut);
    EditorWindow window(m_registry, false);
    auto *action = window.findChild<QAction *>(item);
    QVERIFY(action);
    // An action can have several shortcuts, so the expected one only has to be among them.
    QVERIFY2(action->shortcuts().contains(shortcut), qPrintable(action->shortcut().toString()));
}

void tst_EditorFiles::newWorkflowStartsWithTheSetAction_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QStringList>("actions");
    // An invalid variant stands for a setting that was never written. The test then stores
    // nothing, and init has already removed the key.
    QTest::newRow("not set") << QVariant() << QStringList{ "pipeworks.disklayout" };
    QTest::newRow("another action") << QVariant("pipeworks.finddisks") << QStringList{ "pipeworks.finddisks" };
    // An identifier that cannot be found gives an empty workflow, not an error and not the usual
    // first action.
    QTest::newRow("an action not installed") << QVariant("pipeworks.nothing") << QStringList();
}

void tst_EditorFiles::newWorkflowStartsWithTheSetAction()
{
    QFETCH(QVariant, setting);
    QFETCH(QStringList, actions);
    if (setting.isValid())
        ProgramSettings().setValue(ProgramSettings::newWorkflowActionKey(), setting);
    EditorWindow window(m_registry, false);
    // File ▸ New, and a file named on the command line that does not exist yet.
    for (const bool fromMissingFile : { false, true }) {
        // Both ways go through the same window, one after the other. Opening a path that does not
        // exist counts as success and must start with the same actions as File, New.
        if (fromMissingFile)
            QVERIFY(window.openWorkflow(m_dir.filePath(QStringLiteral("missing.workflow")), nullptr));
        else
            window.startNewWorkflow();
        QStringList shown;
        for (int i = 0; i < window.actionCount(); ++i)
            shown << window.action(i)->bundle().identifier();
        QCOMPARE(shown, actions);
    }
}

QTEST_MAIN(tst_EditorFiles)
void tst_EditorFiles::revertIsOfferedOnlyForChanges()
{
    EditorWindow window(m_registry, false);
    auto *revert = window.findChild<QAction *>(QStringLiteral("revertAction"));
    QVERIFY(revert);
    QVERIFY(window.openWorkflow(workflow(QStringLiteral("plan.workflow")), nullptr));
    QVERIFY(!revert->isEnabled());
    window.removeWorkflowAction(0);
    QVERIFY(revert->isEnabled());
    // Undo brings the workflow back to what the file holds, so there is nothing left to revert.
    // The action follows the difference from the file, not the mere fact that something was
    // edited.
    window.undo();
    QVERIFY(!revert->isEnabled());
    // Changed once more so that revert() has something to take back, after which the action must
    // be disabled again.
    window.removeWorkflowAction(0);
    QVERIFY(window.revert(nullptr));
    QVERIFY(!revert->isEnabled());
    // A new workflow has no file to go back to, however much it is changed.
    window.startNewWorkflow();
    // The new workflow has an action to remove because init cleared the setting and the usual
    // first action is used. Removing it makes the window modified, so the missing file is the only
    // thing left that can keep Revert disabled.
    window.removeWorkflowAction(0);
    QVERIFY(window.isWindowModified());
    QVERIFY(!revert->isEnabled());
}

#include "tst_editor_files.moc"
