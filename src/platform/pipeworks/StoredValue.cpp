/*
 * Decides whether two QVariants count as the same stored value. Both are first sorted into a kind;
 * whole numbers are compared by value across signedness, and otherwise the kinds must match before
 * the held values are read. Maps and lists call back into the same comparison for their elements,
 * so nested values follow the same rules.
 */
#include "platform/pipeworks/StoredValue.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <optional>

namespace pipeworks {

namespace {

enum class Kind { Map, List, Text, Bool, Signed, Unsigned, Float, Double, Other };

Kind kindOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return Kind::Map;
    case QMetaType::QVariantList:
        return Kind::List;
    case QMetaType::QString:
        return Kind::Text;
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Kind::Signed;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return Kind::Unsigned;
    case QMetaType::Float:
        return Kind::Float;
    case QMetaType::Double:
        return Kind::Double;
    default:
        return Kind::Other;
    }
}

template <typename Number> bool sameFloatingPoint(Number a, Number b)
{
    // A NaN is unequal even to itself, so it must be settled before the == below.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // 0.0 and -0.0 compare equal but are stored apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

// A whole number of either signedness, for comparing the two.
std::optional<qulonglong> asUnsigned(const QVariant &value, Kind kind)
{
    if (kind == Kind::Unsigned)
        return value.toULongLong();
    // A negative number has no unsigned counterpart: converted, -1 would become
    // 18446744073709551615 and match that unsigned value.
    const qlonglong number = value.toLongLong();
    return number < 0 ? std::nullopt : std::optional<qulonglong>(qulonglong(number));
}

bool sameMaps(const QVariantMap &a, const QVariantMap &b)
{
    if (a.size() != b.size())
        return false;
    // QMap iterates in key order, so equal maps show the same key at each step; the equal sizes
    // keep j within b.
    for (auto i = a.cbegin(), j = b.cbegin(); i != a.cend(); ++i, ++j)
        if (i.key() != j.key() || !sameStoredValue(i.value(), j.value()))
            return false;
    return true;
}

bool sameLists(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameStoredValue(a.at(i), b.at(i)))
            return false;
    return true;
}

// The value a QVariant holds, read in place: a plan's list holds thousands of them.
template <typename Type> const Type &held(const QVariant &value)
{
    // No conversion or check happens here: Type must be exactly the type stored, which the caller
    // has established through kindOf.
    return *static_cast<const Type *>(value.constData());
}

} // namespace

bool sameStoredValue(const QVariant &a, const QVariant &b)
{
    const Kind kind = kindOf(a);
    const Kind other = kindOf(b);
    const bool whole = kind == Kind::Signed || kind == Kind::Unsigned;
    if (whole && (other == Kind::Signed || other == Kind::Unsigned)) {
        if (kind == Kind::Signed && other == Kind::Signed)
            return a.toLongLong() == b.toLongLong();
        // Reached when at least one side is unsigned. Int 7 equals unsigned 7, while int -1 gives
        // nothing and so matches no unsigned number.
        const std::optional<qulonglong> first = asUnsigned(a, kind);
        return first && first == asUnsigned(b, other);
    }
    if (kind != other)
        return false;
    switch (kind) {
    case Kind::Map:
        return a.constData() == b.constData() || sameMaps(held<QVariantMap>(a), held<QVariantMap>(b));
    case Kind::List:
        return a.constData() == b.constData() || sameLists(held<QVariantList>(a), held<QVariantList>(b));
    case Kind::Text:
        return held<QString>(a) == held<QString>(b);
    case Kind::Bool:
        return held<bool>(a) == held<bool>(b);
    case Kind::Float:
        return sameFloatingPoint(held<float>(a), held<float>(b));
    case Kind::Double:
        return sameFloatingPoint(held<double>(a), held<double>(b));
    default:
        // QVariant's == may convert between types, so the types are compared first.
        return a.metaType() == b.metaType() && a == b;
    }
}

} // namespace pipeworks
