/*
 * Reads, edits and writes a workflow held as JSON, while keeping the keys it does not interpret.
 * Parsing checks the structure and splits the result into the root map and the action list; edits
 * touch only that list, and toJson puts the two together again. Beside them the document remembers
 * the file's bytes as last read or saved. A save compares these with the file as it is now before
 * the writer replaces it. A failed load or parse sets a flag that makes save refuse until a later
 * parse succeeds or the path changes.
 */
#include "platform/pipeworks/WorkflowDocument.h"

#include "platform/deskbase/RegularFile.h"
#include "platform/deskbase/Value.h"
#include "platform/pipeworks/AtomicFileWriter.h"
#include "platform/pipeworks/JsonVariantReader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace pipeworks {

namespace {

const QString versionKey = QStringLiteral("pipeworks");
const QString actionsKey = QStringLiteral("actions");
const QString actionKey = QStringLiteral("action");
const QString parametersKey = QStringLiteral("parameters");

QString tooLarge(const QString &path)
{
    // Shifting by 20 turns bytes into MB: 64 * 1024 * 1024 gives 64.
    return QStringLiteral("%1: too large for a workflow (more than %2 MB)")
        .arg(path)
        .arg(WorkflowDocument::largestDocument >> 20);
}

// The result is always false, so a caller can report and return in one statement; a null
// errorMessage drops the text.
bool failWith(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

// The text as the object it holds.
bool readObject(const QByteArray &text, const QString &name, QVariantMap *object, QString *errorMessage)
{
    // Read straight into its values where it can be; otherwise through QJsonDocument, which words the
    // fault.
    QVariant read;
    // A text that reads well but is no object, such as [1], also goes on to the second parse and
    // gets its message from there.
    if (JsonVariantReader(text).read(&read) && read.typeId() == QMetaType::QVariantMap) {
        *object = read.toMap();
        return true;
    }
    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failWith(errorMessage,
            QStringLiteral("%1: not valid JSON (%2 at offset %3)")
                .arg(name, parseError.errorString())
                .arg(parseError.offset));
    if (!json.isObject())
        return failWith(errorMessage, QStringLiteral("%1: a workflow is a JSON object").arg(name));
    *object = json.object().toVariantMap();
    return true;
}

bool isVersionOne(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble() == 1.0;
    default:
        return false;
    }
}

} // namespace

bool WorkflowDocument::load(const QString &path, QString *errorMessage)
{
    // The state of a failed load is set up before anything is read, so each early return below
    // leaves an empty document that save() refuses to write.
    m_path = path;
    m_root.clear();
    m_actions.clear();
    m_readFailed = true;
    m_changedOnDisk = false;
    m_diskFile = DiskFile::Unreadable;
    m_diskContent.clear();
    QByteArray text;
    QString error;
    switch (deskbase::RegularFile::readWhole(path, largestDocument, &text, &error)) {
    case deskbase::RegularFile::Read::Whole:
        break;
    case deskbase::RegularFile::Read::Missing:
        return failWith(errorMessage, QStringLiteral("%1: cannot be read (no such file)").arg(path));
    case deskbase::RegularFile::Read::TooLarge:
        return failWith(errorMessage, tooLarge(path));
    case deskbase::RegularFile::Read::Failed:
        return failWith(errorMessage, error);
    }
    if (!parse(text, path, errorMessage))
        return false;
    // Set only after the parse succeeded: bytes that were read but are no workflow are not
    // remembered as the file's content.
    m_diskFile = DiskFile::Read;
    m_diskContent = std::move(text);
    return true;
}

