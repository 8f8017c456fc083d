#include "platform/pipeworks/JsonReader.h"

#include "platform/pipeworks/JsonListReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace pipeworks {

bool parseJsonValue(
    const QByteArray &text, const QString &name, QVariant *value, QString *errorMessage, ListDictionaries dictionaries)
{
    if (dictionaries == ListDictionaries::AsText) {
        QVariantList list;
        if (JsonListReader(text).read(&list)) {
            *value = std::move(list);
            return true;
        }
    }
    // QJsonDocument reads only objects and lists at the top; a list around the text reads any value,
    // and a text holding more than one value shows as a list of more than one element.
    QByteArray wrapped;
    wrapped.reserve(text.size() + 2);
    wrapped.append('[').append(text).append(']');
    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(wrapped, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isArray() || json.array().size() != 1) {
        if (errorMessage) {
            *errorMessage = parseError.error != QJsonParseError::NoError
                ? QStringLiteral("%1: not valid JSON (%2 at offset %3)")
                      .arg(name, parseError.errorString())
                      .arg(qMax(0, parseError.offset - 1))
                : json.array().isEmpty() ? QStringLiteral("%1: holds no JSON value").arg(name)
                                         : QStringLiteral("%1: holds more than one JSON value").arg(name);
        }
        return false;
    }
    *value = json.array().first().toVariant();
    return true;
}

bool readJsonValue(const QString &path, QVariant *value, QString *errorMessage, ListDictionaries dictionaries)
{
    const bool standardInput = path == QLatin1String("-");
    const QString name = standardInput ? QStringLiteral("standard input") : path;
    QFile file;
    const bool opened = standardInput ? file.open(stdin, QIODevice::ReadOnly)
                                      : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        if (errorMessage)
            *errorMessage = QStringLiteral("%1: cannot be read (%2)").arg(name, file.errorString());
        return false;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (errorMessage)
            *errorMessage = QStringLiteral("%1: cannot be read (%2)").arg(name, file.errorString());
        return false;
    }
    return parseJsonValue(text, name, value, errorMessage, dictionaries);
}

} // namespace pipeworks
