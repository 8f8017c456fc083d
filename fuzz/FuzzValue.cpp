/*
 * Decodes raw fuzzer input into numbers, texts and nested QVariant trees. variantFromBytes() tries
 * the input as JSON and otherwise hands it to decodeVariant(), which draws a kind and calls itself
 * for the members of lists and maps. Fixed tables of numbers, keys and texts are mixed with free
 * values, so special cases turn up far more often than random bytes would give them. splitAtNul()
 * needs no provider and cuts the raw bytes.
 */
#include "FuzzValue.h"

#include <QJsonDocument>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <cfloat>
#include <limits>

namespace fuzzvalue {

namespace {

// Keys that our readers look up, so that decoded dictionaries hit them often.
const QStringList kKeys = {
    QStringLiteral("fileSystem"),
    QStringLiteral("volumeName"),
    QStringLiteral("percentSize"),
    QStringLiteral("absoluteSize"),
    QStringLiteral("minimumSize"),
    QStringLiteral("locked"),
    QStringLiteral("partitions"),
    QStringLiteral("confirmErase"),
    QStringLiteral("specifyTarget"),
    QStringLiteral("targetVolume"),
    QStringLiteral("pipeworks"),
    QStringLiteral("actions"),
    QStringLiteral("action"),
    QStringLiteral("parameters"),
    QStringLiteral("partitionInfo"),
    QStringLiteral("library"),
    QStringLiteral("pipeworks.disklayout"),
};

// Texts that conversions and labels treat specially.
const QStringList kTexts = {
    QString(),
    QStringLiteral(""),
    QStringLiteral("12.5"),
    QStringLiteral("-3"),
    QStringLiteral("nan"),
    QStringLiteral("inf"),
    QStringLiteral("-inf"),
    QStringLiteral("1e309"),
    QStringLiteral(" 40 GB"),
    QStringLiteral("<img src=x>"),
    QStringLiteral("freeSpace"),
    QStringLiteral("untitled"),
    QStringLiteral("0x10"),
    QStringLiteral("true"),
    QStringLiteral("%1 %n %%"),
};

// One bool chooses between the table and a free value. The table holds both zeros, which compare
// equal but differ in sign, and 0.1, which rounds differently as float and as double.
template <typename T> T decodeReal(FuzzedDataProvider &provider)
{
    constexpr std::array<T, 16> special = { std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::infinity(),
        -std::numeric_limits<T>::infinity(), std::numeric_limits<T>::max(), -std::numeric_limits<T>::max(),
        std::numeric_limits<T>::denorm_min(), T(0), T(-0.0), T(-1), T(20), T(50), T(100), T(1e7), T(-1e7), T(1e30),
        T(0.1) };
    if (provider.ConsumeBool())
        return special[provider.ConsumeIntegralInRange<size_t>(0, special.size() - 1)];
    // Without a range this spans the lowest to the highest finite value, so NaN and the infinities
    // come from the table alone.
    return provider.ConsumeFloatingPoint<T>();
}

} // namespace

float decodeFloat(FuzzedDataProvider &provider)
{
    return decodeReal<float>(provider);
}

double decodeDouble(FuzzedDataProvider &provider)
{
    return decodeReal<double>(provider);
}

QVariant decodeVariant(FuzzedDataProvider &provider, int depth)
{
    enum Kind { Invalid, Bool, Int, Float, Double, Text, NumberText, List, Map, Bytes, LastKind = Bytes };
    // A provider with no bytes left returns the lower bound, so exhausted input decodes as
    // Invalid. The order of the enum therefore matters, and changing it also changes what stored
    // inputs mean.
    const int kind = provider.ConsumeIntegralInRange<int>(0, depth > 0 ? LastKind : Bytes);
    switch (kind) {
    case Invalid:
        return {};
    case Bool:
        return provider.ConsumeBool();
    case Int:
        return provider.ConsumeIntegral<int>();
    case Float:
        // Stored as float, so that readers meet a variant type distinct from the double of the
        // next case.
        return QVariant::fromValue<float>(decodeFloat(provider));
    case Double:
        return decodeDouble(provider);
    case Text:
        if (provider.ConsumeBool())
            return kTexts.at(provider.ConsumeIntegralInRange<qsizetype>(0, kTexts.size() - 1));
        return QString::fromStdString(provider.ConsumeRandomLengthString(64));
    case NumberText:
        // 17 significant digits are enough for a finite double to read back as the same value.
        return QString::number(decodeDouble(provider), 'g', 17);
    case List: {
        QVariantList list;
        const int count = provider.ConsumeIntegralInRange<int>(0, 20);
        // The count is only an upper limit: a list that drew 20 but runs out of bytes after 3
        // members ends there, instead of being filled up with invalid values.
        for (int i = 0; i < count && provider.remaining_bytes() > 0; ++i)
            list.append(decodeVariant(provider, depth - 1));
        return list;
    }
    case Map: {
        QVariantMap map;
        const int count = provider.ConsumeIntegralInRange<int>(0, 8);
        for (int i = 0; i < count && provider.remaining_bytes() > 0; ++i) {
            const QString key = provider.ConsumeBool()
                ? kKeys.at(provider.ConsumeIntegralInRange<qsizetype>(0, kKeys.size() - 1))
                : QString::fromStdString(provider.ConsumeRandomLengthString(16));
            // A key drawn twice replaces its earlier value, so the map can hold fewer entries than
            // were decoded.
            map.insert(key, decodeVariant(provider, depth - 1));
        }
        return map;
    }
    default:
        // Raw bytes stay as they are here, whereas the text cases go through UTF-8 decoding, which
        // replaces malformed sequences.
        return QByteArray::fromStdString(provider.ConsumeRandomLengthString(16));
    }
}

QVariant variantFromBytes(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The parser's verdict decides, not whether the document has content: "{}" comes back as an
    // empty map and is not decoded a second way.
    if (error.error == QJsonParseError::NoError)
        return document.toVariant();
    // The provider starts again on the whole input, since the JSON attempt consumed nothing. Empty
    // input is not JSON and ends here as an invalid QVariant.
    FuzzedDataProvider provider(data, size);
    return decodeVariant(provider);
}

std::pair<QByteArray, QByteArray> splitAtNul(const uint8_t *data, size_t size)
{
    // The explicit size keeps NUL bytes inside the array; a length taken from the text would stop
    // at the first one.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0)
        return { bytes, {} };
    // Later NULs stay in the second part: "ab", NUL, "c", NUL, "d" splits into "ab" and the
    // remaining three bytes. A NUL at the very end gives an empty second part, just as having none
    // does.
    return { bytes.left(nul), bytes.mid(nul + 1) };
}

} // namespace fuzzvalue
