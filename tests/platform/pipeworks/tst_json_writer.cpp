/*
 * Fixes the bytes JsonWriter makes of a QVariant and checks what is left of a value once those
 * bytes are read again. Some tests compare with literal text, others with a second way of writing
 * the same content: short against long, shared against copied, device against memory, compact
 * against indented. One test puts a written value into a deskbase::Dictionary as text and holds
 * readsBackAsWritten to what really comes back. The last two turn to parseJsonValue itself, which
 * takes exactly one JSON value of any kind.
 */
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QBuffer>
#include <QJsonObject>
#include <QSize>
#include <QTest>

#include <limits>

using pipeworks::JsonWriter;

class TestJsonWriter : public QObject {
    Q_OBJECT
private slots:
    void writesValues_data();
    void writesValues();
    void longTextsAsShortOnes_data();
    void longTextsAsShortOnes();
    void floatsReadBackAsTheSameFloat_data();
    void floatsReadBackAsTheSameFloat();
    void sharedDictionaryIsWrittenLikeAnyOther();
    void deviceReceivesTheSameText();
    void indentedTextReadsBackTheSame();
    void valuesKeptAsTextReadBack_data();
    void valuesKeptAsTextReadBack();
    void readerTakesAnyValue_data();
    void readerTakesAnyValue();
    void readerRejects_data();
    void readerRejects();
};

void TestJsonWriter::writesValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("json");

    // This is the shortest text that reads back as the same float. Widened to double first, it
    // would come out as 33.33333206176758.
    QTest::newRow("float keeps its shortest form") << QVariant(100.0f / 3.0f) << QByteArray("33.333332");
    QTest::newRow("double keeps its shortest form") << QVariant(100.0 / 3.0) << QByteArray("33.333333333333336");
    // The added ".0" sets a fraction type apart from an integer in the text; 1e+300 below needs
    // none, as its exponent does that.
    QTest::newRow("whole float keeps a fraction") << QVariant(50.0f) << QByteArray("50.0");
    QTest::newRow("whole double keeps a fraction") << QVariant(0.0) << QByteArray("0.0");
    QTest::newRow("large double in exponent form") << QVariant(1e300) << QByteArray("1e+300");
    QTest::newRow("integer stays integer") << QVariant(qlonglong(-42)) << QByteArray("-42");
    // This is 2^64 - 1. Taken for a signed number it would be written as -1.
    QTest::newRow("largest unsigned") << QVariant(std::numeric_limits<qulonglong>::max())
                                      << QByteArray("18446744073709551615");
    // JSON has no form for NaN or infinity.
    QTest::newRow("NaN becomes null") << QVariant(std::numeric_limits<double>::quiet_NaN()) << QByteArray("null");
    QTest::newRow("infinite float becomes null")
        << QVariant(std::numeric_limits<float>::infinity()) << QByteArray("null");
    QTest::newRow("missing value is null") << QVariant() << QByteArray("null");
    QTest::newRow("bool") << QVariant(true) << QByteArray("true");
    QTest::newRow("quotes, backslash and controls escaped")
        << QVariant(QStringLiteral("a\"b\\c\nd\te\x01")) << QByteArray(R"("a\"b\\c\nd\te\u0001")");
    // The expected text is split before the e, which C++ would otherwise read as a further hex
    // digit of \x9f.
    QTest::newRow("non-ASCII as UTF-8") << QVariant(QStringLiteral("Gr\u00f6\u00dfe"))
                                        << QByteArray("\"Gr\xc3\xb6\xc3\x9f"
                                                      "e\"");
    // The text holds a lone low half, a whole pair and a lone high half at the very end. Only the
    // pair has a UTF-8 form; the lone halves are escaped so that they are not lost.
    QTest::newRow("surrogate without its other half escaped")
        << QVariant(QStringLiteral("a") + QChar(0xdc00) + QChar(0xd83d) + QChar(0xde00) + QChar(0xd83d))
        << QByteArray("\"a\\udc00\xf0\x9f\x98\x80\\ud83d\"");
    QTest::newRow("every control, DEL as it is")
        << QVariant(QStringLiteral("\b\f\r\x1f\x7f")) << QByteArray("\"\\b\\f\\r\\u001f\x7f\"");
    // These are the edges of the UTF-8 lengths: U+07FF is the last of two bytes, U+0800 and U+FFFF
    // the first and last of three, and the pair is U+10FFFF, the highest there is.
    QTest::newRow("two- and three-byte UTF-8, a pair at the end")
        << QVariant(QStringLiteral("\u07ff\u0800\uffff") + QChar(0xdbff) + QChar(0xdfff))
        << QByteArray("\"\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf\"");
    // A null QString is still a text, so it is written as "" and not as null.
    QTest::newRow("empty text") << QVariant(QString()) << QByteArray("\"\"");
    QTest::newRow("empty dictionary") << QVariant(QVariantMap()) << QByteArray("{}");
    QTest::newRow("empty list") << QVariant(QVariantList()) << QByteArray("[]");
    // QVariantMap sorts its keys, so a comes first although b is given first.
    QTest::newRow("nested, keys in order")
        << QVariant(QVariantMap{ { "b", QVariantList{ 1, "x", QVariant() } }, { "a", QVariantMap{ { "k", false } } } })
        << QByteArray(R"({"a":{"k":false},"b":[1,"x",null]})");
    QTest::newRow("JSON object value") << QVariant(QJsonObject{ { "n", 2.5 } }) << QByteArray(R"({"n":2.5})");
    // A type without a JSON form is written as null and does not make the writing fail.
    QTest::newRow("unsupported type is null") << QVariant(QSize(1, 2)) << QByteArray("null");
}

