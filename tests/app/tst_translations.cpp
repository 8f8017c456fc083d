#include "app/EditorWindow.h"
#include "app/Translations.h"
#include "platform/deskframe/CheckBox.h"
#include "platform/deskframe/PopUpButton.h"
#include "platform/deskframe/PushButton.h"
#include "platform/deskframe/TextField.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The window under a German locale: its own texts, Qt's undo items and the step names its actions give.
class tst_Translations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        installTranslations(*QCoreApplication::instance());
    }

    // Each case starts with a new window on an untitled workflow of its own.
    void init()
    {
        // The registry reads the bundles in the language of the moment: made after it is set.
        m_registry = std::make_unique<pipeworks::ActionRegistry>();
        m_window = std::make_unique<EditorWindow>(*m_registry, false);
        QVERIFY(m_window->openWorkflow(m_directory.filePath(QStringLiteral("new.workflow")), nullptr));
        m_window->show();
    }

    void cleanup()
    {
        m_window.reset();
        m_registry.reset();
    }

    void windowSpeaksTheLanguageItsActionsDo()
    {
        EditorWindow &window = *m_window;

        QCOMPARE(menuTitles(window),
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
        QTest::keyClick(typeMenu->view(), Qt::Key_Down);
        QTest::keyClick(typeMenu->view(), Qt::Key_Return);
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

    void eachMnemonicOfTheWindowIsItsOwn()
    {
        // Alt and a letter reach one place: two controls of the window with the same letter would
        // make the key move between them (or open neither) instead of going where it says.
        EditorWindow &window = *m_window;
        QStringList texts = menuTitles(window);
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
            texts << button->text();
        for (const QLabel *label : window.findChildren<QLabel *>())
            if (label->buddy())
                texts << label->text();
        for (const QTabBar *tabs : window.findChildren<QTabBar *>())
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        QMap<QChar, QString> owners;
        for (const QString &text : std::as_const(texts)) {
            const qsizetype at = QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(u'&');
            if (at < 0 || at + 1 >= text.size())
                continue;
            const QChar key = text.at(at + 1).toLower();
            QVERIFY2(!owners.contains(key),
                qPrintable(QStringLiteral("Alt+%1: %2 and %3").arg(key, owners.value(key), text)));
            owners.insert(key, text);
        }
        QVERIFY(owners.size() > 10);
    }

private:
    static QStringList menuTitles(const EditorWindow &window)
    {
        QStringList titles;
        for (const QAction *menu : window.menuBar()->actions())
            titles << menu->text();
        return titles;
    }

    QTemporaryDir m_directory;
    std::unique_ptr<pipeworks::ActionRegistry> m_registry;
    std::unique_ptr<EditorWindow> m_window;
};

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
