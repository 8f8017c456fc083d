#include "platform/pipeworks/WorkflowDocument.h"

#include "platform/deskbase/Value.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace pipeworks {

namespace {

const QString versionKey = QStringLiteral("pipeworks");
const QString actionsKey = QStringLiteral("actions");
const QString actionKey = QStringLiteral("action");
const QString parametersKey = QStringLiteral("parameters");

// Workflows are small; anything this large is not one and is not read into memory.
constexpr qint64 largestDocument = 64 * 1024 * 1024;

bool failWith(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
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
    m_path = path;
    m_root.clear();
    m_actions.clear();
    m_readFailed = true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(errorMessage, QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    if (file.size() > largestDocument)
        return failWith(errorMessage, QStringLiteral("%1: too large for a workflow").arg(path));
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failWith(errorMessage, QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    return parse(text, path, errorMessage);
}

bool WorkflowDocument::parse(const QByteArray &text, const QString &name, QString *errorMessage)
{
    m_root.clear();
    m_actions.clear();
    m_readFailed = true;

    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failWith(errorMessage,
            QStringLiteral("%1: not valid JSON (%2 at offset %3)")
                .arg(name, parseError.errorString())
                .arg(parseError.offset));
    if (!json.isObject())
        return failWith(errorMessage, QStringLiteral("%1: a workflow is a JSON object").arg(name));
    QVariantMap root = json.object().toVariantMap();
    if (!isVersionOne(root.value(versionKey)))
        return failWith(errorMessage, QStringLiteral("%1: \"pipeworks\" must be 1 (the format's version)").arg(name));
    const QVariant actions = root.value(actionsKey);
    if (!deskbase::isList(actions))
        return failWith(errorMessage, QStringLiteral("%1: \"actions\" must be a list").arg(name));
    const QVariantList list = actions.toList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QVariant &element = list.at(i);
        if (!deskbase::isDictionary(element))
            return failWith(errorMessage, QStringLiteral("%1: action %2 is not an object").arg(name).arg(i));
        const QVariantMap entry = element.toMap();
        const QVariant identifier = entry.value(actionKey);
        if (!deskbase::isText(identifier) || identifier.toString().isEmpty())
            return failWith(
                errorMessage, QStringLiteral("%1: action %2 has no \"action\" identifier").arg(name).arg(i));
        if (entry.contains(parametersKey) && !deskbase::isDictionary(entry.value(parametersKey)))
            return failWith(
                errorMessage, QStringLiteral("%1: the \"parameters\" of action %2 are not an object").arg(name).arg(i));
    }
    m_root = std::move(root);
    m_actions = list;
    m_readFailed = false;
    return true;
}

void WorkflowDocument::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    m_readFailed = false;
}

QVariantMap WorkflowDocument::entry(int index) const
{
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
    m_actions.insert(qBound(qsizetype(0), qsizetype(index), m_actions.size()), entry);
}

void WorkflowDocument::removeAction(int index)
{
    if (index >= 0 && index < m_actions.size())
        m_actions.removeAt(index);
}

QByteArray WorkflowDocument::toJson() const
{
    QVariantMap root = m_root;
    root.insert(versionKey, 1);
    root.insert(actionsKey, m_actions);
    QByteArray text = JsonWriter::toJson(root, JsonWriter::Layout::Indented);
    text.append('\n');
    return text;
}

bool WorkflowDocument::saveAs(const QString &path, QString *errorMessage)
{
    // Written as a copy first: a file that cannot be written leaves the document with the one it had.
    WorkflowDocument copy = *this;
    copy.setPath(path);
    if (!copy.save(errorMessage))
        return false;
    *this = std::move(copy);
    return true;
}

bool WorkflowDocument::save(QString *errorMessage)
{
    if (m_path.isEmpty())
        return failWith(errorMessage, QStringLiteral("the workflow has no file yet"));
    if (m_readFailed)
        return failWith(
            errorMessage, QStringLiteral("%1: not saved, the file could not be read and is kept as it is").arg(m_path));
    // Someone may have changed the file since it was read; what cannot be read now is not replaced.
    if (QFileInfo::exists(m_path)) {
        WorkflowDocument current;
        QString reason;
        if (!current.load(m_path, &reason))
            return failWith(errorMessage, QStringLiteral("not saved, the file on disk is kept: %1").arg(reason));
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return failWith(errorMessage, QStringLiteral("%1: cannot be written (%2)").arg(m_path, file.errorString()));
    file.write(toJson());
    if (!file.commit())
        return failWith(errorMessage, QStringLiteral("%1: cannot be written (%2)").arg(m_path, file.errorString()));
    return true;
}

} // namespace pipeworks
