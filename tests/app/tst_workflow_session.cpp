/*
 * Drives WorkflowSession without a widget, with RecordedViews in place of real views, and checks
 * the order of the calls it receives along with the document's modified state, path and history.
 * The cases write workflow files into a shared temporary directory, open one, then edit, remove,
 * save or fail to open another. take() hands over the calls and empties the list, so an expected
 * list covers just the time since the previous take(). Edits reach the session by the action's
 * signal, and steps are walked through its undo stack.
 */
#include "app/WorkflowSession.h"
#include "app/WorkflowViews.h"
#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString append = QStringLiteral("pipeworks.test.append");

// Views that show nothing and write down what the session asks of them, each action named by its
// "value" parameter: "load a", "place a at 0", "show a", "withdraw a", "discard a", "reload a".
class RecordedViews : public WorkflowViews {
public:
    QStringList calls;
    // The value of the action whose view cannot be loaded.
    QString unloadable;

    bool load(pipeworks::PWBundleAction &action, const QString &, QString *errorMessage) override
    {
        // Noted before the outcome is decided, so a refused load is in the list too.
        calls << QStringLiteral("load ") + name(action);
        if (name(action) != unloadable)
            return true;
        *errorMessage = QStringLiteral("no interface file");
        return false;
    }
    void place(int index, pipeworks::PWBundleAction &action) override
    {
        calls << QStringLiteral("place %1 at %2").arg(name(action)).arg(index);
    }
    void show(pipeworks::PWBundleAction &action) override { calls << QStringLiteral("show ") + name(action); }
    void withdraw(pipeworks::PWBundleAction &action) override { calls << QStringLiteral("withdraw ") + name(action); }
    // The action arrives by unique_ptr and is destroyed once the call is over, so its name is
    // written down while it still exists.
    void discard(std::unique_ptr<pipeworks::PWBundleAction> action) override
    {
        calls << QStringLiteral("discard ") + name(*action);
    }
    bool reload(pipeworks::PWBundleAction &action, QString *) override
    {
        calls << QStringLiteral("reload ") + name(action);
        return true;
    }
    void actionsChanged() override { }

    // What was asked since the last call.
    QStringList take() { return std::exchange(calls, {}); }

private:
    static QString name(const pipeworks::PWBundleAction &action)
    {
        return action.parameters().value(QStringLiteral("value")).toString();
    }
};

// Puts the values into the JSON as they are, so they must hold no quote or backslash. A comma goes
// before each entry but the first, and no values give an empty array.
QByteArray workflowOf(const QStringList &values, const QString &identifier = append)
{
    QByteArray text = R"({"pipeworks": 1, "actions": [)";
    for (qsizetype i = 0; i < values.size(); ++i)
        text += QStringLiteral(R"(%1{"action": "%2", "parameters": {"value": "%3"}})")
                    .arg(i ? QStringLiteral(", ") : QString(), identifier, values.at(i))
                    .toUtf8();
    return text + "]}";
}

bool write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QStringList values(const WorkflowSession &session)
{
    QStringList list;
    for (const pipeworks::PWBundleAction *action : session.actions())
        list << action->parameters().value(QStringLiteral("value")).toString();
    return list;
}

} // namespace

// The editor's session without a widget: what it asks of its views, and the document's life.
class tst_WorkflowSession : public QObject {
    Q_OBJECT
private slots:
    void savesOverAnotherProgramsChangeOnlyWhenTold();
    void removedActionIsHeldUntilTheHistoryLetsItGo();
    void editIsAStepOnlyWhenItChangesAParameter_data();
    void editIsAStepOnlyWhenItChangesAParameter();
    void unreadableWorkflowLeavesTheSessionAsItWas_data();
    void unreadableWorkflowLeavesTheSessionAsItWas();

private:
    QTemporaryDir m_dir;
    // A member, so that it outlives the sessions, which are local to the cases and are built on
    // it.
    const pipeworks::ActionRegistry m_registry{ { PIPEWORKS_TEST_ACTIONS_DIR } };
};

