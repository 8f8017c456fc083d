/*
 * Checks that a Dictionary, which reads JSON text in place from a slice of a buffer and holds
 * inserted values beside it, answers like an ordinary QVariantMap. dictionaryOf puts the text
 * between two neighbours in one buffer, and the tests compare reads, inserts and copies with the
 * map they expect. Some also look at text() and valueMembers() to see whether the text was kept
 * and whether members are shared or copied. The last test feeds broken text and checks that
 * reading stays inside the slice.
 */
#include "platform/deskbase/Dictionary.h"

#include <QTest>

using deskbase::Dictionary;

namespace {

// A dictionary of its own buffer holding `text`, between other objects so that offsets matter.
Dictionary dictionaryOf(const QByteArray &text)
{
    // The text starts at offset 12, the length of {"before":1}. A reader that ignores the offset
    // finds "before", and one that ignores the size runs on into "after".
    Dictionary::BufferRef buffer(new Dictionary::Buffer);
    buffer->bytes = QByteArray("{\"before\":1}") + text + QByteArray("{\"after\":2}");
    return Dictionary(buffer, 12, uint32_t(text.size()));
}

} // namespace

// Each test builds its own dictionaries, so the tests share no state and may run in any order.
class TestDictionary : public QObject {
    Q_OBJECT
private slots:
    void convertsToTheWholeDictionary_data();
    void convertsToTheWholeDictionary();
    void readsOneValueWithoutTheOthers();
    void insertingAddsOrReplaces_data();
    void insertingAddsOrReplaces();
    void madeFromAMapItAnswersAsTheMap();
    void copiesAreIndependent();
    void insertingSharedIntoMany();
    void keptDictionaryInsideReadsAsAMap();
    void oddTextNeverReadsPastItself_data();
    void oddTextNeverReadsPastItself();
};

void TestDictionary::convertsToTheWholeDictionary_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariantMap>("map");
    QTest::newRow("empty") << QByteArray("{}") << QVariantMap();
    // The value decides, not the spelling: 1e2 is expected as the integer 100 and -0 as 0, while
    // 2.5 stays a double.
    QTest::newRow("whole numbers read as integers, others as doubles")
        << QByteArray(R"({"a":1,"b":2.5,"c":-0,"d":1e2})")
        << QVariantMap{ { "a", qlonglong(1) }, { "b", 2.5 }, { "c", qlonglong(0) }, { "d", qlonglong(100) } };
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
    // The literal is split after \x9f because a hex escape takes every hex digit that follows and
    // would swallow the "e" of the key.
    QTest::newRow("UTF-8 keys and texts") << QByteArray(
        "{\"Gr\xc3\xb6\xc3\x9f"
        "e\":\"\xe2\x82\xac\"}") << QVariantMap{ { QStringLiteral("Gr\u00f6\u00dfe"), QStringLiteral("\u20ac") } };
}

void TestDictionary::convertsToTheWholeDictionary()
{
    QFETCH(QByteArray, text);
    QFETCH(QVariantMap, map);
    const Dictionary dictionary = dictionaryOf(text);
    QCOMPARE(dictionary.toMap(), map);
    // Reading everything must leave the text as it was, without the neighbours in the buffer.
    QCOMPARE(dictionary.text(), QByteArrayView(text));
    // Single lookups have to agree with the full conversion above.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QVERIFY(dictionary.contains(it.key()));
        QCOMPARE(dictionary.value(it.key()), it.value());
    }
    // Held in a QVariant, it converts as a map does.
    const QVariant held = QVariant::fromValue(dictionary);
    QVERIFY(held.canConvert<QVariantMap>());
    QCOMPARE(held.toMap(), map);
}

void TestDictionary::readsOneValueWithoutTheOthers()
{
    // The name holds a comma and a closing brace inside its quotes; a scan that ignored quotes
    // would end the member too early.
    const Dictionary dictionary = dictionaryOf(R"({"id":7,"info":{"a":[1,2]},"name":"x,}"})");
    // memberText gives the raw JSON of a member, so the text below still has its quotes, while
    // value() decodes it.
    QCOMPARE(dictionary.memberText(u"info"), QByteArrayView(R"({"a":[1,2]})"));
    QCOMPARE(dictionary.memberText(u"name"), QByteArrayView(R"("x,}")"));
    QCOMPARE(dictionary.value("id"), QVariant(qlonglong(7)));
    // A dictionary inside comes out as an ordinary map.
    QCOMPARE(dictionary.value("info").typeId(), QMetaType::QVariantMap);
    QVERIFY(!dictionary.value("missing").isValid());
    QVERIFY(!dictionary.contains("missing"));
    // Keys of dictionaries inside are not its own.
    QVERIFY(!dictionary.value("a").isValid());
    QVERIFY(!dictionary.contains("a"));
}

