#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace pipeworks {

// A workflow file: {"pipeworks": 1, "actions": [{"action": identifier, "parameters": {...}}, ...]}.
// Every key the program does not know, at any level, is kept as it was read and written again on
// save. Saving replaces the file atomically, and never over a file that could not be read: neither
// the one this document failed to read nor one that became unreadable since.
class WorkflowDocument {
public:
    WorkflowDocument() = default;

    // Reads the file. On failure the document is empty, refuses to save over that file, and
    // `errorMessage` says "FILE: what is wrong".
    bool load(const QString &path, QString *errorMessage);
    // Parses a document from text; `name` stands for the file in messages.
    bool parse(const QByteArray &text, const QString &name, QString *errorMessage);

    // Writes the document to its file (or to `path`, which it then belongs to once it is written).
    bool save(QString *errorMessage);
    bool saveAs(const QString &path, QString *errorMessage);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    bool readFailed() const { return m_readFailed; }

    int actionCount() const { return static_cast<int>(m_actions.size()); }
    QString actionIdentifier(int index) const;
    QVariantMap actionParameters(int index) const;
    void setActionParameters(int index, const QVariantMap &parameters);
    void insertAction(int index, const QString &identifier, const QVariantMap &parameters);
    void removeAction(int index);
    // An action's whole entry, keys this program does not know included, and putting one back, so that
    // an action removed and restored is written as it was read.
    QVariantMap actionEntry(int index) const { return entry(index); }
    void insertActionEntry(int index, const QVariantMap &entry);

    QByteArray toJson() const;

private:
    QVariantMap entry(int index) const;

    QString m_path;
    bool m_readFailed = false;
    QVariantMap m_root;
    QVariantList m_actions;
};

} // namespace pipeworks