void tst_WorkflowSession::savesOverAnotherProgramsChangeOnlyWhenTold()
{
    const QString path = m_dir.filePath(QStringLiteral("changed.workflow"));
    QVERIFY(write(path, workflowOf({ QStringLiteral("mine") })));
    RecordedViews views;
    WorkflowSession session(m_registry, views);
    QVERIFY(session.open(path, nullptr));
    QCOMPARE(views.take(), (QStringList{ "load mine", "place mine at 0", "show mine" }));
    QVERIFY(!session.isModified());

    // An edit the view reports makes the document unsaved; undoing it gives the saved state back.
    QVariantMap parameters = session.action(0)->parameters();
    parameters.insert(QStringLiteral("key"), QStringLiteral("edited"));
    // The new parameters have to be in place before the signal, which marks the edit as complete.
    session.action(0)->setParameters(parameters);
    emit session.action(0)->userEditedAs(QString(), QString());
    QVERIFY(session.isModified());
    session.history().undoStack()->undo();
    // The list spans the edit and its undo: one reload, so the edit itself asked nothing of the
    // views.
    QCOMPARE(views.take(), QStringList{ "reload mine" });
    QVERIFY(!session.isModified());
    session.history().undoStack()->redo();
    QVERIFY(session.isModified());

    QVERIFY(write(path, workflowOf({ QStringLiteral("theirs") })));
    QString error;
    // Saving to the session's own path is refused once another program has changed the file, and
    // the edit stays unsaved; overwrite() then writes regardless.
    QVERIFY(!session.saveAs(path, &error, nullptr));
    QVERIFY(session.changedOnDisk());
    QVERIFY(session.isModified());
    QVERIFY(session.overwrite(&error, nullptr));
    QVERIFY(!session.isModified());

    // What was written is what a second reading shows.
    QVERIFY(session.revert(&error));
    // "mine" and the edited key both come from the file now, so the foreign text is gone and the
    // edit was saved.
    QCOMPARE(values(session), QStringList{ "mine" });
    QCOMPARE(session.action(0)->parameters().value(QStringLiteral("key")).toString(), QStringLiteral("edited"));
}

void tst_WorkflowSession::removedActionIsHeldUntilTheHistoryLetsItGo()
{
    const QString path = m_dir.filePath(QStringLiteral("two.workflow"));
    QVERIFY(write(path, workflowOf({ QStringLiteral("first"), QStringLiteral("second") })));
    RecordedViews views;
    WorkflowSession session(m_registry, views);
    QVERIFY(session.open(path, nullptr));
    views.take();

    session.removeAction(0);
    QCOMPARE(values(session), QStringList{ "second" });
    // Withdrawn, not discarded: the undo history holds the action, so undo can bring it back.
    QCOMPARE(views.take(), QStringList{ "withdraw first" });
    QVERIFY(session.isModified());
    session.history().undoStack()->undo();
    QCOMPARE(values(session), (QStringList{ "first", "second" }));
    // No "load" here: the same action comes back without its view being loaded again.
    QCOMPARE(views.take(), (QStringList{ "place first at 0", "show first", "reload first" }));
    QVERIFY(!session.isModified());
    session.history().undoStack()->redo();
    QCOMPARE(views.take(), QStringList{ "withdraw first" });

    // A new workflow drops the history and, with it, the removed action, once.
    session.startNew();
    // The action still in the workflow goes first, then the one the history held.
    QCOMPARE(views.take(), (QStringList{ "discard second", "discard first" }));
    QCOMPARE(session.actionCount(), 0);
    QVERIFY(session.path().isEmpty());
    QVERIFY(!session.isModified());
}

void tst_WorkflowSession::editIsAStepOnlyWhenItChangesAParameter_data()
{
    // What the action does, in order: a map sets those parameters (a missing value removes the key),
    // a text completes an edit of that run ("" for none).
    QTest::addColumn<QVariantList>("doings");
    QTest::addColumn<int>("steps");

    const auto set = [](const QString &key, const QVariant &value) { return QVariant(QVariantMap{ { key, value } }); };
    // A null QString in a QVariant is still of type QString, which is how the loop in the test
    // tells an edit from a map.
    const QVariant edit = QString();
    QTest::newRow("a value changed") << QVariantList{ set("label", "edited"), edit } << 1;
    QTest::newRow("nothing changed") << QVariantList{ edit } << 0;
    // The signal comes after both changes, so the parameters equal those before the edit and no
    // step is made.
    QTest::newRow("changed and back within one edit")
        << QVariantList{ set("label", "edited"), set("label", QVariant()), edit } << 0;
    QTest::newRow("a key added, then removed")
        << QVariantList{ set("extra", true), edit, set("extra", QVariant()), edit } << 2;
    // QVariant compares int 1 and double 1.0 as equal, yet the change of type counts as a step
    // here; between int and qlonglong, below, it does not.
    QTest::newRow("a whole number made floating")
        << QVariantList{ set("count", 1), edit, set("count", 1.0), edit } << 2;
    QTest::newRow("the same number of another width")
        << QVariantList{ set("count", 1), edit, set("count", qlonglong(1)), edit } << 1;
    QTest::newRow("a run of edits") << QVariantList{ set("label", "a"), "run", set("label", "b"), "run" } << 1;
    // Three edits of one run: label set, extra set, both removed. The merged step would change
    // nothing in the end, so none may remain.
    const QVariantList backToStart{ set("label", "a"), "run", set("extra", 2), "run", set("label", QVariant()),
        set("extra", QVariant()), "run" };
    QTest::newRow("a run that ends where it began") << backToStart << 0;
    QTest::newRow("two runs") << QVariantList{ set("label", "a"), "run", set("label", "b"), "other run" } << 2;
}

