// A workflow document of any content through the host as the editor uses it: parse, save to a file
// and load back, then for each action: load its view, opened, edits through its controls,
// updateParameters, run and closed, and a save of the edited document that loads back unchanged.
#include "FuzzEdits.h"
#include "FuzzHost.h"
#include "FuzzValue.h"

#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/WorkflowDocument.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Bytes that are not JSON text become a document around a decoded value, so that most inputs get
// past the JSON parse to the actions: the value is the parameters when it is a dictionary, the
// "partitions" parameter otherwise.
QByteArray documentText(const QByteArray &bytes)
{
    QJsonParseError error;
    QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError)
        return bytes;
    FuzzedDataProvider provider(
        reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    const QVariant value = fuzzvalue::decodeVariant(provider);
    const QVariantMap parameters = value.typeId() == QMetaType::QVariantMap
        ? value.toMap()
        : QVariantMap{ { QStringLiteral("partitions"), value } };
    const QVariantMap action{ { QStringLiteral("action"), QStringLiteral("pipeworks.disklayout") },
        { QStringLiteral("parameters"), parameters } };
    const QVariantMap document{ { QStringLiteral("pipeworks"), 1 },
        { QStringLiteral("actions"), QVariantList{ action } } };
    return pipeworks::JsonWriter::toJson(document);
}

const QString &workflowPath()
{
    static QTemporaryDir directory;
    static const QString path = directory.filePath(QStringLiteral("fuzz.workflow"));
    return path;
}

// What a document holds, as read from its text: the reader may give a whole number written as 100.0
// back as 100, which is the same value.
QVariant contentOf(const QByteArray &text)
{
    QVariant value;
    QString error;
    if (!pipeworks::parseJsonValue(text, QStringLiteral("document"), &value, &error))
        std::abort();
    return value;
}

// Saves the document and loads the file back: it must hold the same values.
void checkSaveAndLoad(pipeworks::WorkflowDocument &document)
{
    QString error;
    if (!document.saveAs(workflowPath(), &error))
        std::abort();
    pipeworks::WorkflowDocument reloaded;
    if (!reloaded.load(workflowPath(), &error) || contentOf(reloaded.toJson()) != contentOf(document.toJson()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzhost::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [documentBytes, editBytes] = fuzzvalue::splitAtNul(data, size);
    pipeworks::WorkflowDocument document;
    QString error;
    if (!document.parse(documentText(documentBytes), QStringLiteral("fuzz.workflow"), &error))
        return 0;
    checkSaveAndLoad(document);

    FuzzedDataProvider edits(
        reinterpret_cast<const uint8_t *>(editBytes.constData()), static_cast<size_t>(editBytes.size()));
    pipeworks::RunValue value(QVariantList{ QVariantMap() });
    for (int i = 0; i < document.actionCount() && i < 4; ++i) {
        const fuzzhost::LoadedAction loaded
            = fuzzhost::loadAction(document.actionIdentifier(i), document.actionParameters(i));
        if (!loaded.action)
            continue;
        loaded.action->opened();
        fuzzedits::editControls(loaded.action->view(), edits, 32);
        loaded.action->updateParameters();
        document.setActionParameters(i, loaded.action->parameters());
        value = loaded.action->runWithInputFromActionError(value, nullptr, &error);
        loaded.action->closed();
        fuzzhost::settle();
    }
    QVariant reread;
    if (!pipeworks::parseJsonValue(
            pipeworks::JsonWriter::runValueToJson(value), QStringLiteral("result"), &reread, &error))
        std::abort();
    checkSaveAndLoad(document);
    return 0;
}
