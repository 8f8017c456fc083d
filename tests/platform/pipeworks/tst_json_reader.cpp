/*
 * Checks that two other readers of JSON text agree with parseJsonValue, which serves as the
 * yardstick. parseRunInput yields a RunValue whose dictionaries may hold on to their source text,
 * and JsonVariantReader yields a plain QVariant. One table of texts feeds both comparisons, so a
 * row added there has to hold for both readers. The later tests follow a RunValue through
 * JsonWriter and compare exact bytes: which dictionaries keep their text, where inserted members
 * land, and how numbers are spelt. The last one covers the memory limit passed to parseRunInput.
 */
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonVariantReader.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <bit>

using pipeworks::JsonWriter;
using pipeworks::RunValue;

namespace {

// Whether element `index` is a dictionary that keeps the text it was read from (every such case
// below is no empty dictionary).
bool isKeptAsText(RunValue &value, qsizetype index)
{
    // Elements of other kinds give null here. The size test tells a kept text from an empty one or
    // a bare {}, which has two bytes; the shortest dictionary with a member, {"":0}, already has
    // six.
    const deskbase::Dictionary *dictionary = value.dictionaryAt(index);
    return dictionary && dictionary->text().size() > 2;
}

// The same value of the same types throughout: QVariant's own == takes 1 and 1.0 for equal.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Lists and maps are walked by hand below because their own == would compare the elements with
    // QVariant's ==, and this check would be lost one level down.
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        // A QVariantMap gives its keys sorted, so equal lists mean equal sets of keys. The lookups
        // in the loop below therefore find every key and never fall back to an invalid QVariant.
        if (left.keys() != right.keys())
            return false;
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            if (!sameValue(it.value(), right.value(it.key())))
                return false;
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList left = a.toList();
        const QVariantList right = b.toList();
        // The sizes have to match before the loop, which uses the left list's size to index the
        // right one.
        if (left.size() != right.size())
            return false;
        for (qsizetype k = 0; k < left.size(); ++k)
            if (!sameValue(left.at(k), right.at(k)))
                return false;
        return true;
    }
    case QMetaType::Double:
        // Comparing bits keeps 0.0 and -0.0 apart, which == takes for equal, and lets a NaN match
        // the same NaN.
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    default:
        return a == b;
    }
}

} // namespace

// QTest runs the private slots in this order. A slot ending in _data is no test itself: it fills
// the table for the slot named without the ending, which then runs once for each row.
class TestJsonReader : public QObject {
    Q_OBJECT
private slots:
    void readsWhatMapsRead_data();
    void readsWhatMapsRead();
    void variantReaderReadsWhatTheDocumentReads_data();
    void variantReaderReadsWhatTheDocumentReads();
    void variantReaderReadsWorkflows_data();
    void variantReaderReadsWorkflows();
    void dictionariesKeepTheirText_data();
    void dictionariesKeepTheirText();
    void addedMembersAreWrittenInKeyOrder_data();
    void addedMembersAreWrittenInKeyOrder();
    void indentedTextIsTheMapsText();
    void topDictionaryKeepsItsText();
    void numbersKeepTheirText_data();
    void numbersKeepTheirText();
    void valuesTooLargeToHoldAreRefused_data();
    void valuesTooLargeToHoldAreRefused();
};

