/*
 * Checks a dictionary that stays JSON text inside a larger buffer and is reached through a
 * QVariant. One helper builds the dictionaries from JSON and puts their text between two
 * neighbours, so a wrong offset or an overrun shows up as a foreign key or a bad slice. Values are
 * then read as a whole map or one key at a time. Setting a key adds it beside the text, or changes
 * the type the variant holds if the text already has that key.
 */
#include "platform/deskbase/DictionaryValue.h"
#include "platform/deskbase/JsonDictionary.h"
#include "platform/deskbase/Value.h"

#include <QTest>

using deskbase::JsonDictionary;

namespace {

// A dictionary of its own buffer holding `text`, between other objects so that offsets matter.
QVariant dictionaryOf(const QByteArray &text)
{
    // This local reference ends on return while the tests read afterwards, so the dictionary has
    // to keep the buffer alive itself.
    JsonDictionary::BufferRef buffer(new JsonDictionary::Buffer);
    buffer->bytes = QByteArray("{\"before\":1}") + text + QByteArray("{\"after\":2}");
    // The text starts at offset 12 because {"before":1} is 12 bytes long; a different prefix needs
    // a different number here.
    return QVariant::fromValue(JsonDictionary(buffer, 12, uint32_t(text.size())));
}

// Casts without checking the type, so the value must still hold a JsonDictionary; after a key of
// the text was replaced it no longer does. constData() does not detach, which lets callers compare
// storage addresses.
const JsonDictionary &held(const QVariant &value)
{
    return *static_cast<const JsonDictionary *>(value.constData());
}

} // namespace

class TestJsonDictionary : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot named with _data first and then calls its partner once for each row.
    void convertsToTheWholeDictionary_data();
    void convertsToTheWholeDictionary();
    void readsOneValueWithoutTheOthers();
    void settingAddsOrReplaces_data();
    void settingAddsOrReplaces();
    void copiesAreIndependent();
    void settingInEachDictionaryOfAList();
    void oddTextNeverReadsPastItself_data();
    void oddTextNeverReadsPastItself();
};

void TestJsonDictionary::convertsToTheWholeDictionary_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariantMap>("map");
    QTest::newRow("empty") << QByteArray("{}") << QVariantMap();
    QTest::newRow("whole numbers read as integers, others as doubles")
        << QByteArray(R"({"a":1,"b":2.5,"c":-0,"d":1e2})")
        << QVariantMap{ { "a", qlonglong(1) }, { "b", 2.5 }, { "c", qlonglong(0) }, { "d", qlonglong(100) } };
    // A JSON null becomes a valid variant holding nullptr, so it stays distinct from a missing
    // key, which reads as an invalid variant.
    QTest::newRow("nested lists and dictionaries")
        << QByteArray(R"({"l":[1,{"k":[true,null]}],"m":{"n":{}}})")
        << QVariantMap{
               { "l",
                   QVariantList{
                       qlonglong(1), QVariantMap{ { "k", QVariantList{ true, QVariant::fromValue(nullptr) } } } } },
               { "m", QVariantMap{ { "n", QVariantMap() } } },
           };
    QTest::newRow("escapes in texts") << QByteArray(R"({"t":"a\"b\\c\/\n\u00e9\ud83d\ude00"})")
                                      << QVariantMap{ { "t", QStringLiteral("a\"b\\c/\n\u00e9\U0001F600") } };
    // The literal is split before the "e" because a hex escape takes every hex digit that follows:
    // \x9fe would be one escape.
    QTest::newRow("UTF-8 keys and texts") << QByteArray(
        "{\"Gr\xc3\xb6\xc3\x9f"
        "e\":\"\xe2\x82\xac\"}") << QVariantMap{ { QStringLiteral("Gr\u00f6\u00dfe"), QStringLiteral("\u20ac") } };
}

void TestJsonDictionary::convertsToTheWholeDictionary()
{
    QFETCH(QByteArray, text);
    QFETCH(QVariantMap, map);
    const QVariant value = dictionaryOf(text);
    QVERIFY(deskbase::isDictionary(value));
    QVERIFY(value.canConvert<QVariantMap>());
    QCOMPARE(value.toMap(), map);
    QCOMPARE(held(value).text(), QByteArrayView(text));
    // Reading a single key must agree with the converted map, including keys that are not ASCII.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        QCOMPARE(deskbase::dictionaryValue(value, it.key()), it.value());
}

void TestJsonDictionary::readsOneValueWithoutTheOthers()
{
    const QVariant value = dictionaryOf(R"({"id":7,"info":{"a":[1,2]},"name":"x,}"})");
    // The slice keeps the quotes and braces of the value. A comma or brace inside a quoted text,
    // as in "x,}", must not end the member.
    QCOMPARE(held(value).memberText(u"info"), QByteArrayView(R"({"a":[1,2]})"));
    QCOMPARE(held(value).memberText(u"name"), QByteArrayView(R"("x,}")"));
    QCOMPARE(deskbase::dictionaryValue(value, "id"), QVariant(qlonglong(7)));
    QVERIFY(!deskbase::dictionaryValue(value, "missing").isValid());
    // "a" exists only inside "info"; a lookup sees the outer level alone.
    QVERIFY(!deskbase::dictionaryValue(value, "a").isValid());
    QVERIFY(!deskbase::dictionaryValue(QVariant(3), "id").isValid());
}

