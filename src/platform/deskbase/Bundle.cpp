#include "platform/deskbase/Bundle.h"

#include "platform/deskbase/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace deskbase {

namespace {

enum class Table { Read, Missing, Unreadable, NoObject };

Table failWith(Table fault, QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return fault;
}

// Reads one JSON object from a file as a workflow is read: a regular file within the limit, never
// waited on. The message says what is wrong when it is not Read.
Table readJsonObject(const QString &path, QJsonObject *result, QString *errorMessage)
{
    QByteArray text;
    QString error;
    switch (RegularFile::readWhole(path, Bundle::largestFile, &text, &error)) {
    case RegularFile::Read::Whole:
        break;
    case RegularFile::Read::Missing:
        return failWith(Table::Missing, errorMessage, QStringLiteral("%1: cannot be read (no such file)").arg(path));
    case RegularFile::Read::TooLarge:
        return failWith(Table::Unreadable, errorMessage,
            QStringLiteral("%1: too large for a bundle file (more than %2 MB)")
                .arg(path)
                .arg(Bundle::largestFile >> 20));
    case RegularFile::Read::Failed:
        return failWith(Table::Unreadable, errorMessage, error);
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failWith(Table::NoObject, errorMessage,
            QStringLiteral("%1: not valid JSON (%2 at offset %3)")
                .arg(path, parseError.errorString())
                .arg(parseError.offset));
    if (!document.isObject())
        return failWith(Table::NoObject, errorMessage, QStringLiteral("%1: not a JSON object").arg(path));
    *result = document.object();
    return Table::Read;
}

// Only plain language names may pick a file: a locale name never walks out of strings/.
bool isPlainLanguageName(const QString &name)
{
    if (name.isEmpty() || name.size() > 16)
        return false;
    // isLetterOrNumber also accepts letters outside ASCII, hence the extra limit of 127. Dots and
    // slashes fail the test, so "../de" is refused.
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')) || c.unicode() > 127)
            return false;
    return true;
}

} // namespace

std::shared_ptr<Bundle> Bundle::open(const QString &path, const QString &localeName, QString *errorMessage)
{
    std::shared_ptr<Bundle> bundle(new Bundle);
    bundle->m_path = QFileInfo(path).absoluteFilePath();
    QJsonObject info;
    if (readJsonObject(QDir(bundle->m_path).filePath(QStringLiteral("Info.json")), &info, errorMessage) != Table::Read)
        return nullptr;
    bundle->m_info = info.toVariantMap();

    // A table that is missing or holds no object leaves its texts untranslated; one that cannot be
    // read at all (a FIFO, a device, a huge file) is a broken bundle.
    const QDir strings(QDir(bundle->m_path).filePath(QStringLiteral("strings")));
    // Only texts are kept, in a hash: every pane of a large plan looks up its ten texts.
    const auto readTable = [errorMessage](const QString &file, QHash<QString, QString> *texts) {
        QString error;
        QJsonObject table;
        const Table read = readJsonObject(file, &table, &error);
        if (read == Table::Unreadable && errorMessage)
            *errorMessage = error;
        texts->reserve(table.size());
        for (auto entry = table.constBegin(); entry != table.constEnd(); ++entry) {
            if (entry->isString())
                texts->insert(entry.key(), entry->toString());
        }
        return read;
    };
    if (readTable(strings.filePath(QStringLiteral("en.json")), &bundle->m_englishStrings) == Table::Unreadable)
        return nullptr;
    bundle->m_language = QStringLiteral("en");

    const QString locale = localeName.isEmpty() ? QLocale().name() : localeName; // "de_DE"
    QStringList candidates{ locale };
    if (const QString language = locale.section(QLatin1Char('_'), 0, 0); language != locale)
        candidates << language; // "de"
    for (const QString &candidate : std::as_const(candidates)) {
        if (!isPlainLanguageName(candidate) || candidate == QLatin1String("en"))
            continue;
        QHash<QString, QString> table;
        const Table read = readTable(strings.filePath(candidate + QStringLiteral(".json")), &table);
        if (read == Table::Unreadable)
            return nullptr;
        if (read == Table::Read) {
            bundle->m_strings = table;
            bundle->m_language = candidate;
            break;
        }
    }
    return bundle;
}

QString Bundle::identifier() const
{
    return m_info.value(QStringLiteral("identifier")).toString();
}

QString Bundle::pathForResource(const QString &name) const
{
    // Any ".." is refused, even inside a file name such as "a..b"; the caller gets the same empty
    // text as for a missing file.
    if (name.isEmpty() || name.contains(QLatin1String("..")) || QDir::isAbsolutePath(name))
        return QString();
    const QString path = QDir(m_path).filePath(name);
    return QFileInfo::exists(path) ? path : QString();
}

QString Bundle::localizedStringForKey(const QString &key, const QString &value, const QString &table) const
{
    if (!table.isEmpty() && table != QLatin1String("Localizable"))
        return value.isEmpty() ? key : value;
    auto found = m_strings.constFind(key);
    if (found != m_strings.constEnd())
        return *found;
    found = m_englishStrings.constFind(key);
    if (found != m_englishStrings.constEnd())
        return *found;
    return value.isEmpty() ? key : value;
}

} // namespace deskbase
