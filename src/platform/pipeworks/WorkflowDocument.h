#pragma once

#include "platform/pipeworks/JsonWriter.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace pipeworks {

// A workflow file: {"pipeworks": 1, "actions": [{"action": identifier, "parameters": {...}}, ...]}.
// Every key the program does not know, at any level, is kept as it was read and written again on
// save. Saving replaces the file atomically, and never over a file that could not be read: neither
// the one this document failed to read nor one that became unreadable since. Nor over one that
// another program changed since it was read or saved, unless asked to.
class WorkflowDocument {
public:
    // A workflow is a regular file of at most this many bytes; what is saved stays within it.
    static constexpr qint64 largestDocument = 64 * 1024 * 1024;

    enum class Changes { Keep, Overwrite };

    WorkflowDocument() = default;

    // Reads the file. On failure the document is empty, refuses to save over that file, and
    // `errorMessage` says "FILE: what is wrong".
    bool load(const QString &path, QString *errorMessage);
    // Parses a document from text; `name` stands for the file in messages.
    bool parse(const QByteArray &text, const QString &name, QString *errorMessage);

    // Writes the document to its file (or to `path`, which it then belongs to once it is written). With
    // Changes::Keep a file whose content is no longer the one read or saved last is kept, and
    // changedOnDisk() tells so. `notice` says what of the old file could not be kept (owner, hard
    // links), empty when all was.
    bool save(QString *errorMessage, Changes changes = Changes::Keep, QString *notice = nullptr);
    bool saveAs(const QString &path, QString *errorMessage, QString *notice = nullptr);

    QString path() const { return m_path; }
    // The document now belongs to `path`, as the file stands there now.
    void setPath(const QString &path);
    bool readFailed() const { return m_readFailed; }
    // The last save failed because the file had been changed by someone else.
    bool changedOnDisk() const { return m_changedOnDisk; }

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

    QByteArray toJson(JsonWriter::Layout layout = JsonWriter::Layout::Indented) const;

private:
    QVariantMap entry(int index) const;
    // Remembers the file as it is on disk now (its content, or that there is none).
    void rememberDiskContent();
    QByteArray textWithinLimit(QString *errorMessage) const;

    QString m_path;
    bool m_readFailed = false;
    bool m_changedOnDisk = false;
    // The file as it was when last read or saved: kept whole, since comparing it costs less than a
    // digest of a large plan would.
    enum class DiskFile { Missing, Unreadable, Read };
    DiskFile m_diskFile = DiskFile::Missing;
    QByteArray m_diskContent;
    // Whether the file on disk, holding `content`, is the one last read or saved.
    bool isDiskContent(const QByteArray &content) const;
    QVariantMap m_root;
    QVariantList m_actions;
};

} // namespace pipeworks
