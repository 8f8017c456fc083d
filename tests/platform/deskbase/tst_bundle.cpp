/*
 * Opens a small bundle of JSON files in a temporary folder and checks how strings and resource
 * paths are looked up in it. initTestCase() writes the files once, and the tests then only read
 * them, so they do not depend on each other's order. Lookup is expected to go from the locale's
 * table to English, then to the given default and last to the key itself.
 */
#include "platform/deskbase/Bundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestBundle : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Creates missing parent folders first, because QFile::open() does not. QVERIFY leaves only
    // this helper when it fails, not the caller.
    void write(const QString &relative, const QByteArray &content)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void initTestCase()
    {
        write("Info.json", R"({"identifier": "test.bundle"})");
        // onlyEnglish is missing from the German table on purpose, so that a lookup under de_DE
        // has to go on to English.
        write("strings/en.json", R"({"greeting": "Hello", "onlyEnglish": "English"})");
        write("strings/de.json", R"({"greeting": "Hallo"})");
    }

    void stringTableFallback_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The folder has de.json but no de_DE.json, so the region must be dropped to find this
        // text.
        QTest::newRow("locale's table") << "de_DE"
                                        << "greeting"
                                        << "Hallo";
        QTest::newRow("English under the locale") << "de_DE"
                                                  << "onlyEnglish"
                                                  << "English";
        QTest::newRow("unknown locale falls back to English") << "fr_FR"
                                                              << "greeting"
                                                              << "Hello";
        QTest::newRow("missing key gives the key") << "de_DE"
                                                   << "nowhere"
                                                   << "nowhere";
        // A locale with path parts must act like an unknown one and end at the English table.
        QTest::newRow("locale name cannot leave the folder") << "../../x"
                                                             << "greeting"
                                                             << "Hello";
    }
    void stringTableFallback()
    {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        const auto bundle = deskbase::Bundle::open(m_dir.path(), locale);
        QVERIFY(bundle);
        QCOMPARE(bundle->identifier(), QStringLiteral("test.bundle"));
        QTEST(bundle->localizedStringForKey(key, QString(), QString()), "expected");
    }

    void defaultValueForMissingKey()
    {
        const auto bundle = deskbase::Bundle::open(m_dir.path(), QStringLiteral("en"));
        // A default that is given comes before the key, which is returned only when the default is
        // empty.
        QCOMPARE(bundle->localizedStringForKey(QStringLiteral("nowhere"), QStringLiteral("dflt"), QString()),
            QStringLiteral("dflt"));
    }

    void unreadableInfoIsNoBundle()
    {
        // A folder without Info.json must give no bundle and an error that names the file.
        QTemporaryDir empty;
        QString error;
        QVERIFY(!deskbase::Bundle::open(empty.path(), QString(), &error));
        QVERIFY(error.contains(QStringLiteral("Info.json")));
    }

    void resourcesStayInsideTheBundle()
    {
        const auto bundle = deskbase::Bundle::open(m_dir.path());
        QVERIFY(!bundle->pathForResource(QStringLiteral("strings/en.json")).isEmpty());
        // Paths count from the bundle's root, as strings/en.json shows, so this one points outside
        // it and gives an empty path.
        QVERIFY(bundle->pathForResource(QStringLiteral("../Info.json")).isEmpty());
        QVERIFY(bundle->pathForResource(QStringLiteral("/etc/passwd")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBundle)
#include "tst_bundle.moc"
