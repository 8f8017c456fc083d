// A process that saves a workflow again and again is killed at random moments; the file is then
// always one whole document, the one saved before or the one being saved, never a torn one, and no
// temporary copy of it outlives the next save.
#include "TestFiles.h"

#include "platform/pipeworks/WorkflowDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class tst_SaveAtomic : public QObject {
    Q_OBJECT

private slots:
    void killedWhileSavingLeavesAWholeDocument();
};

namespace {

using testfiles::readFile;
using testfiles::writeFile;

constexpr int kKills = 60;

// A small document and a large one (many partitions, long texts), so that a kill often lands in the
// middle of writing the large one.
QByteArray smallWorkflow()
{
    return R"({"pipeworks": 1, "actions": [{"action": "pipeworks.disklayout", "parameters": {}}]})";
}

QByteArray largeWorkflow()
{
    QByteArray partitions;
    for (int i = 0; i < 16; ++i) {
        if (i > 0)
            partitions += ',';
        partitions += R"({"fileSystem": 2, "percentSize": 6.25, "volumeName": ")" + QByteArray(20000, 'a' + i) + "\"}";
    }
    return R"({"pipeworks": 1, "note": ")" + QByteArray(100000, 'n')
        + R"(", "actions": [{"action": "pipeworks.disklayout", "parameters": {"partitions": [)" + partitions + "]}}]}";
}

// The text the program writes for a document.
QByteArray savedText(const QByteArray &text)
{
    pipeworks::WorkflowDocument document;
    QString error;
    if (!document.parse(text, QStringLiteral("workflow"), &error))
        qFatal("%s", qPrintable(error));
    return document.toJson();
}

// The temporary files of saves of `target` in its folder.
QStringList temporaryFiles(const QString &target)
{
    const QFileInfo info(target);
    return QDir(info.path())
        .entryList({ QStringLiteral(".%1.??????").arg(info.fileName()) }, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

void tst_SaveAtomic::killedWhileSavingLeavesAWholeDocument()
{
    const quint32 seed = 20261222;
    QRandomGenerator random(seed);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString first = directory.filePath(QStringLiteral("first.json"));
    const QString second = directory.filePath(QStringLiteral("second.json"));
    const QString target = directory.filePath(QStringLiteral("target.workflow"));
    QVERIFY(writeFile(first, smallWorkflow()));
    QVERIFY(writeFile(second, largeWorkflow()));
    const QByteArray expected[] = { savedText(smallWorkflow()), savedText(largeWorkflow()) };
    QVERIFY(writeFile(target, expected[0]));

    for (int kill = 0; kill < kKills; ++kill) {
        QProcess saver;
        saver.start(QStringLiteral(RELIABILITY_SAVE_LOOP), { first, second, target });
        QVERIFY2(saver.waitForStarted(), qPrintable(saver.errorString()));
        // Let it finish a random number of saves; it goes straight on with the next one.
        const int saves = static_cast<int>(random.bounded(1, 6));
        QByteArray output;
        while (output.count("saved\n") < saves) {
            QVERIFY2(saver.waitForReadyRead(),
                qPrintable(
                    QStringLiteral("the saver stopped: %1").arg(QString::fromLocal8Bit(saver.readAllStandardError()))));
            output += saver.readAllStandardOutput();
        }
        saver.kill();
        QVERIFY(saver.waitForFinished());

        const QByteArray content = readFile(target);
        QVERIFY2(content == expected[0] || content == expected[1],
            qPrintable(QStringLiteral("kill %1 (seed %2) left a torn file of %3 bytes")
                           .arg(kill)
                           .arg(seed)
                           .arg(content.size())));
        // At most the one of the save just killed, if the kill came between its naming and its
        // rename: each save removes those of saves killed before it.
        const QStringList left = temporaryFiles(target);
        QVERIFY2(left.size() <= 1, qPrintable(QStringLiteral("kill %1 left %2").arg(kill).arg(left.join(' '))));
    }
    pipeworks::WorkflowDocument document;
    QString error;
    QVERIFY(document.parse(smallWorkflow(), QStringLiteral("workflow"), &error));
    QVERIFY2(document.saveAs(target, &error), qPrintable(error));
    QCOMPARE(temporaryFiles(target), QStringList());
}

QTEST_GUILESS_MAIN(tst_SaveAtomic)
#include "tst_save_atomic.moc"
