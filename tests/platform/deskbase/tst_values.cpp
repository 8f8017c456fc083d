/*
 * Pins down how deskbase turns loosely typed values into numbers and numbers into text. Qt Test
 * runs a slot once for each row that the slot of the same name ending in _data sets up, so a new
 * case is usually just a new row. The conversions must yield a result for whatever a QVariant
 * holds, the format helpers must fill placeholders in a single pass, and short number text must
 * read back as a number in the locale that wrote it. The slots share no state and can run alone or
 * in any order.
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
        // Qt Test checks each streamed value against its column's type when the row is built, so
        // 0.0f and 0.0 cannot be swapped between the float and double columns.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<float>("asFloat");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<bool>("asBool");

        QTest::newRow("missing value is zero") << QVariant() << 0 << 0.0f << 0.0 << false;
        QTest::newRow("integer") << QVariant(7) << 7 << 7.0f << 7.0 << true;
        QTest::newRow("double truncates to int") << QVariant(12.7) << 12 << 12.7f << 12.7 << true;
        // Cutting toward zero gives -2 where flooring would give -3; in the row above, 12.7
        // becomes 12 where rounding would give 13.
        QTest::newRow("negative truncates toward zero") << QVariant(-2.5) << -2 << -2.5f << -2.5 << true;
        QTest::newRow("text holding a number") << QVariant(QStringLiteral("12.5")) << 12 << 12.5f << 12.5 << true;
        // Leading spaces are skipped and reading stops at the first character that is no part of
        // the number, so the unit is dropped and 40 remains.
        QTest::newRow("text with a number prefix")
            << QVariant(QStringLiteral("  40 GB")) << 40 << 40.0f << 40.0 << true;
        QTest::newRow("text holding no number") << QVariant(QStringLiteral("abc")) << 0 << 0.0f << 0.0 << false;
        // The word has no numeric value yet counts as true, so boolValue cannot simply test
        // whether the number is non-zero.
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << 0 << 0.0f << 0.0 << true;
        QTest::newRow("bool true") << QVariant(true) << 1 << 1.0f << 1.0 << true;
        // The list's single element is not looked into: the result is zero and false even though
        // the list is not empty.
        QTest::newRow("list converts to zero") << QVariant(QVariantList{ 1 }) << 0 << 0.0f << 0.0 << false;
        // 1e300 fits only the double: the int stops at its largest value and the float becomes
        // infinity. A plain cast to int would be undefined behaviour in C++ for a value this far
        // out of range.
        QTest::newRow("huge double saturates int") << QVariant(1e300) << std::numeric_limits<int32_t>::max()
                                                   << std::numeric_limits<float>::infinity() << 1e300 << true;
    }
    void conversions()
    {
        QFETCH(QVariant, value);
        QTEST(deskbase::intValue(value), "asInt");
        QTEST(deskbase::floatValue(value), "asFloat");
        QTEST(deskbase::doubleValue(value), "asDouble");
        QTEST(deskbase::boolValue(value), "asBool");
    }

    void nanHasNoIntValue()
    {
        // NaN has no nearest int, so clamping alone cannot decide the result and 0 is fixed here.
        // The float keeps the NaN, which needs isnan because NaN compares unequal even to itself.
        const QVariant nan(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(deskbase::intValue(nan), 0);
        QVERIFY(std::isnan(deskbase::floatValue(nan)));
    }

    void shortestTextReadsBack()
    {
        // The argument has to stay a float: 33.333332 is enough to find the same float again,
        // while the double 100.0 / 3.0 would need many more digits.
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
        // Only one integer is supplied. The first %d takes it, %% becomes a single percent sign,
        // and the second %d finds nothing left and turns into empty text, which leaves the
        // trailing space.
        QTest::newRow("percent escape") << "%d%% of %d"
                                        << "3% of ";
        // Unsupported conversions are copied through and do not use up the integer, so the later
        // %d still receives 3.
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

    void argumentsAreFilledOnce_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected");
        // The inserted "%2" must not be scanned again. Chained calls of QString::arg would replace
        // it in the second step and give "x and x".
        QTest::newRow("an argument holding a number") << "%1 and %2"
                                                      << "%2"
                                                      << "x"
                                                      << "%2 and x";
        QTest::newRow("a percent sign alone") << "100% of %1"
                                              << "a"
                                              << "b"
                                              << "100% of a";
        QTest::newRow("a number without an argument") << "%3 %1"
                                                      << "a"
                                                      << "b"
                                                      << "%3 a";
        QTest::newRow("in another order") << "%2 before %1"
                                          << "a"
                                          << "b"
                                          << "b before a";
        QTest::newRow("twice, at both ends") << "%1-%1"
                                             << "ab"
                                             << "c"
                                             << "ab-ab";
        // A percent sign followed by another percent sign, or by the end of the text, stands for
        // itself. Here the first is copied, "%1" becomes "a" and the last is copied.
        QTest::newRow("two percent signs") << "%%1%"
                                           << "a"
                                           << "b"
                                           << "%a%";
        QTest::newRow("empty") << ""
                               << "a"
                               << "b"
                               << "";
    }
    void argumentsAreFilledOnce()
    {
        QFETCH(QString, format);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Both entry points run on the same rows, so a change to one of them has to be matched in
        // the other.
        QTEST(deskbase::formatWithArguments(format, { first, second }), "expected");
        QTEST(deskbase::formatWithArgumentViews(format, { first, second }), "expected");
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
        QTest::newRow("negative zero is zero, not -0") << -0.0 << "en_US"
                                                       << "0";
        QTest::newRow("tiny negative keeps its digits, not -0") << -0.001 << "en_US"
                                                                << "-0.001";
        // The switch to significant digits must go by magnitude. A signed comparison would treat
        // -2.25 as smaller than 0.005 and cut it to two significant digits.
        QTest::newRow("negative") << -2.25 << "en_US"
                                  << "-2.25";
        QTest::newRow("no group separator") << 1234.567 << "en_US"
                                            << "1234.57";
        QTest::newRow("German decimal comma") << 104.5 << "de_DE"
                                              << "104,5";
        QTest::newRow("German whole number keeps no comma") << 100.0 << "de_DE"
                                                            << "100";
        QTest::newRow("German thousands without a dot") << 2000.25 << "de_DE"
                                                        << "2000,25";
        QTest::newRow("German tiny negative") << -0.001 << "de_DE"
                                              << "-0,001";
        // Not 0 is never shown as 0; far beyond what a disk holds, the power of ten.
        QTest::newRow("below half a hundredth, two significant digits") << 0.0049 << "en_US"
                                                                        << "0.0049";
        QTest::newRow("a thousandth") << 0.003 << "en_US"
                                      << "0.003";
        // Two significant digits give 0.00050, and the trailing zero is then dropped.
        QTest::newRow("rounds to a significant digit") << 0.00049999 << "en_US"
                                                       << "0.0005";
        // This is the boundary: from 0.005 on, two decimals are enough to show something other
        // than 0, so the value is rounded to 0.01.
        QTest::newRow("half a hundredth rounds up to one") << 0.005 << "en_US"
                                                           << "0.01";
        QTest::newRow("a millionth still in full") << 0.0000012 << "en_US"
                                                   << "0.0000012";
        QTest::newRow("below a millionth, a power of ten") << 3.1e-7 << "en_US"
                                                           << "3.1E-07";
        QTest::newRow("German tiny share") << 0.0031 << "de_DE"
                                           << "0,0031";
        QTest::newRow("German power of ten") << 3.1e-7 << "de_DE"
                                             << "3,1E-07";
        QTest::newRow("the largest gigabytes in full") << 17179869183.99 << "en_US"
                                                       << "17179869183.99";
        QTest::newRow("twelve whole digits, a power of ten") << 1e12 << "en_US"
                                                             << "1E+12";
        QTest::newRow("the largest float share") << double(std::numeric_limits<float>::max()) << "en_US"
                                                 << "3.4E+38";
        QTest::newRow("German largest float share") << double(std::numeric_limits<float>::max()) << "de_DE"
                                                    << "3,4E+38";
        QTest::newRow("negative power of ten") << -2.5e20 << "en_US"
                                               << "-2.5E+20";
        QTest::newRow("C locale as the fields show it") << 99.68 << "C"
                                                        << "99.68";
    }
    void shortNumberTextInTheLocalesForm()
    {
        QFETCH(double, value);
        QFETCH(QString, language);
        const QString shown = deskbase::shortNumberText(value, QLocale(language));
        QTEST(shown, "shown");
        // Typed back into a field, the text is a number again, and 0 only where the value is.
        QLocale reader(language);
        // Without this option a German reader could take a point as a group separator, and a
        // wrongly written decimal point would pass unnoticed.
        reader.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double read = reader.toDouble(shown, &ok);
        QVERIFY(ok);
        // Negative zero equals 0.0 in this comparison, so its row passes when "0" is read back.
        QCOMPARE(read == 0.0, value == 0.0);
        QCOMPARE(std::signbit(read) && read != 0.0, value < 0.0);
    }
};

// The tested functions need no windows, so the program runs with a QCoreApplication and works
// without a display.
QTEST_GUILESS_MAIN(TestValues)
#include "tst_values.moc"
