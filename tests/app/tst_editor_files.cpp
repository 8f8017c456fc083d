#include "app/EditorWindow.h"
#include "app/RecentFiles.h"
#include "platform/deskframe/PushButton.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The File menu of an interactive window: Open Recent, and the question asked before the workflow
// with unsaved changes is given up.
class tst_EditorFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void recentFilesAreTheLastEightThatExist();
    void leavingUnsavedChangesAsks_data();
    void leavingUnsavedChangesAsks();
    void saveAsEditsTheNewFileOnlyWhenWritten();

private:
    QString workflow(const QString &name);
    QTemporaryDir m_dir;
    pipeworks::ActionRegistry m_registry;
};

QString tst_EditorFiles::workflow(const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    QFile::copy(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/three-partitions.workflow"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void tst_EditorFiles::init()
{
    // The settings are the test's own (XDG_CONFIG_HOME), started empty for each case.
    QVERIFY(qEnvironmentVariable("XDG_CONFIG_HOME").contains(QStringLiteral("test-config")));
    RecentFiles::clear();
}

void tst_EditorFiles::recentFilesAreTheLastEightThatExist()
{
    EditorWindow window(m_registry, true);
    QStringList opened;
    for (int i = 0; i < 10; ++i) {
        opened.prepend(workflow(QStringLiteral("recent-%1.workflow").arg(i)));
        QVERIFY(window.openWorkflow(opened.first(), nullptr));
    }
    // Opened again: it moves to the top instead of standing twice.
    QVERIFY(window.openWorkflow(opened.at(3), nullptr));
    opened.move(3, 0);
    auto *menu = window.findChild<QMenu *>(QStringLiteral("recentMenu"));
    QVERIFY(menu);
    QFile::remove(opened.at(1));
    emit menu->aboutToShow();

    QStringList offered;
    for (QAction *item : menu->actions()) {
        if (!item->toolTip().endsWith(QStringLiteral(".workflow")))
            break;
        offered << item->toolTip();
    }
    // Eight are kept; the one gone since leaves seven.
    const QStringList expected{ opened.at(0), opened.at(2), opened.at(3), opened.at(4), opened.at(5), opened.at(6),
        opened.at(7) };
    QCOMPARE(offered, expected);
    QCOMPARE(RecentFiles::files(), expected);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("&1 recent-6.workflow"));

    // Another window (or a later start) offers the same files; Clear Menu empties the list for all.
    EditorWindow other(m_registry, true);
    auto *otherMenu = other.findChild<QMenu *>(QStringLiteral("recentMenu"));
    QCOMPARE(otherMenu->actions().first()->toolTip(), opened.at(0));
    otherMenu->actions().last()->trigger();
    QVERIFY(RecentFiles::files().isEmpty());
    QVERIFY(!otherMenu->isEnabled());
}

void tst_EditorFiles::leavingUnsavedChangesAsks_data()
{
    QTest::addColumn<QString>("command");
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
    QVERIFY(window.openWorkflow(second, nullptr));
    QVERIFY(window.openWorkflow(first, nullptr));
    window.show();
    auto *split = window.action(0)->view()->findChild<deskframe::PushButton *>(QStringLiteral("splitButton"));
    QTest::mouseClick(split, Qt::LeftButton, {}, split->rect().center());
    QVERIFY(window.isWindowModified());

    QString asked;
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
    QCOMPARE(window.isWindowModified(), answer == QMessageBox::Cancel);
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
    QVERIFY(!window.saveAs(m_dir.filePath(QStringLiteral("no-such-folder/x.workflow")), &error));
    QCOMPARE(window.documentPath(), first);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("first.workflow")));

    const QString copy = m_dir.filePath(QStringLiteral("copy.workflow"));
    QVERIFY2(window.saveAs(copy, &error), qPrintable(error));
    QCOMPARE(window.documentPath(), copy);
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("copy.workflow")));
    QCOMPARE(RecentFiles::files().value(0), copy);
}

QTEST_MAIN(tst_EditorFiles)
#include "tst_editor_files.moc"