bool WorkflowDocument::parse(const QByteArray &text, const QString &name, QString *errorMessage)
{
    m_root.clear();
    m_actions.clear();
    m_readFailed = true;

    // Checked in a local map and moved into the members only at the end, so a fault in a late
    // action leaves no half-filled document.
    QVariantMap root;
    if (!readObject(text, name, &root, errorMessage))
        return false;
    if (!isVersionOne(root.value(versionKey)))
        return failWith(errorMessage, QStringLiteral("%1: \"pipeworks\" must be 1 (the format's version)").arg(name));
    const QVariant actions = root.value(actionsKey);
    if (!deskbase::isList(actions))
        return failWith(errorMessage, QStringLiteral("%1: \"actions\" must be a list").arg(name));
    const QVariantList list = actions.toList();
    // Messages count actions from 0, so the third one is reported as action 2.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QVariant &element = list.at(i);
        if (!deskbase::isDictionary(element))
            return failWith(errorMessage, QStringLiteral("%1: action %2 is not an object").arg(name).arg(i));
        const QVariantMap entry = element.toMap();
        const QVariant identifier = entry.value(actionKey);
        if (!deskbase::isText(identifier) || identifier.toString().isEmpty())
            return failWith(
                errorMessage, QStringLiteral("%1: action %2 has no \"action\" identifier").arg(name).arg(i));
        // The key may be absent; actionParameters() then gives an empty map.
        if (entry.contains(parametersKey) && !deskbase::isDictionary(entry.value(parametersKey)))
            return failWith(
                errorMessage, QStringLiteral("%1: the \"parameters\" of action %2 are not an object").arg(name).arg(i));
    }
    // The root still holds its "actions" as they were read. m_actions is the list that gets
    // edited, and toJson() puts it over the old one.
    m_root = std::move(root);
    m_actions = list;
    m_readFailed = false;
    return true;
}

void WorkflowDocument::setPath(const QString &path)
{
    // For the same path nothing is reset: a failed read goes on blocking the save, and the
    // remembered content stays the one to compare with.
    if (path == m_path)
        return;
    m_path = path;
    // The failed read concerned the former file, so it does not block saving to the new one.
    m_readFailed = false;
    rememberDiskContent();
}

void WorkflowDocument::rememberDiskContent()
{
    QByteArray content;
    // Cleared before the outcome is known, so that old bytes never stay beside a Missing or
    // Unreadable state.
    m_diskContent.clear();
    switch (deskbase::RegularFile::readWhole(m_path, largestDocument, &content, nullptr)) {
    case deskbase::RegularFile::Read::Whole:
        m_diskFile = DiskFile::Read;
        m_diskContent = std::move(content);
        return;
    case deskbase::RegularFile::Read::Missing:
        m_diskFile = DiskFile::Missing;
        return;
    case deskbase::RegularFile::Read::TooLarge:
    case deskbase::RegularFile::Read::Failed:
        m_diskFile = DiskFile::Unreadable;
        return;
    }
}

bool WorkflowDocument::isDiskContent(const QByteArray &content) const
{
    // The state is needed as well as the bytes: the remembered content is also empty when the file
    // is missing or unreadable, which must not match an empty file.
    return m_diskFile == DiskFile::Read && content == m_diskContent;
}

QVariantMap WorkflowDocument::entry(int index) const
{
    // An index out of range gives an empty map, from which the accessors built on this derive an
    // empty identifier or empty parameters.
    return index >= 0 && index < m_actions.size() ? m_actions.at(index).toMap() : QVariantMap();
}

QString WorkflowDocument::actionIdentifier(int index) const
{
    return entry(index).value(actionKey).toString();
}

QVariantMap WorkflowDocument::actionParameters(int index) const
{
    return entry(index).value(parametersKey).toMap();
}

void WorkflowDocument::setActionParameters(int index, const QVariantMap &parameters)
{
    if (index < 0 || index >= m_actions.size())
        return;
    // The whole entry is copied and one key replaced, so that the entry's other keys survive the
    // edit.
    QVariantMap changed = entry(index);
    changed.insert(parametersKey, parameters);
    m_actions[index] = changed;
}

void WorkflowDocument::insertAction(int index, const QString &identifier, const QVariantMap &parameters)
{
    insertActionEntry(index, QVariantMap{ { actionKey, identifier }, { parametersKey, parameters } });
}

void WorkflowDocument::insertActionEntry(int index, const QVariantMap &entry)
{
    // An index out of range is clamped, not refused: in a list of 4, -3 inserts at the front and 9
    // appends.
    m_actions.insert(qBound(qsizetype(0), qsizetype(index), m_actions.size()), entry);
}

void WorkflowDocument::removeAction(int index)
{
    if (index >= 0 && index < m_actions.size())
        m_actions.removeAt(index);
}