void TestJsonReader::readsWhatMapsRead_data()
{
    // QFETCH finds a column by this name and type, so both have to match in each test that uses
    // the table.
    QTest::addColumn<QByteArray>("text");
    // Read well.
    QTest::newRow("empty list") << QByteArray(" [ ] ");
    QTest::newRow("white space everywhere") << QByteArray("\n[ {\t\"a\" :\r1 , \"b\": [ 1 , { } ] } ,\n{ } ]\n");
    QTest::newRow("other elements between dictionaries") << QByteArray(R"([1,{"a":2},"t",[{"b":3}],null,true,{}])");
    QTest::newRow("lists in lists") << QByteArray(R"([[],[1,[2,{"a":[3]}]],[[[]]],"\u00e9x",[false]])");
    // The long numbers sit at the edges of a signed 64-bit integer: 9223372036854775807 is the
    // largest that fits, the next is one too many, and -9223372036854775809 is one too few.
    QTest::newRow("whole and large numbers in a list")
        << QByteArray("[1.0,-0,-0.0,1e2,1.5e1,9223372036854775807,9223372036854775808,-9223372036854775809,1e19]");
    QTest::newRow("a dictionary at the top") << QByteArray(R"( {"b":[1,{"c":2}],"a":"x","d":{}} )");
    // The escaped key is "a" once read, and "c" occurs twice in the inner dictionary, where the
    // later value counts.
    QTest::newRow("a dictionary with escaped keys at the top") << QByteArray(R"({"\u0061":1,"b":{"c":1,"c":2}})");
    QTest::newRow("a text at the top") << QByteArray(R"("caf\u00e9 \"x\"")");
    QTest::newRow("a number at the top") << QByteArray(" -12.5e-1 ");
    QTest::newRow("null at the top") << QByteArray("null");
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold exactly, so a
    // reader that goes through double would change its last digit.
    QTest::newRow("numbers") << QByteArray(
        R"([{"n":[0,-0,1.0,-1.5,2.5e3,1E-2,9007199254740993,123456789012345678901234]}])");
    // These are a value close to the largest double, the smallest normal one and the smallest
    // above zero.
    QTest::newRow("numbers near a double's limits")
        << QByteArray(R"([{"n":[1e308,2.2250738585072014e-308,4.9e-324]}])");
    QTest::newRow("escapes") << QByteArray(R"([{"t":"\"\\\/\b\f\n\r\t\u0041\u00e9\uD83D\uDE00\u0000"}])");
    // The characters take one, two, three and four bytes; the last is U+FFFF, the highest that
    // fits in three.
    QTest::newRow("UTF-8 of every length")
        << QByteArray("[{\"t\":\"a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbf\xbf\"}]");
    QTest::newRow("repeated key") << QByteArray(R"([{"a":1,"b":2,"a":3}])");
    // The tenth member repeats the fifth key, so "e" has to come out as 0 with nine keys left.
    QTest::newRow("repeated key among many")
        << QByteArray(R"([{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"e":0}])");
    QTest::newRow("repeated key deeper") << QByteArray(R"([{"x":{"a":1,"a":2}}])");
    QTest::newRow("escaped key") << QByteArray(R"([{"\u0061":1,"a":2}])");
    // With the outer list and dictionary this is 302 levels deep. JsonVariantReader gives up on
    // it, while the document parser reads it.
    QTest::newRow("deep nesting") << QByteArray("[{\"a\":" + QByteArray(300, '[') + QByteArray(300, ']') + "}]");
    QTest::newRow("a dictionary, not a list") << QByteArray(R"({"a":[{"b":1}]})");
    QTest::newRow("a single number") << QByteArray("3");
    // Refused, with the same message.
    QTest::newRow("empty text") << QByteArray("");
    QTest::newRow("two lists") << QByteArray("[] []");
    QTest::newRow("two values") << QByteArray("[], 1");
    QTest::newRow("unclosed list") << QByteArray(R"([{"a":1})");
    QTest::newRow("unclosed dictionary") << QByteArray(R"([{"a":1])");
    QTest::newRow("truncated after a key") << QByteArray(R"([{"a")");
    QTest::newRow("trailing comma in a dictionary") << QByteArray(R"([{"a":1,}])");
    QTest::newRow("trailing comma in the list") << QByteArray(R"([{},])");
    QTest::newRow("missing comma") << QByteArray(R"([{} {}])");
    QTest::newRow("key that is no text") << QByteArray(R"([{a:1}])");
    QTest::newRow("leading zero") << QByteArray(R"([{"n":01}])");
    QTest::newRow("bare minus") << QByteArray(R"([{"n":-}])");
    // The document parser takes "1." for a number, so here the outcome the two readers share is a
    // value; JsonVariantReader turns it down.
    QTest::newRow("fraction without digits") << QByteArray(R"([{"n":1.}])");
    QTest::newRow("exponent without digits") << QByteArray(R"([{"n":1e}])");
    // 1e400 lies beyond the largest double, about 1.8e308, and the next row's 1e-400 lies below
    // the smallest above zero, about 4.9e-324.
    QTest::newRow("number too large") << QByteArray(R"([{"n":1e400}])");
    QTest::newRow("number too small") << QByteArray(R"([{"n":1e-400}])");
    QTest::newRow("misspelt literal") << QByteArray(R"([{"b":tru}])");
    QTest::newRow("unknown escape") << QByteArray(R"([{"t":"\x"}])");
    QTest::newRow("short unicode escape") << QByteArray(R"([{"t":"\u00e"}])");
    QTest::newRow("lone high surrogate") << QByteArray(R"([{"t":"\ud83d"}])");
    QTest::newRow("lone low surrogate") << QByteArray(R"([{"t":"\ude00"}])");
    // This is no raw string, because the control byte itself has to be in the text and not an
    // escape for it.
    QTest::newRow("control character in a text") << QByteArray("[{\"t\":\"a\x01\"}]");
    QTest::newRow("newline in a text") << QByteArray("[{\"t\":\"a\nb\"}]");
    QTest::newRow("invalid UTF-8") << QByteArray("[{\"t\":\"\xff\"}]");
    // The bytes C0 AF spell "/" (hex 2F) in two bytes where one is enough, which UTF-8 forbids.
    QTest::newRow("overlong UTF-8") << QByteArray("[{\"t\":\"\xc0\xaf\"}]");
    // ED A0 80 would be U+D800, a surrogate half, which UTF-8 has no valid form for.
    QTest::newRow("UTF-8 surrogate") << QByteArray("[{\"t\":\"\xed\xa0\x80\"}]");
    // These are the first two of the three bytes of the euro sign.
    QTest::newRow("truncated UTF-8") << QByteArray("[{\"t\":\"\xe2\x82\"}]");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[{}]");
    QTest::newRow("text after the list") << QByteArray("[{}] x");
}

