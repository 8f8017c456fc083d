#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// A user at the next file dialog the program shows: enters the file's absolute path into the dialog's
// file name field and presses Return, answers Yes when the dialog asks whether to replace that file,
// and presses Escape when the dialog does not take the name (a file to open that does not exist).
// It waits for the dialog while the program's own dialog loop runs; it never owns the dialog.
class FileDialogAnswer : public QObject {
    Q_OBJECT
public:
    explicit FileDialogAnswer(const QString &path, QObject *parent = nullptr);

    // Whether a dialog was shown and took the name.
    bool answered() const { return m_typed && !m_refused; }

private:
    void look();

    QString m_path;
    QTimer m_timer;
    bool m_typed = false;
    bool m_refused = false;
};
