/*
 * Builds a disk's script value by writing only its own members as JSON text and setting that text
 * beside the members it shares with other disks. keptScript fills one JsonWriter piece by piece,
 * placing brackets and commas by hand, and moves the finished bytes into a Dictionary buffer. Its
 * caller must be ready for an invalid variant and have another form to fall back on.
 */
#include "partitionscript/KeptScript.h"

#include "partitionscript/ExistingDisk.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QVariantMap>

#include <limits>

namespace partitionscript {

namespace {

// The texts of replacedKeys() as JSON keys, each followed by its colon.
const std::array<QByteArray, 5> &replacedKeyTexts()
{
    static const std::array<QByteArray, 5> texts = [] {
        std::array<QByteArray, 5> made;
        for (size_t i = 0; i < made.size(); ++i)
            made.at(i) = pipeworks::JsonWriter::toJson(replacedKeys().at(i)) + ':';
        return made;
    }();
    return texts;
}

// False where a value would not read back from the text as it was (see Dictionary::readsBackAsWritten).
bool writeReplaced(pipeworks::JsonWriter &writer, const QVariantMap &entry)
{
    writer.writeRaw("{");
    bool first = true;
    for (size_t i = 0; i < replacedKeys().size(); ++i) {
        const auto found = entry.constFind(replacedKeys().at(i));
        if (found == entry.constEnd())
            continue;
        // The object is already half written here; returning false leaves it open, and keptScript
        // then gives up the whole text.
        if (!deskbase::Dictionary::readsBackAsWritten(*found))
            return false;
        // Absent keys are skipped, so the comma depends on what was written and not on the index:
        // an entry with only "path" and "size" gets one comma.
        if (!first)
            writer.writeRaw(",");
        first = false;
        writer.writeRaw(replacedKeyTexts().at(i));
        writer.write(*found);
    }
    writer.writeRaw("}");
    return true;
}

void writeWarnings(pipeworks::JsonWriter &writer, const QList<ScriptWarning> &warnings, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            writer.writeRaw(",");
        writer.write(QVariant(warnings.at(i).text));
    }
}

} // namespace

QVariant keptScript(const deskbase::Dictionary &shared, const QVariantList &replaces, bool unchanged,
    const QList<ScriptWarning> &warnings, qsizetype ownCount, QByteArrayView sharedWarnings)
{
    pipeworks::JsonWriter writer;
    writer.writeRaw("{\"replaces\":[");
    for (qsizetype i = 0; i < replaces.size(); ++i) {
        if (i > 0)
            writer.writeRaw(",");
        if (!writeReplaced(writer, *static_cast<const QVariantMap *>(replaces.at(i).constData())))
            return {};
    }
    writer.writeRaw(unchanged ? "],\"unchanged\":true,\"warnings\":[" : "],\"unchanged\":false,\"warnings\":[");
    writeWarnings(writer, warnings, ownCount);
    // The comma belongs only between two filled halves; with no warnings of the disk's own, or
    // none shared, it would break the JSON list.
    if (ownCount > 0 && !sharedWarnings.isEmpty())
        writer.writeRaw(",");
    writer.writeRaw(sharedWarnings);
    writer.writeRaw("]}");
    // The length is passed on as a uint32_t, so a longer text would be cut short by the conversion
    // below.
    if (writer.text().size() > qsizetype(std::numeric_limits<uint32_t>::max()))
        return {};
    auto *buffer = new deskbase::Dictionary::Buffer;
    buffer->bytes = writer.takeText();
    const auto length = uint32_t(buffer->bytes.size());
    return QVariant::fromValue(shared.withText(deskbase::Dictionary::BufferRef(buffer), 0, length));
}

QByteArray warningsText(const QList<ScriptWarning> &warnings)
{
    pipeworks::JsonWriter writer;
    writeWarnings(writer, warnings, warnings.size());
    return writer.takeText();
}

} // namespace partitionscript
