// The random user on every example workflow, thousands of actions per run; the view keeps its rules
// after every one of them.
#include "RandomUser.h"

#include "platform/pipeworks/WorkflowDocument.h"

#include <QDir>
#include <QTest>

class tst_RandomUser : public QObject {
    Q_OBJECT

private slots:
    void randomActionsKeepTheViewSound_data();
    void randomActionsKeepTheViewSound();
};

namespace {

// Actions per CI run, shared out over the examples. The sanitizer build runs at a fraction of the
// speed, so it does fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTotalActions = 2000;
#else
constexpr int kTotalActions = 10000;
#endif
constexpr quint32 kSeed = 7;

QStringList exampleWorkflows()
{
    const QDir examples(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples"));
    return examples.entryList({ QStringLiteral("*.workflow") }, QDir::Files, QDir::Name);
}

} // namespace

void tst_RandomUser::randomActionsKeepTheViewSound_data()
{
    QTest::addColumn<QString>("workflow");
    QTest::addColumn<quint32>("seed");
    quint32 seed = kSeed;
    for (const QString &name : exampleWorkflows())
        QTest::newRow(qPrintable(name)) << QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/") + name << seed++;
}

void tst_RandomUser::randomActionsKeepTheViewSound()
{
    QFETCH(QString, workflow);
    QFETCH(quint32, seed);
    pipeworks::WorkflowDocument document;
    QString error;
    QVERIFY2(document.load(workflow, &error), qPrintable(error));
    int index = 0;
    while (index < document.actionCount() && document.actionIdentifier(index) != QLatin1String("pipeworks.disklayout"))
        ++index;
    if (index == document.actionCount())
        QSKIP("no Disk Layout action in this workflow");

    auto opened = openAction(document.actionParameters(index));
    QVERIFY(opened);
    RandomUser user(*opened, seed);
    QVERIFY2(user.violation(true).isEmpty(), qPrintable(user.violation(true)));
    const int actions = kTotalActions / static_cast<int>(exampleWorkflows().size()) + 1;
    const QString failure = user.actAndCheck(actions, true);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(tst_RandomUser)
#include "tst_random_user.moc"