void TestJsonReader::readsWhatMapsRead()
{
    QFETCH(QByteArray, text);
    QVariant maps;
    QString mapsError;
    const bool mapsRead = pipeworks::parseJsonValue(text, "input.json", &maps, &mapsError);
    RunValue kept;
    QString keptError;
    const bool keptRead = pipeworks::parseRunInput(text, "input.json", &kept, &keptError);
    // Success and message are compared for refused texts too, so both readers have to fail on the
    // same rows and in the same words.
    QCOMPARE(keptRead, mapsRead);
    QCOMPARE(keptError, mapsError);
    if (!mapsRead)
        return;
    // This uses QVariant's ==, so a whole number and an equal double pass here;
    // numbersKeepTheirText checks the types.
    QCOMPARE(kept.toVariant(), maps);
    // Written and read back, the text holds the same.
    QVariant reread;
    // Values are compared and not text, since a kept dictionary is written with its own key order
    // and number spelling, which need not be what the maps would give.
    QVERIFY(pipeworks::parseJsonValue(JsonWriter::runValueToJson(kept), "written", &reread, nullptr));
    QCOMPARE(reread, maps);
}

void TestJsonReader::variantReaderReadsWhatTheDocumentReads_data()
{
    readsWhatMapsRead_data();
}

void TestJsonReader::variantReaderReadsWhatTheDocumentReads()
{
    QFETCH(QByteArray, text);
    QVariant document;
    const bool documentRead = pipeworks::parseJsonValue(text, "input.json", &document, nullptr);
    QVariant read;
    const bool variantRead = pipeworks::JsonVariantReader(text).read(&read);
    // What the reader leaves to QJsonDocument, which reads it although it is not all JSON.
    const QSet<QByteArray> leftToTheDocument{ "deep nesting", "fraction without digits", "unknown escape",
        "lone high surrogate", "lone low surrogate", "control character in a text", "newline in a text" };
    // A row has to be read exactly when the document parser reads it and its name is not in the
    // set. The names are matched to the row tags letter for letter, so renaming a row means
    // renaming it here.
    QCOMPARE(variantRead, documentRead && !leftToTheDocument.contains(QTest::currentDataTag()));
    if (variantRead)
        QVERIFY2(sameValue(read, document), qPrintable(JsonWriter::toJson(read)));
}