void TestDictionary::insertingAddsOrReplaces_data()
{
    QTest::addColumn<QString>("key");
    // Whether text() is still the original after the insert. It is not once a key of the text
    // itself has been replaced.
    QTest::addColumn<bool>("keepsText");
    QTest::newRow("a new key is held beside the text") << QStringLiteral("added") << true;
    QTest::newRow("a key of the text is replaced") << QStringLiteral("id") << false;
    QTest::newRow("a key inserted before is replaced") << QStringLiteral("extra") << true;
}

void TestDictionary::insertingAddsOrReplaces()
{
    QFETCH(QString, key);
    QFETCH(bool, keepsText);
    const QByteArray text = R"({"id":7,"name":"x"})";
    Dictionary dictionary = dictionaryOf(text);
    // Puts one value beside the text first, so that the row "extra" replaces an inserted value and
    // the other rows meet a dictionary that already holds both kinds.
    dictionary.insert("extra", 1);
    dictionary.insert(key, QVariantList{ "new" });

    QVariantMap expected{ { "id", qlonglong(7) }, { "name", "x" }, { "extra", 1 } };
    // For "id" this gives id = ["new"], name = "x" and extra = 1, so replacing one key of the text
    // must not lose the others.
    expected.insert(key, QVariantList{ "new" });
    QCOMPARE(dictionary.text() == QByteArrayView(text), keepsText);
    QCOMPARE(dictionary.toMap(), expected);
    QCOMPARE(dictionary.value(key), QVariant(QVariantList{ "new" }));
    QVERIFY(dictionary.contains("name"));
}

void TestDictionary::madeFromAMapItAnswersAsTheMap()
{
    const QVariantMap map{ { "b", 2 }, { "a", QVariantMap{ { "c", 3 } } }, { "\u00e9", "x" } };
    Dictionary dictionary(map);
    QCOMPARE(dictionary.toMap(), map);
    QCOMPARE(dictionary.value("a"), map.value("a"));
    QVERIFY(!dictionary.contains("c"));
    // Covers both kinds of insert: "b" replaces a key in the middle, and "0" is a new key that
    // sorts before the rest.
    dictionary.insert("b", 4);
    dictionary.insert("0", true);
    QVariantMap changed = map;
    changed.insert("b", 4);
    changed.insert("0", true);
    QCOMPARE(dictionary.toMap(), changed);
    QCOMPARE(Dictionary().toMap(), QVariantMap());
    QCOMPARE(Dictionary(QVariantMap()), Dictionary());
}

void TestDictionary::copiesAreIndependent()
{
    const Dictionary original = dictionaryOf(R"({"id":7})");
    Dictionary copy = original;
    copy.insert("added", true);
    // "id" is a key of the text, so this changes what the copy reads from the buffer it got from
    // the original, which must still answer 7.
    copy.insert("id", 8);
    QCOMPARE(original.toMap(), (QVariantMap{ { "id", qlonglong(7) } }));
    QCOMPARE(copy.toMap(), (QVariantMap{ { "id", 8 }, { "added", true } }));
    // Repeats the check for inserted values: by now the copy holds some, and a change to the
    // second copy must not show in the first.
    Dictionary second = copy;
    second.insert("added", false);
    QCOMPARE(copy.value("added"), QVariant(true));
}

void TestDictionary::insertingSharedIntoMany()
{
    const QVariantMap summary{ { "n", 3 } };
    Dictionary withOther = dictionaryOf(R"({"b":1})");
    withOther.insert("other", 0);
    // One dictionary for each starting state: text only, text that already has the key, text with
    // another value beside it, values only, and empty text.
    QList<Dictionary> list{ dictionaryOf(R"({"a":1})"), dictionaryOf(R"({"info":0})"), withOther,
        Dictionary(QVariantMap{ { "m", 1 } }), dictionaryOf("{}") };
    // Starts empty and is passed to each call in the loop; through it, dictionaries that end up
    // with the same members can hold one copy instead of building their own.
    Dictionary::MembersRef shared;
    for (Dictionary &dictionary : list)
        dictionary.insertShared("info", summary, &shared);

    QCOMPARE(list.at(0).toMap(), (QVariantMap{ { "a", qlonglong(1) }, { "info", summary } }));
    QCOMPARE(list.at(1).toMap(), (QVariantMap{ { "info", summary } }));
    QCOMPARE(list.at(2).toMap(), (QVariantMap{ { "b", qlonglong(1) }, { "other", 0 }, { "info", summary } }));
    QCOMPARE(list.at(3).toMap(), (QVariantMap{ { "m", 1 }, { "info", summary } }));
    QCOMPARE(list.at(4).toMap(), (QVariantMap{ { "info", summary } }));
    // The first and the last held nothing beside their text, so what they got is one copy.
    QCOMPARE(list.at(0).valueMembers().constData(), list.at(4).valueMembers().constData());
    QCOMPARE_NE(list.at(0).valueMembers().constData(), list.at(2).valueMembers().constData());
    // Changing one later leaves the others alone.
    list[0].insert("info", 1);
    QCOMPARE(list.at(4).value("info"), QVariant(summary));
}

