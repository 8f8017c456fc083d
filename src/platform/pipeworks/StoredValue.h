#pragma once

#include <QVariant>

namespace pipeworks {

// Whether two parameter values are stored alike, compared as values: maps key by key, lists item by
// item, texts and bools as they are, whole numbers of any width by their value, floats with floats
// and doubles with doubles by their value and sign (a NaN is alike to a NaN: each is stored as null).
// Values of different kinds never are, as their stored texts differ: 1 is not 1.0, a float not the
// double nearest to it, a bool no number. A value of any other type is alike only to an equal one of
// its own type.
bool sameStoredValue(const QVariant &a, const QVariant &b);

} // namespace pipeworks
