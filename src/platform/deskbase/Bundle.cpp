/*
 * Opens a bundle folder and answers lookups in its info dictionary, resource files and string
 * tables. open() must find a readable Info.json, while a missing string table is tolerated. It
 * loads the English table first and then at most one table for the locale; localizedStringForKey
 * searches them in the reverse order. After that the lookups read only what open() stored, apart
 * from the file check in pathForResource.
 */
#include "platform/deskbase/Bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace deskbase {

namespace {

// Reads one JSON object from a file; an empty map when the file is missing or holds anything else.
bool readJsonObject(const QString &path, QVariantMap *result, QString *errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Valid JSON with an array at the top is refused too, with its own message. A failure leaves
    // *result as it was.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (errorMessage)
            *errorMessage = parseError.error != QJsonParseError::NoError
                ? QStringLiteral("%1: not valid JSON (%2 at offset %3)")
                      .arg(path, parseError.errorString())
                      .arg(parseError.offset)
                : QStringLiteral("%1: not a JSON object").arg(path);
        return false;
    }
    *result = document.object().toVariantMap();
    return true;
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
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Bundle> bundle(new Bundle);
    bundle->m_path = QFileInfo(path).absoluteFilePath();
    if (!readJsonObject(QDir(bundle->m_path).filePath(QStringLiteral("Info.json")), &bundle->m_info, errorMessage))
        return nullptr;

    const QDir strings(QDir(bundle->m_path).filePath(QStringLiteral("strings")));
    readJsonObject(strings.filePath(QStringLiteral("en.json")), &bundle->m_englishStrings, nullptr);
    bundle->m_language = QStringLiteral("en");

    const QString locale = localeName.isEmpty() ? QLocale().name() : localeName; // "de_DE"
    // "de_DE" tries de_DE.json and then de.json, and the first that reads wins. "en_US" tries
    // en_US.json and then passes over "en", which is already loaded as the fallback.
    QStringList candidates{ locale, locale.section(QLatin1Char('_'), 0, 0) };
    for (const QString &candidate : candidates) {
        if (!isPlainLanguageName(candidate) || candidate == QLatin1String("en"))
            continue;
        QVariantMap table;
        if (readJsonObject(strings.filePath(candidate + QStringLiteral(".json")), &table, nullptr)) {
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
    // An entry that is no string, such as a number, counts as missing, and the search goes on in
    // English.
    if (found != m_strings.constEnd() && found->typeId() == QMetaType::QString)
        return found->toString();
    found = m_englishStrings.constFind(key);
    if (found != m_englishStrings.constEnd() && found->typeId() == QMetaType::QString)
        return found->toString();
    return value.isEmpty() ? key : value;
}

} // namespace deskbase
