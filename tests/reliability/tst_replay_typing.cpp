// A replay script may type any text into a field: accented letters, other scripts, characters
// outside the basic plane and control characters arrive as typed, and never stop the program.
#include "TestFiles.h"

#include "platform/pipeworks/JsonReader.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_ReplayTyping : public QObject {
    Q_OBJECT

private slots:
    void anyTextCanBeTyped_data();
    void anyTextCanBeTyped();
};

void tst_ReplayTyping::anyTextCanBeTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain letters") << QStringLiteral("Data") << QStringLiteral("Data");
    QTest::newRow("accented letters") << QStringLiteral("Daten \u00fc\u00df\u00e9")
                                      << QStringLiteral("Daten \u00fc\u00df\u00e9");
    QTest::newRow("another script") << QStringLiteral("\u6570\u636e") << QStringLiteral("\u6570\u636e");
    QTest::newRow("outside the basic plane") << QStringLiteral("disk \U0001F4BE") << QStringLiteral("disk \U0001F4BE");
    QTest::newRow("markup") << QStringLiteral("<img src=x>") << QStringLiteral("<img src=x>");
    // A line edit takes no control characters; the rest of the text still arrives.
    QTest::newRow("control characters") << QStringLiteral("a\u0001b\u001bc") << QStringLiteral("abc");
}

void tst_ReplayTyping::anyTextCanBeTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QTemporaryDir directory;
    const QString script = directory.filePath(QStringLiteral("typing.replay"));
    QVERIFY(
        testfiles::writeFile(script, QStringLiteral("type nameTextField %1\nprint controls\n").arg(typed).toUtf8()));

    QProcess program;
    program.start(QStringLiteral(PIPEWORKS_PROGRAM),
        { QStringLiteral("edit"), QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/three-partitions.workflow"),
            QStringLiteral("--replay"), script });
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QVariant controls;
    QString error;
    QVERIFY2(pipeworks::parseJsonValue(program.readAllStandardOutput(), QStringLiteral("output"), &controls, &error),
        qPrintable(error));
    QCOMPARE(controls.toMap().value(QStringLiteral("nameTextField")).toMap().value(QStringLiteral("text")).toString(),
        shown);
}

QTEST_GUILESS_MAIN(tst_ReplayTyping)
#include "tst_replay_typing.moc"