void TestJsonWriter::writesValues()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, json);
    QCOMPARE(JsonWriter::toJson(value), json);
}

// A long text is written a piece at a time: escapes and surrogate pairs across the pieces' borders
// come out as in a short one.
void TestJsonWriter::longTextsAsShortOnes_data()
{
    // A unit must not end in a high half and begin with a low one: the repeats would join into new
    // pairs, and the expected text could no longer be built by repeating one unit's text.
    QTest::addColumn<QString>("unit");
    QTest::newRow("plain") << QStringLiteral("ab");
    QTest::newRow("escapes") << QStringLiteral("\"\x01");
    QTest::newRow("pairs") << QStringLiteral("x\U0001F600");
    // The first two halves are a pair and the third stands alone. At three code units, the repeats
    // do not line up with pieces whose length is no multiple of three, so a border can fall inside
    // a pair.
    QTest::newRow("a pair and a lone surrogate") << QString(QChar(0xd800)) + QChar(0xdc00) + QChar(0xdc00);
}

void TestJsonWriter::longTextsAsShortOnes()
{
    QFETCH(QString, unit);
    const QByteArray one = JsonWriter::toJson(unit);
    const QByteArray inner = one.mid(1, one.size() - 2);
    QString text;
    QByteArray expected("\"");
    for (int i = 0; i < 10000; ++i) {
        text += unit;
        expected += inner;
    }
    QCOMPARE(JsonWriter::toJson(text), expected + '"');
}

void TestJsonWriter::floatsReadBackAsTheSameFloat_data()
{
    QTest::addColumn<float>("number");
    QTest::newRow("a third") << 100.0f / 3.0f;
    // For a floating type, min() is the smallest positive normal value and not the most negative
    // one.
    QTest::newRow("smallest normal") << std::numeric_limits<float>::min();
    QTest::newRow("largest") << std::numeric_limits<float>::max();
    QTest::newRow("negative tenth") << -0.1f;
}

void TestJsonWriter::floatsReadBackAsTheSameFloat()
{
    QFETCH(float, number);
    QVariant read;
    QVERIFY(pipeworks::parseJsonValue(JsonWriter::toJson(QVariant(number)), "test", &read, nullptr));
    // Narrowing comes before comparing, because the text names the float and not its exact double:
    // -0.1f is written as -0.1, which reads as the double -0.1 and narrows to -0.1f again.
    QCOMPARE(static_cast<float>(read.toDouble()), number);
}

