/*
 * Checks that a run value, which may keep its dictionaries as JSON text, answers like the plain
 * QVariant parsed from the same text. readBothWays() makes the pair, and the data-driven test
 * compares the two as a whole and element by element. The other tests change dictionaries through
 * the pointers a run value hands out, then read the value back as variants or JSON. Such a change
 * must show in the value it was made on and in no copy of it.
 */
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/RunValue.h"

#include <QTest>

using pipeworks::RunValue;

namespace {

// Whether every value inside is of a type an ordinary QVariant test knows.
bool isOrdinary(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        for (const QVariant &element : value.toList())
            if (!isOrdinary(element))
                return false;
        return true;
    case QMetaType::QVariantMap:
        for (const QVariant &member : value.toMap())
            if (!isOrdinary(member))
                return false;
        return true;
    // An invalid variant and a null both count as ordinary, so {"n":null} passes whichever of the
    // two the reader makes of it.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    // Because lists and maps are searched recursively, a special type leaking out of a run value
    // is caught here however deep it sits.
    default:
        return false;
    }
}

// The text read as a run reads its input (dictionaries keep their text) and as JSON in general.
struct Read {
    RunValue run;
    QVariant ordinary;
};

// Ends the whole test program if either parse fails, so callers use both fields unchecked. A text
// that is no JSON is a mistake in the test, not a result to report.
Read readBothWays(const QByteArray &text)
{
    Read read;
    if (!pipeworks::parseRunInput(text, "input", &read.run, nullptr)
        || !pipeworks::parseJsonValue(text, "input", &read.ordinary, nullptr))
        qFatal("the test's input is no JSON: %s", text.constData());
    return read;
}

} // namespace

class TestRunValue : public QObject {
    Q_OBJECT
private slots:
    void everyElementAnswersAsItsOrdinaryValue_data();
    void everyElementAnswersAsItsOrdinaryValue();
    void dictionariesChangeInPlace();
    void copiesAreIndependent();
    void insertingInEachDictionary();
    void theValueItselfAsADictionary();
};

void TestRunValue::everyElementAnswersAsItsOrdinaryValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("dictionaries kept as text")
        << QByteArray(R"([{"id":1,"tags":["a"],"inner":{"x":1.5}},{},{"n":null}])");
    QTest::newRow("dictionaries read as maps (repeated and escaped keys)")
        << QByteArray(R"([{"a":1,"a":2},{"\u0062":{"c":[1]}}])");
    QTest::newRow("lists in the list") << QByteArray(R"([[1,{"a":[2]}],[],[[true]]])");
    QTest::newRow("everything else") << QByteArray(R"([1,2.5,"text",true,null])");
    // This row and the next are no lists, so their size is 0 and the element loop is skipped. The
    // checks of the whole value and of indexes outside the list still run.
    QTest::newRow("a dictionary at the top") << QByteArray(R"({"list":[{"a":1}],"b":{"c":2}})");
    QTest::newRow("a text at the top") << QByteArray(R"("text")");
}

void TestRunValue::everyElementAnswersAsItsOrdinaryValue()
{
    QFETCH(QByteArray, text);
    Read read = readBothWays(text);
    const QVariant whole = read.run.toVariant();
    QCOMPARE(whole, read.ordinary);
    QVERIFY(isOrdinary(whole));
    QCOMPARE(read.run.isList(), read.ordinary.typeId() == QMetaType::QVariantList);

    const QVariantList elements = read.ordinary.toList();
    QCOMPARE(read.run.size(), read.run.isList() ? elements.size() : 0);
    for (qsizetype i = 0; i < read.run.size(); ++i) {
        const QVariant element = read.run.at(i);
        const QVariant expected = elements.at(i);
        // What the ordinary tests answer is what they answer for the value read in general.
        QCOMPARE(element.typeId(), expected.typeId());
        QCOMPARE(element.metaType(), expected.metaType());
        QCOMPARE(element.canConvert<QVariantMap>(), expected.canConvert<QVariantMap>());
        QCOMPARE(element.canConvert<QVariantList>(), expected.canConvert<QVariantList>());
        // QVariant's equality converts between number types, so an Int 1 equals a LongLong 1. The
        // type checks above catch what this one lets through.
        QCOMPARE(element, expected);
        QVERIFY(isOrdinary(element));
        // A dictionary is handed out as one, and only a dictionary.
        const deskbase::Dictionary *dictionary = read.run.dictionaryAt(i);
        QCOMPARE(dictionary != nullptr, expected.typeId() == QMetaType::QVariantMap);
        if (dictionary)
            QCOMPARE(dictionary->toMap(), expected.toMap());
    }
    // For a value that is no list, index 0 is already past the end.
    QVERIFY(!read.run.at(read.run.size()).isValid());
    QVERIFY(!read.run.dictionaryAt(read.run.size()));
    QVERIFY(!read.run.dictionaryAt(-1));
}

