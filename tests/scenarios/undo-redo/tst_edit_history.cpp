/*
 * Runs the editor window's undo history by real clicks and keystrokes and checks the action count,
 * partition count, Undo text and modified flag after each step. The tests start from
 * openFourPartitions(), which works on a copy in a temporary folder, so saving never touches the
 * source workflow. pressSplit() makes the usual edit and partitionCount() reads its effect back.
 * Tests that expect a question open the window as interactive and set a timer to answer it before
 * they trigger it, because the question blocks the caller until it is answered.
 */
#include "app/EditorWindow.h"
#include "platform/deskframe/CheckBox.h"
#include "platform/deskframe/PushButton.h"
#include "platform/deskframe/TextField.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString diskLayout = QStringLiteral("pipeworks.disklayout");

// An editor window on a copy of the four-partition workflow, shown as a user sees it.
struct OpenWindow {
    // The order matters: members are destroyed from last to first, so the window goes before the
    // registry it was built on, and the folder with the workflow goes last.
    QTemporaryDir directory;
    pipeworks::ActionRegistry registry;
    std::unique_ptr<EditorWindow> window;
};

// Gives null when the copy or the opening fails, so callers check the result before they use the
// window.
std::unique_ptr<OpenWindow> openFourPartitions(bool interactive)
{
    auto opened = std::make_unique<OpenWindow>();
    const QString path = opened->directory.filePath(QStringLiteral("four.workflow"));
    if (!QFile::copy(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/tests/scenarios/undo-redo/four-partitions.workflow"), path))
        return nullptr;
    opened->window = std::make_unique<EditorWindow>(opened->registry, interactive);
    if (!opened->window->openWorkflow(path, nullptr))
        return nullptr;
    opened->window->show();
    // Keyboard focus belongs to the active window; without this a clicked field might not take the
    // keys typed into it.
    QApplication::setActiveWindow(opened->window.get());
    return opened;
}

// Finds a control in the view of one action by its object name. Both name and type must match, or
// the result is null; the action index keeps apart the equal names that two actions of the same
// kind have.
template <typename Control> Control *control(EditorWindow &window, int action, const char *name)
{
    return window.action(action)->view()->findChild<Control *>(QString::fromLatin1(name));
}

int partitionCount(EditorWindow &window, int action)
{
    // The parameters are refreshed before they are read, so the count includes edits made in the
    // view just before. A map without the key would count as 0.
    window.action(action)->updateParameters();
    return int(window.action(action)->parameters().value(QStringLiteral("partitions")).toList().size());
}

void pressSplit(EditorWindow &window, int action)
{
    auto *split = control<deskframe::PushButton>(window, action, "splitButton");
    QTest::mouseClick(split, Qt::LeftButton, {}, split->rect().center());
}

} // namespace

class tst_EditHistory : public QObject {
    Q_OBJECT
private slots:
    void removedActionComesBackWithItsEditsAndItsEntry();
    void addedActionIsUndoneAndRedone();
    void revertStartsTheHistoryAfresh();
    void typedTextLeftInAFieldIsStillUnsaved();
    void questionsNameTheWorkflow_data();
    void questionsNameTheWorkflow();
};

// The history holds two steps here, Split and then Remove Action, and the test walks it back and
// forth. Undoing the removal must bring back an action with 5 partitions, not the 4 in the file,
// and the older Split step must still work on it.
void tst_EditHistory::removedActionComesBackWithItsEditsAndItsEntry()
{
    const auto opened = openFourPartitions(false);
    QVERIFY(opened);
    EditorWindow &window = *opened->window;
    pressSplit(window, 0);
    QCOMPARE(partitionCount(window, 0), 5);
    auto *remove = window.findChild<QToolButton *>(QStringLiteral("removeAction"));
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(window.actionCount(), 0);
    QCOMPARE(window.undoAction()->text(), QStringLiteral("&Undo Remove Action"));
    QVERIFY(window.isWindowModified());

    // Back where it stood, with the edit made before it went, which is undone next.
    window.undo();
    QCOMPARE(window.actionCount(), 1);
    QCOMPARE(partitionCount(window, 0), 5);
    QCOMPARE(window.undoAction()->text(), QStringLiteral("&Undo Split"));
    window.undo();
    QCOMPARE(partitionCount(window, 0), 4);
    QVERIFY(!window.isWindowModified());

    // Redone, edited again and saved: the entry keeps the keys this program does not know.
    window.redo();
    // The first redo splits again (4 to 5), the second removes the action again.
    window.redo();
    QCOMPARE(window.actionCount(), 0);
    window.undo();
    QCOMPARE(partitionCount(window, 0), 5);
    QVERIFY(window.save(nullptr));
    QFile saved(opened->directory.filePath(QStringLiteral("four.workflow")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The search is on the raw bytes of the saved file, so it also relies on exactly one space
    // after the colon.
    QVERIFY(saved.readAll().contains("\"note\": \"kept\""));

    // Removed again and never brought back: the window closes with the action held by its history.
    window.redo();
    QCOMPARE(window.actionCount(), 0);
}

void tst_EditHistory::addedActionIsUndoneAndRedone()
{
    const auto opened = openFourPartitions(false);
    QVERIFY(opened);
    EditorWindow &window = *opened->window;
    window.addWorkflowAction(diskLayout);
    QCOMPARE(window.actionCount(), 2);
    QCOMPARE(window.undoAction()->text(), QStringLiteral("&Undo Add Action"));
    // The number of partitions in a new action is read, not assumed; the check after the redo
    // needs only one more than this.
    const int added = partitionCount(window, 1);
    pressSplit(window, 1);
    // The first undo takes back the split, the second the added action. Reading the count above
    // must therefore not have added a step of its own.
    window.undo();
    window.undo();
    QCOMPARE(window.actionCount(), 1);
    // Back at the state that was opened, the window counts as unmodified although two steps wait
    // to be redone.
    QVERIFY(!window.isWindowModified());
    window.redo();
    QCOMPARE(window.actionCount(), 2);
    window.redo();
    QCOMPARE(partitionCount(window, 1), added + 1);
    QVERIFY(window.isWindowModified());

    // A new workflow's own first action is no step: there is nothing to undo.
    EditorWindow fresh(opened->registry, false);
    // No file of this name is in the folder, and opening it still succeeds: the window starts a
    // new workflow with one action. The window borrows the registry of `opened`, which outlives it
    // because it was declared earlier.
    QVERIFY(fresh.openWorkflow(opened->directory.filePath(QStringLiteral("new.workflow")), nullptr));
    QCOMPARE(fresh.actionCount(), 1);
    QVERIFY(!fresh.undoAction()->isEnabled());
    // Modified without any step in the history: the flag cannot be worked out from the undo steps
    // alone.
    QVERIFY(fresh.isWindowModified());
}

void tst_EditHistory::revertStartsTheHistoryAfresh()
{
    const auto opened = openFourPartitions(false);
    QVERIFY(opened);
    EditorWindow &window = *opened->window;
    pressSplit(window, 0);
    QCOMPARE(window.undoAction()->text(), QStringLiteral("&Undo Split"));
    QVERIFY(window.revert(nullptr));

    // No step may lead back to a state the file no longer holds.
    QVERIFY(!window.undoAction()->isEnabled());
    QVERIFY(!window.isWindowModified());
    // Undo on an empty history must do nothing; the count stays at the 4 partitions read from the
    // file.
    window.undo();
    QCOMPARE(partitionCount(window, 0), 4);
    // The reverted state is the new starting point: one split and one undo end at an empty history
    // and an unmodified window.
    pressSplit(window, 0);
    QCOMPARE(window.undoAction()->text(), QStringLiteral("&Undo Split"));
    window.undo();
    QVERIFY(!window.undoAction()->isEnabled());
    QVERIFY(!window.isWindowModified());
}

void tst_EditHistory::typedTextLeftInAFieldIsStillUnsaved()
{
    const auto opened = openFourPartitions(true);
    QVERIFY(opened);
    EditorWindow &window = *opened->window;
    auto *box = control<deskframe::CheckBox>(window, 0, "specifyTargetButton");
    // Clicks near the left end of the control, at most 6 pixels in. A narrower box is hit at half
    // its width, so one 8 pixels wide is clicked at 4.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(qMin(6, box->width() / 2), box->height() / 2));
    // Saving here clears the change made by the check box, so the typed text alone can make the
    // window modified later.
    QVERIFY(window.save(nullptr));
    auto *field = control<deskframe::TextField>(window, 0, "targetVolumeField");
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QTest::keyClicks(field, QStringLiteral("Backup"));

    // Closing asks about the typed text although the field was never left; the answer here is Cancel.
    bool asked = false;
    // close() does not return while the question is open, so the answer is queued first and runs
    // in the question's own event loop. If no question comes up, `asked` stays false and the test
    // fails.
    QTimer::singleShot(0, this, [&] {
        if (auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = true;
            question->button(QMessageBox::Cancel)->click();
        }
    });
    QVERIFY(!window.close());
    QVERIFY(asked);
    QVERIFY(window.isWindowModified());
    // The unfinished text has become a step of its own, although the close was refused.
    QCOMPARE(window.undoAction()->text(), QStringLiteral("&Undo Target Volume"));
}

void tst_EditHistory::questionsNameTheWorkflow_data()
{
    QTest::addColumn<QString>("command");
    // The standard button travels as an int and is cast back when the box is answered. The split
    // made before the question gives 5 partitions: Cancel keeps them and the modified flag,
    // Discard goes back to the 4 in the file.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("partitionsAfter");
    QTest::addColumn<bool>("modifiedAfter");
    QTest::newRow("revert, cancelled") << QStringLiteral("&Revert") << int(QMessageBox::Cancel) << 5 << true;
    QTest::newRow("revert, changes discarded") << QStringLiteral("&Revert") << int(QMessageBox::Discard) << 4 << false;
    QTest::newRow("quit, cancelled") << QStringLiteral("&Quit") << int(QMessageBox::Cancel) << 5 << true;
}

void tst_EditHistory::questionsNameTheWorkflow()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(int, partitionsAfter);
    QFETCH(bool, modifiedAfter);
    const auto opened = openFourPartitions(true);
    QVERIFY(opened);
    EditorWindow &window = *opened->window;
    pressSplit(window, 0);

    QString question;
    QString format;
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            question = box->text();
            // Plain text matters because the question contains a file name, which must not be read
            // as markup.
            format = box->textFormat() == Qt::PlainText ? QStringLiteral("plain") : QStringLiteral("other");
            box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
        }
    });
    const auto menuActions = window.findChildren<QAction *>();
    // Menu items are matched by their full text, so the ampersand of the shortcut is part of the
    // name in the data rows.
    const auto item
        = std::find_if(menuActions.begin(), menuActions.end(), [&](QAction *a) { return a->text() == command; });
    QVERIFY(item != menuActions.end());
    (*item)->trigger();

    // Which workflow the changes belong to is said, and nothing is lost without the user's yes.
    QVERIFY2(question.contains(QStringLiteral("four.workflow")), qPrintable(question));
    QCOMPARE(format, QStringLiteral("plain"));
    QCOMPARE(window.isWindowModified(), modifiedAfter);
    window.action(0)->updateParameters();
    QCOMPARE(window.action(0)->parameters().value(QStringLiteral("partitions")).toList().size(), partitionsAfter);
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(tst_EditHistory)
#include "tst_edit_history.moc"
