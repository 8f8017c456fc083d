/*
 * Compares pairs of values with sameStoredValue and holds the answer against the text JsonWriter
 * makes of them. Each row names two values and whether they count as alike; the test asks in both
 * orders and, for alike values, also compares the written text. Values of different types can be
 * alike when their text is the same, while values that == takes for equal can differ.
 */
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/StoredValue.h"

#include <QTest>

#include <limits>

// Whether two parameter values count as the same edit state: never alike when a document would store
// them apart.
class TestStoredValue : public QObject {
    Q_OBJECT
private slots:
    void comparesAsStored_data();
    void comparesAsStored();
};

void TestStoredValue::comparesAsStored_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("alike");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("same text") << QVariant(QStringLiteral("Home")) << QVariant(QStringLiteral("Home")) << true;
    QTest::newRow("other text") << QVariant(QStringLiteral("Home")) << QVariant(QStringLiteral("home")) << false;
    // The text is stored with quotes and the number without.
    QTest::newRow("text of a number and the number") << QVariant(QStringLiteral("1")) << QVariant(1) << false;
    QTest::newRow("bool and whole number") << QVariant(true) << QVariant(1) << false;
    // The width of an integer leaves no trace in the text: both are written as 7.
    QTest::newRow("whole numbers of two widths") << QVariant(7) << QVariant(qlonglong(7)) << true;
    QTest::newRow("signed and unsigned") << QVariant(7) << QVariant(7u) << true;
    // Converted to unsigned, -1 would become exactly this maximum, so the sign has to be looked at
    // before the two are compared.
    QTest::newRow("negative and the largest unsigned")
        << QVariant(qlonglong(-1)) << QVariant(std::numeric_limits<qulonglong>::max()) << false;
    // One is written as 1 and the other as 1.0.
    QTest::newRow("whole number and whole double") << QVariant(1) << QVariant(1.0) << false;
    // The float is written as 0.1 and the double as 0.10000000149011612, although they are the
    // same number.
    QTest::newRow("float and the double nearest it") << QVariant(0.1f) << QVariant(double(0.1f)) << false;
    QTest::newRow("same float") << QVariant(100.0f / 3.0f) << QVariant(100.0f / 3.0f) << true;
    // The sum is 0.30000000000000004, so a comparison with some tolerance would miss the change.
    QTest::newRow("doubles a step apart") << QVariant(0.3) << QVariant(0.1 + 0.2) << false;
    // These are equal to ==, but the sign is stored.
    QTest::newRow("zero and negative zero") << QVariant(0.0) << QVariant(-0.0) << false;
    // A NaN is never equal to itself under ==, yet both are written as null. Without this rule an
    // untouched NaN would count as an edit.
    QTest::newRow("two NaNs") << QVariant(nan) << QVariant(nan) << true;
    QTest::newRow("NaN and a number") << QVariant(nan) << QVariant(0.0) << false;
    QTest::newRow("both missing") << QVariant() << QVariant() << true;
    QTest::newRow("lists item by item") << QVariant(QVariantList{ 1, QStringLiteral("a") })
                                        << QVariant(QVariantList{ qlonglong(1), QStringLiteral("a") }) << true;
    // The shorter list matches the start of the longer one, so the lengths have to be compared
    // too.
    QTest::newRow("list one item longer") << QVariant(QVariantList{ 1 }) << QVariant(QVariantList{ 1, 1 }) << false;
    QTest::newRow("maps key by key") << QVariant(QVariantMap{ { "a", 1 }, { "b", false } })
                                     << QVariant(QVariantMap{ { "a", qlonglong(1) }, { "b", false } }) << true;
    // Size and value agree here, and only the key differs.
    QTest::newRow("maps with another key")
        << QVariant(QVariantMap{ { "a", 1 } }) << QVariant(QVariantMap{ { "b", 1 } }) << false;
    // The two differ only in one float, inside a map in a list in a map, so the comparison has to
    // go all the way down.
    const QVariantMap before{ { "partitions", QVariantList{ QVariantMap{ { "percentSize", 40.0f } } } } };
    const QVariantMap after{ { "partitions", QVariantList{ QVariantMap{ { "percentSize", 40.25f } } } } };
    QTest::newRow("a share deep inside changed") << QVariant(before) << QVariant(after) << false;
    QTest::newRow("a copy deep inside") << QVariant(before) << QVariant(QVariantMap(before)) << true;
}

void TestStoredValue::comparesAsStored()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, alike);
    QCOMPARE(pipeworks::sameStoredValue(a, b), alike);
    // The answer must not depend on the order. Swapping also puts the longer list and the unsigned
    // number first, so each row tries both sides.
    QCOMPARE(pipeworks::sameStoredValue(b, a), alike);
    // Alike values are stored alike, so an edit found to change nothing never leaves the document changed.
    if (alike)
        QCOMPARE(pipeworks::JsonWriter::toJson(a), pipeworks::JsonWriter::toJson(b));
}

QTEST_GUILESS_MAIN(TestStoredValue)
#include "tst_stored_value.moc"