// The repeated key makes the second element a map while the first can keep its text, so the
// inserts cover both forms.
void TestRunValue::dictionariesChangeInPlace()
{
    Read read = readBothWays(R"([{"id":1},{"a":1,"a":2},"text"])");
    RunValue &value = read.run;
    value.dictionaryAt(0)->insert("added", true);
    value.dictionaryAt(0)->insert("id", 2);
    value.dictionaryAt(1)->insert("b", 3);
    QCOMPARE(value.at(0), QVariant(QVariantMap{ { "id", 2 }, { "added", true } }));
    // Of the repeated keys the later one counts, so "a" is 2 before and after the insert.
    QCOMPARE(value.at(1), QVariant(QVariantMap{ { "a", qlonglong(2) }, { "b", 3 } }));
    QCOMPARE(value.at(2), QVariant("text"));
    QCOMPARE(
        pipeworks::JsonWriter::runValueToJson(value), QByteArray(R"([{"added":true,"id":2},{"a":2,"b":3},"text"])"));
}

void TestRunValue::copiesAreIndependent()
{
    const Read read = readBothWays(R"([{"id":1}])");
    RunValue copy = read.run;
    copy.dictionaryAt(0)->insert("added", true);
    QCOMPARE(read.run.toVariant(), read.ordinary);
    QCOMPARE(copy.at(0), QVariant(QVariantMap{ { "id", qlonglong(1) }, { "added", true } }));

    RunValue ordinary(QVariantList{ QVariantMap{ { "m", 1 } } });
    // Here the original is changed and the copy has to stay, with a dictionary given as a
    // QVariantMap instead of parsed.
    const RunValue before = ordinary;
    ordinary.dictionaryAt(0)->insert("m", 2);
    QCOMPARE(before.at(0), QVariant(QVariantMap{ { "m", 1 } }));
}

void TestRunValue::insertingInEachDictionary()
{
    // Elements 0 to 2 get "info", which replaces the 0 element 1 already holds. The dictionary in
    // element 3 lies one list deeper and is left alone, as is the text.
    Read read = readBothWays(R"([{"id":1},{"info":0},{"a":1,"a":2},[{"deeper":1}],"text"])");
    const QVariantMap summary{ { "n", 3 } };
    read.run.insertInEachDictionary("info", summary);
    QCOMPARE(read.run.at(0), QVariant(QVariantMap{ { "id", qlonglong(1) }, { "info", summary } }));
    QCOMPARE(read.run.at(1), QVariant(QVariantMap{ { "info", summary } }));
    QCOMPARE(read.run.at(2), QVariant(QVariantMap{ { "a", qlonglong(2) }, { "info", summary } }));
    QCOMPARE(read.run.at(3), read.ordinary.toList().at(3));
    QCOMPARE(read.run.at(4), QVariant("text"));

    // Only the elements of a list are its dictionaries.
    Read single = readBothWays(R"({"id":1})");
    single.run.insertInEachDictionary("info", summary);
    QCOMPARE(single.run.toVariant(), single.ordinary);
}

// dictionary() asks about the value itself and dictionaryAt() about an element, so a list that
// holds a dictionary still gives null here.
void TestRunValue::theValueItselfAsADictionary()
{
    Read kept = readBothWays(R"({"id":1})");
    QVERIFY(kept.run.dictionary());
    kept.run.dictionary()->insert("added", true);
    QCOMPARE(kept.run.toVariant(), QVariant(QVariantMap{ { "id", qlonglong(1) }, { "added", true } }));

    RunValue map(QVariantMap{ { "m", 1 } });
    QVERIFY(map.dictionary());
    map.dictionary()->insert("n", 2);
    QCOMPARE(map.toVariant(), QVariant(QVariantMap{ { "m", 1 }, { "n", 2 } }));

    RunValue list(QVariantList{ QVariantMap() });
    QVERIFY(!list.dictionary());
    RunValue text(QVariant("text"));
    QVERIFY(!text.dictionary());
    QVERIFY(!RunValue().dictionary());
    QVERIFY(!RunValue().toVariant().isValid());
}

QTEST_GUILESS_MAIN(TestRunValue)
#include "tst_run_value.moc"