void TestJsonDictionary::settingAddsOrReplaces_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("staysText");
    QTest::newRow("a new key is added beside the text") << QStringLiteral("added") << true;
    QTest::newRow("a key of the text is replaced") << QStringLiteral("id") << false;
    QTest::newRow("a key added before is replaced") << QStringLiteral("extra") << true;
}

void TestJsonDictionary::settingAddsOrReplaces()
{
    QFETCH(QString, key);
    QFETCH(bool, staysText);
    QVariant value = dictionaryOf(R"({"id":7,"name":"x"})");
    QVERIFY(deskbase::setDictionaryValue(value, "extra", 1));
    QVERIFY(deskbase::setDictionaryValue(value, key, QVariantList{ "new" }));

    QVariantMap expected{ { "id", qlonglong(7) }, { "name", "x" }, { "extra", 1 } };
    expected.insert(key, QVariantList{ "new" });
    // Replacing "id" makes the variant hold another type, while "added" and "extra" leave the text
    // as it is. Either way the value must count as a dictionary and convert to the expected map.
    QCOMPARE(value.metaType() == QMetaType::fromType<JsonDictionary>(), staysText);
    QVERIFY(deskbase::isDictionary(value));
    QCOMPARE(value.toMap(), expected);
    QCOMPARE(deskbase::dictionaryValue(value, key), QVariant(QVariantList{ "new" }));
}

void TestJsonDictionary::copiesAreIndependent()
{
    const QVariant original = dictionaryOf(R"({"id":7})");
    // A QVariant copy may share its payload until one side is written. Both ways of writing are
    // tried on the copy: first adding beside the text, then replacing a key of it.
    QVariant copy = original;
    QVERIFY(deskbase::setDictionaryValue(copy, "added", true));
    QVERIFY(deskbase::setDictionaryValue(copy, "id", 8));
    QCOMPARE(original.toMap(), (QVariantMap{ { "id", qlonglong(7) } }));
    QCOMPARE(copy.toMap(), (QVariantMap{ { "id", 8 }, { "added", true } }));
    QVariant number(3);
    QVERIFY(!deskbase::setDictionaryValue(number, "id", 8));
    QCOMPARE(number, QVariant(3));
}

void TestJsonDictionary::settingInEachDictionaryOfAList()
{
    const QVariantMap summary{ { "n", 3 } };
    // Prepared before it goes into the list, since the list holds its own copy.
    QVariant withOther = dictionaryOf(R"({"b":1})");
    QVERIFY(deskbase::setDictionaryValue(withOther, "other", 0));
    QVariantList list{ dictionaryOf(R"({"a":1})"), dictionaryOf(R"({"info":0})"), withOther, QVariantMap{ { "m", 1 } },
        QVariant("text"), dictionaryOf("{}") };
    deskbase::setDictionaryValueInEach(list, "info", summary);

    QCOMPARE(list.at(0).toMap(), (QVariantMap{ { "a", qlonglong(1) }, { "info", summary } }));
    QCOMPARE(list.at(1).toMap(), (QVariantMap{ { "info", summary } }));
    QCOMPARE(list.at(2).toMap(), (QVariantMap{ { "b", qlonglong(1) }, { "other", 0 }, { "info", summary } }));
    QCOMPARE(list.at(3).toMap(), (QVariantMap{ { "m", 1 }, { "info", summary } }));
    QCOMPARE(list.at(4), QVariant("text"));
    QCOMPARE(list.at(5).toMap(), (QVariantMap{ { "info", summary } }));
    // The first and the last had nothing added before, so what they got is one copy.
    QCOMPARE(held(list.at(0)).addedMembers().constData(), held(list.at(5)).addedMembers().constData());
    // The third dictionary already had "other" added, so its added members differ and need storage
    // of their own.
    QCOMPARE_NE(held(list.at(0)).addedMembers().constData(), held(list.at(2)).addedMembers().constData());
}

void TestJsonDictionary::oddTextNeverReadsPastItself_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no text") << QByteArray();
    QTest::newRow("open brace") << QByteArray("{");
    QTest::newRow("key without value") << QByteArray(R"({"a")");
    QTest::newRow("key and colon") << QByteArray(R"({"a":)");
    QTest::newRow("unclosed text") << QByteArray(R"({"a":"x)");
    QTest::newRow("unclosed list") << QByteArray(R"({"a":[1,{)");
    // The backslash is byte 6 of 7, so a scanner that skips an escape as two bytes would land at
    // 8, past the end and inside the neighbour.
    QTest::newRow("backslash at the end") << QByteArray(R"({"a":"\)");
    QTest::newRow("stray closing") << QByteArray(R"({"a":1]]]})");
}

void TestJsonDictionary::oddTextNeverReadsPastItself()
{
    QFETCH(QByteArray, text);
    QVariant value = dictionaryOf(text);
    const QByteArrayView own = held(value).text();
    held(value).forEachTextMember([&](QByteArrayView key, QByteArrayView member) {
        QVERIFY(key.data() >= own.data() && key.data() + key.size() <= own.data() + own.size());
        QVERIFY(member.data() >= own.data() && member.data() + member.size() <= own.data() + own.size());
    });
    // "after" belongs to the dictionary that follows directly in the buffer, so finding it would
    // mean that reading ran on.
    QVERIFY(!deskbase::dictionaryValue(value, "after").isValid());
    QVERIFY(!value.toMap().contains("after"));
    QVERIFY(deskbase::setDictionaryValue(value, "added", 1));
    QCOMPARE(deskbase::dictionaryValue(value, "added"), QVariant(1));
}

QTEST_GUILESS_MAIN(TestJsonDictionary)
#include "tst_json_dictionary.moc"