void TestJsonReader::variantReaderReadsWorkflows_data()
{
    QTest::addColumn<QString>("path");
    // Each example becomes a row without a change here. entryList gives bare file names, so the
    // directory is put in front again.
    for (const QString &name : QDir(QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples")).entryList({ "*.workflow" }))
        QTest::newRow(qPrintable(name)) << QStringLiteral(DISKLAYOUT_SOURCE_DIR "/examples/") + name;
}

void TestJsonReader::variantReaderReadsWorkflows()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVariant read;
    // There is no list of exceptions here: an example that JsonVariantReader leaves to the
    // document parser fails the test.
    QVERIFY(pipeworks::JsonVariantReader(text).read(&read));
    QVariant document;
    QVERIFY(pipeworks::parseJsonValue(text, path, &document, nullptr));
    QVERIFY(sameValue(read, document));
}

void TestJsonReader::dictionariesKeepTheirText_data()
{
    QTest::addColumn<QByteArray>("text");
    // This holds one entry for each element at the top level of the list, whatever its kind.
    QTest::addColumn<QList<bool>>("keptAsText");
    QTest::addColumn<QByteArray>("written");
    // Only white space between tokens goes. The blank in "x y", the order of b before a, and the
    // spellings 1.0 and 1e2 all stay.
    QTest::newRow("dictionaries keep their text without white space")
        << QByteArray("[ {\"b\" : 1.0, \"a\": \"x y\"} , {\"n\":[ 1e2 , {} ]} ]") << QList<bool>{ true, true }
        << QByteArray(R"([{"b":1.0,"a":"x y"},{"n":[1e2,{}]}])");
    QTest::newRow("repeated and escaped keys read as maps")
        << QByteArray(R"([{"a":1,"a":2},{"\u0062":1},{"c":{"d":1,"d":2}},{"ok":"\u00e9"}])")
        << QList<bool>{ false, false, false, true } << QByteArray(R"([{"a":2},{"b":1},{"c":{"d":2}},{"ok":"\u00e9"}])");
    // The last element is a list, so it does not count as kept even though it holds a dictionary.
    QTest::newRow("other elements as they read")
        << QByteArray(R"([1.0,{"a":1},"x",[{"b":1}]])") << QList<bool>{ false, true, false, false }
        << QByteArray(R"([1.0,{"a":1},"x",[{"b":1}]])");
}

void TestJsonReader::dictionariesKeepTheirText()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<bool>, keptAsText);
    QFETCH(QByteArray, written);
    RunValue value;
    QString error;
    QVERIFY2(pipeworks::parseRunInput(text, "input.json", &value, &error), qPrintable(error));
    // Checked first, so that the loop never indexes past the row's list of expectations.
    QCOMPARE(value.size(), keptAsText.size());
    for (qsizetype i = 0; i < value.size(); ++i)
        QCOMPARE(isKeptAsText(value, i), keptAsText.at(i));
    QCOMPARE(JsonWriter::runValueToJson(value), written);
}

void TestJsonReader::addedMembersAreWrittenInKeyOrder_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("written");
    // Each added key goes in front of the first larger key of the text: b before m, and n before
    // z.
    QTest::newRow("between the text's keys")
        << QByteArray(R"([{"a":1,"m":2,"z":3}])") << QByteArray(R"([{"a":1,"b":"B","m":2,"n":"N","z":3}])");
    QTest::newRow("before and after all of them")
        << QByteArray(R"([{"c":1}])") << QByteArray(R"([{"b":"B","c":1,"n":"N"}])");
    QTest::newRow("into an empty dictionary") << QByteArray("[{}]") << QByteArray(R"([{"b":"B","n":"N"}])");
    // Both b and n are smaller than z, the first key met, so they go before it, and a stays behind
    // z where the text had it.
    QTest::newRow("keys of the text out of order stay as they are")
        << QByteArray(R"([{"z":1,"a":2}])") << QByteArray(R"([{"b":"B","n":"N","z":1,"a":2}])");
}

void TestJsonReader::addedMembersAreWrittenInKeyOrder()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    RunValue value;
    QVERIFY(pipeworks::parseRunInput(text, "input.json", &value, nullptr));
    // Inserted in the reverse of the order expected, so that the written order cannot simply be
    // that of insertion. The rows need a single element and no white space, as the next check cuts
    // the element's text straight from the input.
    value.insertInEachDictionary("n", "N");
    value.insertInEachDictionary("b", "B");
    // The one element keeps its text, which is the input's without the list's brackets.
    QCOMPARE(value.dictionaryAt(0)->text(), QByteArrayView(text).sliced(1, text.size() - 2));
    QCOMPARE(JsonWriter::runValueToJson(value), written);
}

void TestJsonReader::indentedTextIsTheMapsText()
{
    // The key b comes before a, so the kept text and the sorted maps differ in order. Indented,
    // both have to give a, added, b, unlike the compact form, which keeps the text's order.
    const QByteArray text = R"([{"b":1,"a":{"c":[1,2]}}])";
    RunValue kept;
    QVariant maps;
    QVERIFY(pipeworks::parseRunInput(text, "input.json", &kept, nullptr));
    QVERIFY(pipeworks::parseJsonValue(text, "input.json", &maps, nullptr));
    kept.insertInEachDictionary("added", true);
    QVariantList mapsList = maps.toList();
    // toMap returns a copy, so the changed map has to be put back into the list.
    for (QVariant &element : mapsList) {
        QVariantMap map = element.toMap();
        map.insert("added", true);
        element = map;
    }
    QCOMPARE(JsonWriter::runValueToJson(kept, JsonWriter::Layout::Indented),
        JsonWriter::toJson(mapsList, JsonWriter::Layout::Indented));
}

