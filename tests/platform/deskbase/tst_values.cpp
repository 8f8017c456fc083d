/*
 * Checks lenient conversion of variants to numbers and the making of number and message texts.
 * Nearly all cases are rows of input and expected result, run through one call each without shared
 * state. Conversions must give a usable value for whatever input comes, while the format functions
 * replace only the placeholders they can fill. The locale for number texts is passed in, so those
 * results do not depend on the machine.
 */
#include "platform/deskbase/Format.h"
#include "platform/deskbase/Value.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestValues : public QObject {
    Q_OBJECT
private slots:
    void conversions_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<float>("asFloat");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<bool>("asBool");

        QTest::newRow("missing value is zero") << QVariant() << 0 << 0.0f << 0.0 << false;
        QTest::newRow("integer") << QVariant(7) << 7 << 7.0f << 7.0 << true;
        QTest::newRow("double truncates to int") << QVariant(12.7) << 12 << 12.7f << 12.7 << true;
        // Rounding down would give -3; the fraction is cut off instead, giving -2.
        QTest::newRow("negative truncates toward zero") << QVariant(-2.5) << -2 << -2.5f << -2.5 << true;
        QTest::newRow("text holding a number") << QVariant(QStringLiteral("12.5")) << 12 << 12.5f << 12.5 << true;
        // Leading spaces are skipped and the rest after the number is ignored, so "  40 GB" reads
        // as 40.
        QTest::newRow("text with a number prefix")
            << QVariant(QStringLiteral("  40 GB")) << 40 << 40.0f << 40.0 << true;
        QTest::newRow("text holding no number") << QVariant(QStringLiteral("abc")) << 0 << 0.0f << 0.0 << false;
        // The word counts as true although its number is 0, so the bool is not simply derived from
        // the numeric value.
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << 0 << 0.0f << 0.0 << true;
        QTest::newRow("bool true") << QVariant(true) << 1 << 1.0f << 1.0 << true;
        // A list is not unpacked, even if it holds a single number.
        QTest::newRow("list converts to zero") << QVariant(QVariantList{ 1 }) << 0 << 0.0f << 0.0 << false;
        // 1e300 is beyond int (2147483647) and float (about 3.4e38): the int stops at its maximum,
        // the float becomes infinity and the double is unchanged.
        QTest::newRow("huge double saturates int") << QVariant(1e300) << std::numeric_limits<int32_t>::max()
                                                   << std::numeric_limits<float>::infinity() << 1e300 << true;
    }
    void conversions()
    {
        QFETCH(QVariant, value);
        // QTEST takes the expected value from the named column, so these names must match those
        // added above.
        QTEST(deskbase::intValue(value), "asInt");
        QTEST(deskbase::floatValue(value), "asFloat");
        QTEST(deskbase::doubleValue(value), "asDouble");
        QTEST(deskbase::boolValue(value), "asBool");
    }

    void nanHasNoIntValue()
    {
        // Converting NaN to an integer is undefined in C++, so it needs its own answer, which is
        // 0. The float keeps the NaN.
        const QVariant nan(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(deskbase::intValue(nan), 0);
        QVERIFY(std::isnan(deskbase::floatValue(nan)));
    }

    void shortestTextReadsBack()
    {
        // The float has to be written as a float: 33.333332 is enough to read it back, while the
        // same value widened to double would need more digits.
        QCOMPARE(deskbase::shortestText(100.0f / 3.0f), QStringLiteral("33.333332"));
        QCOMPARE(deskbase::shortestText(0.1), QStringLiteral("0.1"));
        QCOMPARE(deskbase::shortestText(140.0f), QStringLiteral("140"));
    }

    void formatWithInteger_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("printf integer") << "Partition %d"
                                        << "Partition 3";
        QTest::newRow("positional") << "%1$d Partitionen"
                                    << "3 Partitionen";
        QTest::newRow("long integer") << "%ld parts"
                                      << "3 parts";
        // The single integer goes to the first %d, and %% becomes one percent sign. The second %d
        // has nothing left and turns into empty text.
        QTest::newRow("percent escape") << "%d%% of %d"
                                        << "3% of ";
        // Conversions other than integers stay as typed and do not use up the number, so the %d
        // after them still receives 3.
        QTest::newRow("string conversion left as text") << "%s %n %d"
                                                        << "%s %n 3";
        QTest::newRow("trailing percent") << "100%"
                                          << "100%";
    }
    void formatWithInteger()
    {
        QFETCH(QString, format);
        QTEST(deskbase::formatWithInteger(format, 3), "expected");
    }

    void argumentsAreFilledOnce()
    {
        // An inserted argument is not searched again. Replacing step by step would turn the
        // inserted "%2" into "x" as well and give "x and x".
        QCOMPARE(deskbase::formatWithArguments("%1 and %2", { "%2", "x" }), QStringLiteral("%2 and x"));
        QCOMPARE(deskbase::formatWithArguments("100% of %1", { "a" }), QStringLiteral("100% of a"));
        // A placeholder without an argument stays visible.
        QCOMPARE(deskbase::formatWithArguments("%3", { "a" }), QStringLiteral("%3"));
        QCOMPARE(deskbase::formatWithArguments("%2 before %1", { "a", "b" }), QStringLiteral("b before a"));
    }

    void shortNumberTextInTheLocalesForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole number") << 60.0 << "en_US"
                                      << "60";
        QTest::newRow("a third, two decimals") << 100.0 / 3.0 << "en_US"
                                               << "33.33";
        QTest::newRow("trailing zero dropped") << 12.5 << "en_US"
                                               << "12.5";
        QTest::newRow("rounds up to a whole number") << 7.999 << "en_US"
                                                     << "8";
        // Two decimals give -0.00; without its zeros that would be "-0", so the sign has to go
        // too.
        QTest::newRow("tiny negative is zero, not -0") << -0.001 << "en_US"
                                                       << "0";
        QTest::newRow("negative") << -2.25 << "en_US"
                                  << "-2.25";
        QTest::newRow("no group separator") << 1234.567 << "en_US"
                                            << "1234.57";
        QTest::newRow("German decimal comma") << 104.5 << "de_DE"
                                              << "104,5";
        // Only zeros after the separator may be dropped: 100,00 becomes 100, never 1.
        QTest::newRow("German whole number keeps no comma") << 100.0 << "de_DE"
                                                            << "100";
        QTest::newRow("German thousands without a dot") << 2000.25 << "de_DE"
                                                        << "2000,25";
        QTest::newRow("German tiny negative") << -0.001 << "de_DE"
                                              << "0";
        QTest::newRow("C locale as the fields show it") << 99.68 << "C"
                                                        << "99.68";
    }
    void shortNumberTextInTheLocalesForm()
    {
        QFETCH(double, value);
        QFETCH(QString, language);
        QTEST(deskbase::shortNumberText(value, QLocale(language)), "shown");
    }
};

QTEST_GUILESS_MAIN(TestValues)
#include "tst_values.moc"
