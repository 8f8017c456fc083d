#pragma once

#include <QByteArray>
#include <QVariant>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <utility>

// Turns fuzzer bytes into the values our readers take. Qt is not instrumented, so feeding only JSON
// text would spend the run inside QJsonDocument: bytes that are not a JSON document are decoded
// straight into a tree of QVariants, which also reaches the types JSON cannot hold (floats, texts
// that hold numbers, invalid values).
namespace fuzzvalue {

// The JSON document (as QVariant) when the bytes are one, the decoded tree otherwise.
QVariant variantFromBytes(const uint8_t *data, size_t size);

// One value decoded from the provider's bytes, lists and dictionaries nested at most `depth` deep.
QVariant decodeVariant(FuzzedDataProvider &provider, int depth = 4);

// A float that is often one of the values that break arithmetic (NaN, infinities, huge, negative,
// tiny) and otherwise any bit pattern.
float decodeFloat(FuzzedDataProvider &provider);
double decodeDouble(FuzzedDataProvider &provider);

// Splits an input at its first NUL byte: the value before it, the bytes that drive the operations
// after it (none when there is no NUL).
std::pair<QByteArray, QByteArray> splitAtNul(const uint8_t *data, size_t size);

} // namespace fuzzvalue
