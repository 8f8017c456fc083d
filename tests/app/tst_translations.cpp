#include "app/EditorWindow.h"
#include "app/Translations.h"
#include "platform/deskframe/CheckBox.h"
#include "platform/deskframe/PopUpButton.h"
#include "platform/deskframe/PushButton.h"
#include "platform/deskframe/TextField.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The window under a German locale: its own texts, Qt's undo items and the step names its actions give.
class tst_Translations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        installTranslations(*QCoreApplication::instance());
    }

    void windowSpeaksTheLanguageItsActionsDo()
    {
        QTemporaryDir directory;
        pipeworks::ActionRegistry registry;
        EditorWindow window(registry, false);
        QVERIFY(window.openWorkflow(directory.filePath(QStringLiteral("new.workflow")), nullptr));
        window.show();

        QStringList menus;
        for (const QAction *menu : window.menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus,
            (QStringList{ QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Arbeitsablauf") }));
        QStringList fileItems;
        for (const QAction *item : window.menuBar()->actions().first()->menu()->actions()) {
            if (!item->isSeparator())
                fileItems << item->text();
        }
        QCOMPARE(fileItems,
            (QStringList{ QStringLiteral("&Neu"), QStringLiteral("Ö&ffnen …"), QStringLiteral("&Zuletzt geöffnet"),
                QStringLiteral("&Sichern"), QStringLiteral("Sichern &unter …"), QStringLiteral("&Zurücksetzen"),
                QStringLiteral("S&chließen"), QStringLiteral("&Beenden") }));
        QCOMPARE(window.findChild<QToolButton *>(QStringLiteral("removeAction"))->text(), QStringLiteral("Entfernen"));
        QCOMPARE(window.undoAction()->text(), QStringLiteral("&Rückgängig"));

        auto *split = window.action(0)->view()->findChild<deskframe::PushButton *>(QStringLiteral("splitButton"));
        QVERIFY(split);
        QCOMPARE(split->text(), QStringLiteral("Teilen"));
        QTest::mouseClick(split, Qt::LeftButton, {}, split->rect().center());
        QCOMPARE(window.undoAction()->text(), QStringLiteral("&Rückgängig: Teilen"));

        window.removeWorkflowAction(0);
        QCOMPARE(window.undoAction()->text(), QStringLiteral("&Rückgängig: Aktion entfernen"));
        window.undo();
        window.undo();
        QCOMPARE(window.redoAction()->text(), QStringLiteral("&Wiederholen: Teilen"));

        // The Type menu and the maximum size by keyboard, each a step with its German name.
        auto *typeMenu = window.action(0)->view()->findChild<deskframe::PopUpButton *>(QStringLiteral("typeMenu"));
        QVERIFY(typeMenu);
        QCOMPARE(typeMenu->itemTitles().value(1), QStringLiteral("EFI-System"));
        typeMenu->setFocus();
        QTest::keyClick(typeMenu, Qt::Key_Down);
        QCOMPARE(window.undoAction()->text(), QStringLiteral("&Rückgängig: Partitionstyp"));
        auto *box = window.action(0)->view()->findChild<deskframe::CheckBox *>(QStringLiteral("maximumSizeButton"));
        auto *field = window.action(0)->view()->findChild<deskframe::TextField *>(QStringLiteral("maximumSizeField"));
        QVERIFY(box && field);
        QCOMPARE(box->text(), QStringLiteral("&Höchstgröße:"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(field->isEnabled());
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("99,5"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(window.undoAction()->text(), QStringLiteral("&Rückgängig: Höchstgröße"));
        QCOMPARE(field->stringValue(), QStringLiteral("99,5"));
        window.undo();
        window.undo();
        QCOMPARE(window.redoAction()->text(), QStringLiteral("&Wiederholen: Partitionstyp"));
    }
};

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