QByteArray WorkflowDocument::toJson(JsonWriter::Layout layout) const
{
    // Works on a copy, so writing leaves m_root as it was read. The version goes out as the
    // integer 1 even if the file had 1.0.
    QVariantMap root = m_root;
    root.insert(versionKey, 1);
    root.insert(actionsKey, m_actions);
    QByteArray text = JsonWriter::toJson(root, layout);
    text.append('\n');
    return text;
}

bool WorkflowDocument::saveAs(const QString &path, QString *errorMessage, QString *notice)
{
    // Written as a copy first: a file that cannot be written leaves the document with the one it had.
    WorkflowDocument copy = *this;
    // For another path this takes the file there now as the one to compare with, so its being
    // there does not count as a change. For the document's own path the earlier content stays in
    // force.
    copy.setPath(path);
    if (!copy.save(errorMessage, Changes::Keep, notice))
        return false;
    *this = std::move(copy);
    return true;
}

QByteArray WorkflowDocument::textWithinLimit(QString *errorMessage) const
{
    QByteArray text = toJson();
    if (text.size() <= largestDocument)
        return text;
    // Indentation must not make a document too large to be opened again.
    text = toJson(JsonWriter::Layout::Compact);
    if (text.size() <= largestDocument)
        return text;
    // Reached when even the compact text is too large. The size is rounded up, so one byte over 64
    // MB is reported as 65 MB and not as 64.
    failWith(errorMessage,
        QStringLiteral("%1: not saved, the workflow would take %2 MB, more than the %3 MB a workflow may have")
            .arg(m_path)
            .arg((text.size() + (1 << 20) - 1) >> 20)
            .arg(largestDocument >> 20));
    // Empty stands for failure, and cannot be mistaken for a document because toJson() ends its
    // text with a newline.
    return QByteArray();
}

bool WorkflowDocument::save(QString *errorMessage, Changes changes, QString *notice)
{
    // Reset before the first early return, so that the flag speaks of this save and not of an
    // earlier one.
    m_changedOnDisk = false;
    if (notice)
        notice->clear();
    if (m_path.isEmpty())
        return failWith(errorMessage, QStringLiteral("the workflow has no file yet"));
    if (m_readFailed)
        return failWith(
            errorMessage, QStringLiteral("%1: not saved, the file could not be read and is kept as it is").arg(m_path));
    const QByteArray text = textWithinLimit(errorMessage);
    if (text.isEmpty())
        return false;
    // Someone may have changed the file since it was read; what cannot be read now is not replaced,
    // and a change of its content is not lost unless the caller says so. Checked under the writer's
    // lock, which another save of this program holds until its rename: saves close together see
    // each other however they interleave.
    const auto unchanged = [this, changes](QString *message) {
        QByteArray current;
        QString reason;
        switch (deskbase::RegularFile::readWhole(m_path, largestDocument, &current, &reason)) {
        case deskbase::RegularFile::Read::Missing:
            // With no file there is nothing to lose, so one deleted since it was read is simply
            // created again.
            return true;
        case deskbase::RegularFile::Read::TooLarge:
            return failWith(message, QStringLiteral("not saved, the file on disk is kept: %1").arg(tooLarge(m_path)));
        case deskbase::RegularFile::Read::Failed:
            return failWith(message, QStringLiteral("not saved, the file on disk is kept: %1").arg(reason));
        case deskbase::RegularFile::Read::Whole:
            break;
        }
        // Parsed into a separate document, since parse() clears the one it is called on. This
        // check comes before `changes` is looked at, so even Overwrite does not replace a file
        // that is no valid workflow.
        WorkflowDocument onDisk;
        if (!onDisk.parse(current, m_path, &reason))
            return failWith(message, QStringLiteral("not saved, the file on disk is kept: %1").arg(reason));
        // The comparison is byte for byte: a file that was only reindented counts as changed.
        if (changes == Changes::Keep && !isDiskContent(current)) {
            m_changedOnDisk = true;
            return failWith(message,
                QStringLiteral("%1: not saved, another program changed the file since it was opened or saved")
                    .arg(m_path));
        }
        return true;
    };
    if (!AtomicFileWriter::write(m_path, text, errorMessage, notice, unchanged))
        return false;
    // The text just written becomes the one to compare with; otherwise the next save would take
    // this one for another program's change.
    m_diskFile = DiskFile::Read;
    m_diskContent = text;
    return true;
}

} // namespace pipeworks