void TestJsonReader::topDictionaryKeepsItsText()
{
    RunValue value;
    // The number for z is past the signed 64-bit range and would lose digits as a double, so only
    // the kept text can give it back whole.
    QVERIFY(pipeworks::parseRunInput(
        R"({ "z": 12345678901234567890, "a": [1, {"b": 2}] })", "input.json", &value, nullptr));
    QVERIFY(value.dictionary());
    QCOMPARE(value.dictionary()->text(), QByteArrayView(R"({"z":12345678901234567890,"a":[1,{"b":2}]})"));
    // The new key is smaller than z, so it is written first; the dictionary nested in the list is
    // part of the text and gains nothing.
    value.dictionary()->insert("m", 1);
    QCOMPARE(JsonWriter::runValueToJson(value), QByteArray(R"({"m":1,"z":12345678901234567890,"a":[1,{"b":2}]})"));
}

void TestJsonReader::numbersKeepTheirText_data()
{
    QTest::addColumn<QByteArray>("number");
    // What the element is to an action: the number as QJsonDocument reads it.
    QTest::addColumn<QVariant>("value");
    QTest::newRow("beyond 64 bits") << QByteArray("12345678901234567890") << QVariant(12345678901234567890.0);
    // As a double this rounds to -2^63, which does fit in 64 bits. The value is spelt as a
    // subtraction because 9223372036854775808 alone does not fit in a signed integer.
    QTest::newRow("below 64 bits") << QByteArray("-9223372036854775809")
                                   << QVariant(qlonglong(-9223372036854775807 - 1));
    QTest::newRow("a whole number with a point") << QByteArray("3.0") << QVariant(qlonglong(3));
    // The sign is lost in the value an action sees but not in the text written back.
    QTest::newRow("minus zero") << QByteArray("-0") << QVariant(qlonglong(0));
    QTest::newRow("an exponent") << QByteArray("1E2") << QVariant(qlonglong(100));
    QTest::newRow("trailing zeros") << QByteArray("0.50") << QVariant(0.5);
    QTest::newRow("as written anyway") << QByteArray("0.1") << QVariant(0.1);
    // Going through double would round this up to 2^63, one more than fits.
    QTest::newRow("the largest whole number")
        << QByteArray("9223372036854775807") << QVariant(qlonglong(9223372036854775807));
}

void TestJsonReader::numbersKeepTheirText()
{
    QFETCH(QByteArray, number);
    QFETCH(QVariant, value);
    // At the top of the input, and as an element of the list beside a dictionary.
    for (const QByteArray &text : { number, "[" + number + ",{}]" }) {
        // For "3.0" the two passes read 3.0 and [3.0,{}].
        RunValue read;
        QString error;
        QVERIFY2(pipeworks::parseRunInput(text, "input.json", &read, &error), qPrintable(error));
        QCOMPARE(JsonWriter::runValueToJson(read), text);
        const QVariant element = read.isList() ? read.at(0) : read.toVariant();
        // The types are compared first, since == would let a double 3.0 pass for the whole number
        // 3.
        QCOMPARE(element.typeId(), value.typeId());
        QCOMPARE(element, value);
    }
}

void TestJsonReader::valuesTooLargeToHoldAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    // The loop makes 1,001 zeros in 2,003 bytes of text. That is well under the limit used below,
    // so it is the memory the values take that has to be counted and not the length of the text.
    QByteArray zeros = "[0";
    for (int i = 0; i < 1000; ++i)
        zeros += ",0";
    zeros += ']';
    QTest::newRow("a list of many small numbers") << zeros;
    QTest::newRow("many small lists") << "[" + QByteArray("[],").repeated(1000) + "[]]";
    QTest::newRow("a long text") << "[\"" + QByteArray(40000, 'x') + "\"]";
    QTest::newRow("a large dictionary") << "{\"a\":\"" + QByteArray(40000, 'x') + "\"}";
}

void TestJsonReader::valuesTooLargeToHoldAreRefused()
{
    QFETCH(QByteArray, text);
    // Each of these needs several times the 10,000 bytes allowed; they read with room enough.
    RunValue value;
    QString error;
    QVERIFY(!pipeworks::parseRunInput(text, "input.json", &value, &error, 10000));
    QVERIFY2(error.startsWith("input.json: too large to be held in memory"), qPrintable(error));
    // Reading the same text with 1,048,576 bytes allowed shows that the limit alone caused the
    // refusal. It also reuses the value and error of the failed call.
    QVERIFY2(pipeworks::parseRunInput(text, "input.json", &value, &error, 1 << 20), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