void TestJsonWriter::sharedDictionaryIsWrittenLikeAnyOther()
{
    const QVariantMap summary{ { "partitions",
                                   QVariantList{ QVariantMap{ { "name", "System" }, { "percent", 50.0f } } } },
        { "numberOfPartitions", 1 } };
    // In shared, the three entries hold one and the same map data. In separate, each gets its own
    // copy through detach, so equal content sits at different addresses.
    QVariantList shared;
    QVariantList separate;
    for (int i = 0; i < 3; ++i) {
        shared << QVariantMap{ { "id", i }, { "info", summary } };
        QVariantMap copy = summary;
        copy.detach();
        separate << QVariantMap{ { "id", i }, { "info", copy } };
    }
    // The insertion gives this map its own data, though the list inside is still shared with
    // summary. It has to be written with its own number even right after three uses of the
    // original.
    QVariantMap changed = summary;
    changed.insert("numberOfPartitions", 2);
    shared << QVariantMap{ { "id", 3 }, { "info", changed } };
    separate << QVariantMap{ { "id", 3 }, { "info", changed } };
    QCOMPARE(JsonWriter::toJson(shared), JsonWriter::toJson(separate));
    // The comparison above would also pass if both texts had the number wrong, so it is looked for
    // directly.
    QVERIFY(JsonWriter::toJson(shared).contains("\"numberOfPartitions\":2"));
}

void TestJsonWriter::deviceReceivesTheSameText()
{
    QVariantList list;
    // Each entry takes at least 35 bytes, so the text comes to some 700,000 bytes or more, far
    // beyond the size checked below.
    for (int i = 0; i < 20000; ++i)
        list << QVariantMap{ { "id", i }, { "name", QStringLiteral("item%1").arg(i) }, { "share", i / 7.0f } };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JsonWriter writer(JsonWriter::Layout::Compact, &buffer);
    writer.write(list);
    // Flushing has to come before the buffer is looked at, as the writer may still hold the end of
    // the text.
    QVERIFY(writer.flush());
    QVERIFY(buffer.data().size() > (1 << 16));
    QCOMPARE(buffer.data(), JsonWriter::toJson(list));
}

void TestJsonWriter::indentedTextReadsBackTheSame()
{
    const QVariantMap value{ { "actions",
                                 QVariantList{ QVariantMap{ { "action", "x" }, { "parameters", QVariantMap() } } } },
        { "pipeworks", 1 } };
    const QByteArray text = JsonWriter::toJson(value, JsonWriter::Layout::Indented);
    // Makes sure the layout had an effect; a compact text would pass the rest of the test as well.
    QVERIFY(text.contains('\n'));
    QVariant read;
    QVERIFY(pipeworks::parseJsonValue(text, "test", &read, nullptr));
    // Both are compared in compact form, where the int put in and the whole number read back look
    // the same.
    QCOMPARE(JsonWriter::toJson(read), JsonWriter::toJson(value));
}

