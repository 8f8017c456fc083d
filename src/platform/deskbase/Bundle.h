#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace deskbase {

// A bundle folder: its Info.json dictionary, its resources and its string tables
// (strings/<language>.json, one object of key to text each). The table is chosen from the user's
// locale when the bundle is opened, with English beneath it for keys the locale's table lacks.
class Bundle {
public:
    // Info.json, the interface file and each string table are regular files of at most this size.
    static constexpr qint64 largestFile = 4 * 1024 * 1024;

    // Opens the bundle in the folder; none when the folder holds no readable Info.json object, or a
    // string table that is there but cannot be read. `errorMessage` (if given) says what was wrong.
    static std::shared_ptr<Bundle> open(
        const QString &path, const QString &localeName = QString(), QString *errorMessage = nullptr);

    QString bundlePath() const { return m_path; }
    const QVariantMap &infoDictionary() const { return m_info; }
    QString identifier() const;

    // The path of a resource in the bundle, or an empty text when the file does not exist.
    QString pathForResource(const QString &name) const;

    // The text of the key in the chosen language, else in English, else `value` (or the key when
    // `value` is empty and the key is missing from every table). Only the default table exists, so
    // `table` is accepted and must be empty or "Localizable".
    QString localizedStringForKey(const QString &key, const QString &value, const QString &table) const;

    QString languageName() const { return m_language; }

private:
    Bundle() = default;

    QString m_path;
    QVariantMap m_info;
    QString m_language;
    QHash<QString, QString> m_strings;
    QHash<QString, QString> m_englishStrings;
};

} // namespace deskbase