// What an action hands on may hold a Dictionary as a value: members shared with others beside a
// text of its own. Read from outside, it is an ordinary map.
void TestDictionary::keptDictionaryInsideReadsAsAMap()
{
    const Dictionary shared(QVariantMap{ { "a", 1 }, { "z", QVariantList{ "x" } } });
    const Dictionary own = dictionaryOf(R"({"m":{"k":true},"n":2})");
    // Joins the members of `shared` with a text from another buffer. This buffer holds nothing but
    // the text, so the offset is 0, not 12 as in dictionaryOf.
    const Dictionary inner = shared.withText(
        Dictionary::BufferRef(new Dictionary::Buffer{ {}, own.text().toByteArray() }), 0, uint32_t(own.text().size()));
    const QVariantMap innerMap{ { "a", 1 }, { "m", QVariantMap{ { "k", true } } }, { "n", qlonglong(2) },
        { "z", QVariantList{ "x" } } };
    QCOMPARE(inner.toMap(), innerMap);
    QCOMPARE(inner.value("z"), QVariant(QVariantList{ "x" }));
    QCOMPARE(inner.value("n"), QVariant(qlonglong(2)));
    // The members are the very ones shared, not copies.
    QCOMPARE(inner.valueMembers().constData(), shared.valueMembers().constData());

    Dictionary outer = dictionaryOf(R"({"id":7})");
    // The value goes in as a Dictionary, yet value() and toMap() below must both hand it out as a
    // QVariantMap, so callers never meet the inner type.
    outer.insert("script", QVariant::fromValue(inner));
    QCOMPARE(outer.value("script").typeId(), QMetaType::QVariantMap);
    QCOMPARE(outer.value("script"), QVariant(innerMap));
    QCOMPARE(outer.toMap(), (QVariantMap{ { "id", qlonglong(7) }, { "script", innerMap } }));
    // A key of the outer text inserted makes it values only; the one inside stays readable.
    outer.insert("id", 8);
    QCOMPARE(outer.toMap(), (QVariantMap{ { "id", 8 }, { "script", innerMap } }));
}

void TestDictionary::oddTextNeverReadsPastItself_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no text") << QByteArray();
    QTest::newRow("open brace") << QByteArray("{");
    QTest::newRow("key without value") << QByteArray(R"({"a")");
    // The neighbour {"after":2} follows directly and would complete this text, so a reader that
    // overruns would take it as the value of "a". The bounds check on the member catches that even
    // though "after" would not be a key at the top.
    QTest::newRow("key and colon") << QByteArray(R"({"a":)");
    QTest::newRow("unclosed text") << QByteArray(R"({"a":"x)");
    QTest::newRow("unclosed list") << QByteArray(R"({"a":[1,{)");
    QTest::newRow("backslash at the end") << QByteArray(R"({"a":"\)");
    QTest::newRow("stray closing") << QByteArray(R"({"a":1]]]})");
}

void TestDictionary::oddTextNeverReadsPastItself()
{
    QFETCH(QByteArray, text);
    Dictionary dictionary = dictionaryOf(text);
    const QByteArrayView own = dictionary.text();
    // Both views must point into the dictionary's own slice. A failing QVERIFY only leaves the
    // lambda, so the test goes on but is still recorded as failed.
    dictionary.forEachTextMember([&](QByteArrayView key, QByteArrayView member) {
        QVERIFY(key.data() >= own.data() && key.data() + key.size() <= own.data() + own.size());
        QVERIFY(member.data() >= own.data() && member.data() + member.size() <= own.data() + own.size());
    });
    QVERIFY(!dictionary.value("after").isValid());
    QVERIFY(!dictionary.toMap().contains("after"));
    // Broken text must not stop later inserts from working.
    dictionary.insert("added", 1);
    QCOMPARE(dictionary.value("added"), QVariant(1));
}

QTEST_GUILESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