void tst_WorkflowSession::editIsAStepOnlyWhenItChangesAParameter()
{
    QFETCH(QVariantList, doings);
    QFETCH(int, steps);
    const QString path = m_dir.filePath(QStringLiteral("edited.workflow"));
    QVERIFY(write(path, workflowOf({ QStringLiteral("mine") })));
    RecordedViews views;
    WorkflowSession session(m_registry, views);
    QVERIFY(session.open(path, nullptr));
    pipeworks::PWBundleAction &action = *session.action(0);
    const QVariantMap saved = action.parameters();

    for (const QVariant &doing : std::as_const(doings)) {
        if (doing.typeId() == QMetaType::QString) {
            emit action.userEditedAs(QString(), doing.toString());
            continue;
        }
        // setParameters() takes the whole map, so the change is made on a copy of the current one.
        QVariantMap parameters = action.parameters();
        const QVariantMap changes = doing.toMap();
        for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
            if (change->isValid())
                parameters.insert(change.key(), *change);
            else
                parameters.remove(change.key());
        }
        action.setParameters(parameters);
    }
    const QVariantMap edited = action.parameters();
    QCOMPARE(session.isModified(), steps > 0);

    // Each step undone in turn leads back to the parameters as saved, and redone to the edited ones.
    QUndoStack &history = *session.history().undoStack();
    // Counts the steps by undoing until none is left, which also brings the parameters to their
    // start for the check against `saved`.
    int undone = 0;
    for (; history.canUndo(); ++undone)
        history.undo();
    QCOMPARE(undone, steps);
    QCOMPARE(action.parameters(), saved);
    QVERIFY(!session.isModified());
    while (history.canRedo())
        history.redo();
    QCOMPARE(action.parameters(), edited);
}

void tst_WorkflowSession::unreadableWorkflowLeavesTheSessionAsItWas_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("unloadable");
    QTest::addColumn<QStringList>("asked");

    // The text breaks off after the first member, so reading fails before the views are asked
    // anything.
    QTest::newRow("not JSON") << QByteArray("{\"pipeworks\": 1, ") << QString() << QStringList();
    QTest::newRow("action not installed")
        << workflowOf({ QStringLiteral("x") }, QStringLiteral("no.such.action")) << QString() << QStringList();
    // The action read before the one that cannot be shown is never shown nor opened, and goes.
    QTest::newRow("view cannot be loaded")
        << workflowOf({ QStringLiteral("shown"), QStringLiteral("broken") }) << QStringLiteral("broken")
        << QStringList{ "load shown", "load broken", "discard shown" };
}

void tst_WorkflowSession::unreadableWorkflowLeavesTheSessionAsItWas()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, unloadable);
    QFETCH(QStringList, asked);
    const QString good = m_dir.filePath(QStringLiteral("good.workflow"));
    const QString bad = m_dir.filePath(QStringLiteral("bad.workflow"));
    QVERIFY(write(good, workflowOf({ QStringLiteral("kept") })));
    QVERIFY(write(bad, text));
    RecordedViews views;
    WorkflowSession session(m_registry, views);
    QVERIFY(session.open(good, nullptr));
    views.take();
    views.unloadable = unloadable;
    QSignalSpy reported(&session, &WorkflowSession::reported);

    QString error;
    // canOpen() makes the same attempt as open(), loading views and discarding them again, but
    // reports nothing; open() then goes through the same calls afresh and reports once.
    QVERIFY(!session.canOpen(bad, &error));
    // In the third row "shown" is loaded and "broken" refused; only "shown" is then discarded
    // through the views, as "broken" never got one.
    QCOMPARE(views.take(), asked);
    QVERIFY(reported.isEmpty());
    QVERIFY(!session.open(bad, &error));
    QCOMPARE(views.take(), asked);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.at(0).at(0).toString(), error);
    QVERIFY2(error.contains(QStringLiteral("bad.workflow")), qPrintable(error));
    // The lists above hold no call for "kept" either, so its view stayed in place during both
    // attempts.
    QCOMPARE(session.path(), good);
    QCOMPARE(values(session), QStringList{ "kept" });
}

// Creates a QCoreApplication only, so the test needs no display; a widget could not be made here.
QTEST_GUILESS_MAIN(tst_WorkflowSession)
#include "tst_workflow_session.moc"
