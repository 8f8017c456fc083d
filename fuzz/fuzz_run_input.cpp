// Run input of any shape through the Disk Layout action's run, after an `opened` from fuzzed
// parameters: the run never fails, every dictionary of a list gets the plan summary and nothing else
// changes, and the result is JSON that reads back. Input that is JSON is read as `pipeworks run`
// reads it, which must read what the general reader reads.
#include "FuzzHost.h"
#include "FuzzValue.h"

#include "platform/deskbase/Value.h"
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonWriter.h"

#include <cstdlib>

namespace {

// Must equal the key the action inserts its summary under, or each dictionary would seem to lack
// one.
const QString kPartitionInfoKey = QStringLiteral("partitionInfo");

QByteArray json(const QVariant &value)
{
    return pipeworks::JsonWriter::toJson(value);
}

QByteArray runJson(const pipeworks::RunValue &value)
{
    return pipeworks::JsonWriter::runValueToJson(value);
}

// Works on its own copy. Both sides of the comparison go through it, because an input dictionary
// may already carry this key and the run replaces its value.
QVariantMap withoutSummary(QVariantMap dictionary)
{
    dictionary.remove(kPartitionInfoKey);
    return dictionary;
}

// The list test comes first because a missing value converts to an empty list and a missing count
// to 0, which would agree with each other.
void checkSummary(const QVariant &summaryValue)
{
    const QVariantMap summary = summaryValue.toMap();
    const QVariant partitions = summary.value(QStringLiteral("partitions"));
    if (!deskbase::isList(partitions)
        || summary.value(QStringLiteral("numberOfPartitions")).toInt() != partitions.toList().size())
        std::abort();
}

// The action changes dictionaries in place, so `input` may already hold the summary by now.
// Comparing without it works either way. For [1, {"a": 2}] the 1 must stay as it is and the
// dictionary must gain the summary alone.
void checkResult(const pipeworks::RunValue &input, const pipeworks::RunValue &result)
{
    // Input that is no list has to come back unchanged.
    if (!input.isList()) {
        if (runJson(result) != runJson(input))
            std::abort();
        return;
    }
    const QVariantList before = input.toVariant().toList();
    const QVariantList after = result.toVariant().toList();
    if (!result.isList() || after.size() != before.size())
        std::abort();
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (!deskbase::isDictionary(before.at(i))) {
            if (json(after.at(i)) != json(before.at(i)))
                std::abort();
            continue;
        }
        const QVariantMap dictionary = after.at(i).toMap();
        checkSummary(dictionary.value(kPartitionInfoKey));
        if (json(withoutSummary(dictionary)) != json(withoutSummary(before.at(i).toMap())))
            std::abort();
    }
}

// False when the bytes are no JSON.
bool readAsRunInput(const QByteArray &bytes, pipeworks::RunValue *input)
{
    QVariant asMaps;
    // Both readers must accept or refuse the same bytes; the values are compared only when both
    // accepted them.
    const bool read = pipeworks::parseRunInput(bytes, QStringLiteral("input"), input, nullptr);
    if (read != pipeworks::parseJsonValue(bytes, QStringLiteral("input"), &asMaps, nullptr))
        std::abort();
    QVariant reread;
    if (read
        && (input->toVariant() != asMaps
            || !pipeworks::parseJsonValue(runJson(*input), QStringLiteral("written"), &reread, nullptr)
            || reread != asMaps))
        std::abort();
    return read;
}

} // namespace

// libFuzzer calls this once before the first input, so the application is started a single time
// for the whole process.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzhost::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Loaded once and reused for later inputs, so each input has to set its parameters and open
    // and close the action itself.
    static const fuzzhost::LoadedAction loaded = fuzzhost::loadAction(QStringLiteral("pipeworks.disklayout"), {});
    if (!loaded.action)
        std::abort();
    // Taken before the first setParameters. Read later, it would carry one input's parameters over
    // to the next.
    static const QVariantMap defaults = loaded.action->parameters();

    const auto [inputBytes, parameterBytes] = fuzzvalue::splitAtNul(data, size);
    pipeworks::RunValue input;
    // Bytes that are no JSON are decoded into a value instead, so they still reach the run.
    if (!readAsRunInput(inputBytes, &input))
        input = fuzzvalue::variantFromBytes(
            reinterpret_cast<const uint8_t *>(inputBytes.constData()), static_cast<size_t>(inputBytes.size()));
    QVariantMap parameters = defaults;
    const QVariantMap given = fuzzvalue::variantFromBytes(
        reinterpret_cast<const uint8_t *>(parameterBytes.constData()), static_cast<size_t>(parameterBytes.size()))
                                  .toMap();
    // Given keys replace defaults one by one; the others keep their default.
    for (auto it = given.begin(); it != given.end(); ++it)
        parameters.insert(it.key(), it.value());
    loaded.action->setParameters(parameters);

    // opened builds the partition list that the run summarizes, and closed drops it again, so the
    // run has to stand between them.
    loaded.action->opened();
    QString error;
    const pipeworks::RunValue result = loaded.action->runWithInputFromActionError(input, nullptr, &error);
    if (!error.isEmpty())
        std::abort();
    checkResult(input, result);
    QVariant reread;
    if (!pipeworks::parseJsonValue(runJson(result), QStringLiteral("result"), &reread, &error))
        std::abort();
    loaded.action->closed();
    fuzzhost::settle();
    return 0;
}
