/*
 * Builds the editor window under a German locale and compares its menus, buttons and undo items
 * with the expected German texts, then checks that no Alt letter is claimed twice. Locale and
 * translators belong to the whole process and are set once, before the first case; registry and
 * window are made anew for each case. The letter checks gather texts from the live window and read
 * them through mnemonic(). The menu check takes German away for its English row and must put it
 * back for whatever runs next.
 */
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
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <optional>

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
        // A failed check in init() makes Qt Test skip the case.
        QVERIFY(m_window->openWorkflow(m_directory.filePath(QStringLiteral("new.workflow")), nullptr));
        m_window->show();
    }

    void cleanup()
    {
        // The window was given a reference to the registry, so it has to go first.
        m_window.reset();
        m_registry.reset();
    }

    void windowSpeaksTheLanguageItsActionsDo()
    {
        EditorWindow &window = *m_window;

        // Titles are compared with their '&', so a moved mnemonic fails here as well as a wrong
        // word.
        QCOMPARE(menuTitles(window),
            (QStringList{ QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Arbeitsablauf") }));
        QStringList fileItems;
        for (const QAction *item : window.menuBar()->actions().first()->menu()->actions()) {
            if (!item->isSeparator())
                fileItems << item->text();
        }
        QCOMPARE(fileItems,
            (QStringList{ QStringLiteral("&Neu"), QStringLiteral("Ö&ffnen …"), QStringLiteral("Zu&letzt geöffnet"),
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
        // Removal and split are taken back in that order, so the step to redo is the split. The
        // action is then back at index 0, where the lookups below expect it.
        window.undo();
        window.undo();
        QCOMPARE(window.redoAction()->text(), QStringLiteral("&Wiederholen: Teilen"));

        // The Type menu and the maximum size by keyboard, each a step with its German name.
        auto *typeMenu = window.action(0)->view()->findChild<deskframe::PopUpButton *>(QStringLiteral("typeMenu"));
        QVERIFY(typeMenu);
        QCOMPARE(typeMenu->itemTitles().value(1), QStringLiteral("EFI-System"));
        // The first Down goes to the button itself, the second and Return to its list, where the
        // choice is made.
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
        // Typing replaces the selected text. The comma is the German decimal sign, and the field
        // must still show it after Return.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("99,5"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(window.undoAction()->text(), QStringLiteral("&Rückgängig: Höchstgröße"));
        QCOMPARE(field->stringValue(), QStringLiteral("99,5"));
        // Two undos reach back past the maximum size to the partition type, so ticking the box and
        // typing the number count as one step together.
        window.undo();
        window.undo();
        QCOMPARE(window.redoAction()->text(), QStringLiteral("&Wiederholen: Partitionstyp"));
    }

    void eachMnemonicOfTheWindowIsItsOwn()
    {
        // Alt and a letter reach one place: two controls of the window with the same letter would
        // make the key move between them (or open neither) instead of going where it says.
        EditorWindow &window = *m_window;
        // Hidden widgets are searched too, since findChildren() takes no notice of visibility. A
        // label counts only with a buddy: without one Qt gives its '&' no shortcut.
        QStringList texts = menuTitles(window);
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
            texts << button->text();
        for (const QLabel *label : window.findChildren<QLabel *>())
            if (label->buddy())
                texts << label->text();
        for (const QTabBar *tabs : window.findChildren<QTabBar *>())
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        // Maps a letter, in lower case, to the text that claimed it first, so that a clash can
        // name both.
        QMap<QChar, QString> owners;
        for (const QString &text : std::as_const(texts)) {
            const std::optional<QChar> key = mnemonic(text);
            if (!key)
                continue;
            QVERIFY2(!owners.contains(*key),
                qPrintable(QStringLiteral("Alt+%1: %2 and %3").arg(*key, owners.value(*key), text)));
            owners.insert(*key, text);
        }
        // Guards against a pass that proves nothing because the searches found hardly any texts.
        QVERIFY(owners.size() > 10);
    }

    // In an open menu a letter takes the item it marks: two items of one menu with the same letter
    // would make the key move between them instead of choosing one. In English too.
    void eachItemOfAMenuHasItsOwnLetter_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("German") << true;
        QTest::newRow("English") << false;
    }

    void eachItemOfAMenuHasItsOwnLetter()
    {
        QFETCH(bool, german);
        // removeTranslator() takes a translator out of use without deleting it, so these pointers
        // stay good for installing the same objects again.
        const QList<QTranslator *> translators = QCoreApplication::instance()->findChildren<QTranslator *>();
        if (!german) {
            QLocale::setDefault(QLocale::c());
            for (QTranslator *translator : translators)
                QCoreApplication::removeTranslator(translator);
        }
        // The window from init() was built in German; this one is made after the switch, in the
        // row's language.
        pipeworks::ActionRegistry registry;
        EditorWindow window(registry, false);
        QVERIFY(window.openWorkflow(m_directory.filePath(QStringLiteral("menus.workflow")), nullptr));
        QStringList clashes;
        QList<const QMenu *> menus;
        for (const QAction *title : window.menuBar()->actions())
            menus << title->menu();
        // The list grows while it is walked: a submenu is appended when its item is met and gets
        // its turn later. Hence the index and the size read anew on each pass; the append could
        // invalidate iterators. Letters are kept per menu, so two menus may use the same one.
        for (qsizetype m = 0; m < menus.size(); ++m) {
            QMap<QChar, QString> owners;
            for (const QAction *item : menus.at(m)->actions()) {
                if (item->menu())
                    menus << item->menu();
                const std::optional<QChar> key = item->isSeparator() ? std::nullopt : mnemonic(item->text());
                // Clashes are collected and judged at the end: a failing QVERIFY2 returns at once
                // and would skip the return to German below.
                if (key && owners.contains(*key))
                    clashes << QStringLiteral("%1: %2 and %3").arg(*key, owners.value(*key), item->text());
                else if (key)
                    owners.insert(*key, item->text());
            }
        }
        if (!german) {
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            for (QTranslator *translator : translators)
                QCoreApplication::installTranslator(translator);
        }
        QVERIFY2(menus.size() >= 4, "the window has its three menus and Open Recent");
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    }

private:
    // The letter Alt takes for `text`, "&&" being a shown '&'.
    static std::optional<QChar> mnemonic(const QString &text)
    {
        // "__" is as long as "&&", so the position found also holds in the untouched text. In
        // "Sichern &unter …" the '&' is at 8 and the letter at 9, 'u'.
        const qsizetype at = QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(u'&');
        if (at < 0 || at + 1 >= text.size())
            return std::nullopt;
        return text.at(at + 1).toLower();
    }

    static QStringList menuTitles(const EditorWindow &window)
    {
        QStringList titles;
        for (const QAction *menu : window.menuBar()->actions())
            titles << menu->text();
        return titles;
    }

    QTemporaryDir m_directory;
    std::unique_ptr<pipeworks::ActionRegistry> m_registry;
    // Declared after the registry, so it is destroyed before it even without cleanup().
    std::unique_ptr<EditorWindow> m_window;
};

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