// A value written into a dictionary's text and read back is written again the same, or
// readsBackAsWritten says it may not be.
void TestJsonWriter::valuesKeptAsTextReadBack_data()
{
    // readsBack is the answer expected of readsBackAsWritten, and writtenTheSame is what really
    // happens. A row with true and then false would be a broken promise, while false and then true
    // is merely cautious.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("readsBack");
    QTest::addColumn<bool>("writtenTheSame");
    QTest::newRow("text with a lone surrogate") << QVariant(QString("a") + QChar(0xd800)) << true << true;
    QTest::newRow("integer") << QVariant(qlonglong(-7)) << true << true;
    QTest::newRow("fraction") << QVariant(1.5) << true << true;
    QTest::newRow("float fraction") << QVariant(0.1f) << true << true;
    // It is written as null, and the null read back is written as null again.
    QTest::newRow("NaN") << QVariant(qQNaN()) << true << true;
    QTest::newRow("whole double past 2^64") << QVariant(1e300) << true << true;
    QTest::newRow("list of texts") << QVariant(QStringList{ "/", "/home" }) << true << true;
    QTest::newRow("nested") << QVariant(QVariantMap{ { "a", QVariantList{ 1, "x", QVariant() } } }) << true << true;
    // Written as 1073741824.0, it comes back as a whole number and loses the ".0". The row after
    // next shows that one such value inside a list is enough.
    QTest::newRow("whole double") << QVariant(1073741824.0) << false << false;
    QTest::newRow("negative zero") << QVariant(-0.0) << false << false;
    QTest::newRow("whole float in a list") << QVariant(QVariantList{ 2.0f }) << false << false;
    QTest::newRow("unsigned past the signed range")
        << QVariant(std::numeric_limits<qulonglong>::max()) << false << false;
    // The value comes back signed, but its digits are the same. One more would no longer fit, as
    // with the unsigned maximum above.
    QTest::newRow("largest signed as unsigned")
        << QVariant(qulonglong(std::numeric_limits<qint64>::max())) << true << true;
    // The null in the text is written as null again, yet the size itself is gone, so the answer
    // has to be no.
    QTest::newRow("a type the text cannot tell") << QVariant(QSize(1, 2)) << false << true;
}

void TestJsonWriter::valuesKeptAsTextReadBack()
{
    QFETCH(QVariant, value);
    QFETCH(bool, readsBack);
    QFETCH(bool, writtenTheSame);
    QCOMPARE(deskbase::Dictionary::readsBackAsWritten(value), readsBack);
    // Not deleted here: it is handed to the BufferRef below.
    auto *buffer = new deskbase::Dictionary::Buffer;
    buffer->bytes = JsonWriter::toJson(QVariantMap{ { "v", value } });
    const auto length = uint32_t(buffer->bytes.size());
    // The dictionary covers the bytes from 0 to length, here the whole buffer. For 1.5 that is
    // {"v":1.5}, nine bytes.
    const deskbase::Dictionary kept(deskbase::Dictionary::BufferRef(buffer), 0, length);
    QCOMPARE(JsonWriter::toJson(kept.value("v")) == JsonWriter::toJson(value), writtenTheSame);
}

void TestJsonWriter::readerTakesAnyValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("list") << QByteArray(" [{}, \"t\"] ") << QByteArray("[{},\"t\"]");
    QTest::newRow("bare text") << QByteArray("\"text\"") << QByteArray("\"text\"");
    QTest::newRow("bare number") << QByteArray("42") << QByteArray("42");
    // A plain QVariant does not keep the spelling, so the number is written in the writer's own
    // form, unlike one read into a RunValue.
    QTest::newRow("fraction") << QByteArray("-2.5e-3") << QByteArray("-0.0025");
    QTest::newRow("null") << QByteArray("null") << QByteArray("null");
}

void TestJsonWriter::readerTakesAnyValue()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    QVariant value;
    QString error;
    QVERIFY2(pipeworks::parseJsonValue(text, "input.json", &value, &error), qPrintable(error));
    QCOMPARE(JsonWriter::toJson(value), written);
}

void TestJsonWriter::readerRejects_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    // Set between brackets this would be a proper list, [1, 2], so a reader that wraps its input
    // has to count what it finds. The next row would become [1], [2], two lists.
    QTest::newRow("two values") << QByteArray("1, 2");
    QTest::newRow("a list closed early") << QByteArray("1], [2");
    QTest::newRow("truncated") << QByteArray("[{\"a\": ");
    QTest::newRow("not JSON") << QByteArray("hello");
}

void TestJsonWriter::readerRejects()
{
    QFETCH(QByteArray, text);
    QVariant value;
    QString error;
    QVERIFY(!pipeworks::parseJsonValue(text, "input.json", &value, &error));
    // The name passed in has to lead the message, so that the user can tell which input was
    // refused.
    QVERIFY2(error.startsWith("input.json: "), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "tst_json_writer.moc"
