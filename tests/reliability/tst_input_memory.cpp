// Run input of every shape is held in a small multiple of its size: the program's peak memory above
// what it takes for an input of nothing stays within five times the input, and within the figures the
// README gives for lists of the smallest elements, each of which takes a slot of its own.
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <QFileInfo>
#include <QProcess>

class tst_InputMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyShapeIsHeldWithinItsMultiple_data();
    void everyShapeIsHeldWithinItsMultiple();

private:
    QTemporaryDir m_directory;
    qint64 m_startUpBytes = 0;
};

namespace {

constexpr qsizetype kInputBytes = 16 << 20;

const QString kTime = QStringLiteral("/usr/bin/time");

// Runs `pipeworks run` on the example with that input; the peak resident memory, -1 when it failed.
// GNU time measures it: a child started from this test would count the test's own memory.
qint64 peakOfRun(const QString &input, const QString &report)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(kTime,
        { QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report, QStringLiteral(PIPEWORKS_PROGRAM),
            QStringLiteral("run"), QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/three-partitions.workflow"),
            QStringLiteral("--input"), input });
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    bool ok = false;
    const qint64 kibibytes = testfiles::readFile(report).trimmed().toLongLong(&ok);
    return ok ? kibibytes * 1024 : -1;
}

// Repeats `element(i)` with `separator` until the text has about kInputBytes, inside `open`/`close`.
QByteArray shape(const char *open, const std::function<QByteArray(int)> &element, const char *close)
{
    QByteArray text(open);
    text.reserve(kInputBytes + 4096);
    for (int i = 0; text.size() < kInputBytes; ++i) {
        if (i > 0)
            text += ',';
        text += element(i);
    }
    return text + close;
}

QByteArray disk(int i)
{
    return R"({"name":"disk)" + QByteArray::number(i) + R"(","size":1073741824,"tags":["ssd","spare"]})";
}

} // namespace

void tst_InputMemory::initTestCase()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory and shadows the rest: the figures are those of the plain build");
#endif
    QVERIFY(m_directory.isValid());
    if (!QFileInfo(kTime).isExecutable())
        QFAIL("GNU time (Debian package time) is needed: scripts/setup installs it");
    const QString nothing = m_directory.filePath(QStringLiteral("nothing.json"));
    QVERIFY(testfiles::writeFile(nothing, "[{}]"));
    m_startUpBytes = peakOfRun(nothing, m_directory.filePath(QStringLiteral("time.txt")));
    QVERIFY(m_startUpBytes > 0);
}

void tst_InputMemory::everyShapeIsHeldWithinItsMultiple_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("multiple");
    QTest::newRow("a list of dictionaries") << shape("[", disk, "]") << 5;
    QTest::newRow("dictionaries inside one object") << shape(
        "{\"disks\":{", [](int i) { return "\"d" + QByteArray::number(i) + "\":" + disk(i); }, "}}")
                                                    << 5;
    QTest::newRow("a list of dictionaries inside an object") << shape("{\"disks\":[", disk, "]}") << 5;
    QTest::newRow("a list of numbers") << shape(
        "[", [](int i) { return QByteArray::number(qint64(1) << 40 | i); }, "]")
                                       << 5;
    QTest::newRow("lists of numbers") << shape(
        "[", [](int i) { return "[" + QByteArray::number(qint64(i) * 1000003) + "," + QByteArray::number(i) + ".5]"; },
        "]") << 5;
    QTest::newRow("one long text") << "\"" + QByteArray(kInputBytes, 'x') + "\"" << 5;
    // Two or three bytes of text each beside a 32-byte slot.
    QTest::newRow("empty dictionaries") << shape(
        "[", [](int) { return QByteArray("{}"); }, "]")
                                        << 13;
    QTest::newRow("one-digit numbers") << shape(
        "[", [](int) { return QByteArray("1"); }, "]")
                                       << 18;
}

void tst_InputMemory::everyShapeIsHeldWithinItsMultiple()
{
    QFETCH(QByteArray, input);
    QFETCH(int, multiple);
    const QString path = m_directory.filePath(QStringLiteral("input.json"));
    QVERIFY(testfiles::writeFile(path, input));
    const qint64 peak = peakOfRun(path, m_directory.filePath(QStringLiteral("time.txt")));
    QVERIFY2(peak > 0, "the run failed");
    QVERIFY2(peak - m_startUpBytes <= multiple * input.size(),
        qPrintable(QStringLiteral("%1 MB above start-up for %2 MB of input")
                       .arg(double(peak - m_startUpBytes) / (1 << 20), 0, 'f', 1)
                       .arg(double(input.size()) / (1 << 20), 0, 'f', 1)));
}

QTEST_GUILESS_MAIN(tst_InputMemory)
#include "tst_input_memory.moc"
