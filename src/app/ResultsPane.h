#pragma once

#include "platform/pipeworks/RunValue.h"

#include <QVariant>
#include <QWidget>

class DiskTablesView;
class JsonTreeModel;
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeView;

// The window's run pane: the input the next run gets (none, a JSON file, or JSON typed in), and
// what the last run gave, as a tree (warnings first), as its JSON text, which can be copied or
// saved, and, where Partition Script resolved tables, as each disk's table to review (shown first
// after a run that gives them). Everything it shows is plain text. It holds the last result; it runs nothing itself.
class ResultsPane : public QWidget {
    Q_OBJECT
public:
    enum class InputKind { None, File, Text };
    // Text of a result longer than this is shown cut; Copy and Save take all of it.
    static constexpr qsizetype longestShownJson = 1024 * 1024;

    explicit ResultsPane(QWidget *parent = nullptr);

    // The input chosen: [{}] for none. False, with `errorMessage` set, when it cannot be read.
    bool input(pipeworks::RunValue *value, QString *errorMessage) const;
    void setInputKind(InputKind kind);
    void setInputFile(const QString &path);
    void setInputText(const QString &text);

    void showResult(const pipeworks::RunValue &result);
    // Nothing shown: the workflow that gave the last result has left the window.
    void clear();
    // A run that failed or was stopped: the message instead of a result.
    void showFault(const QString &message);
    // The last result as indented JSON (empty when there is none).
    QByteArray resultJson() const;
    QTreeView *tree() const { return m_tree; }
    DiskTablesView *diskTables() const { return m_disks; }

private:
    void buildInputChooser(QBoxLayout *layout);
    QWidget *buildInputFileRow();
    QTreeView *buildTree();
    QWidget *buildJsonPage();

    void inputKindChosen();
    void chooseInputFile();
    void showJsonWhenSeen();
    void enableDisksTab(bool enabled);
    void copyJson();
    void saveJson();
    // Copy JSON and Save JSON act only on a result; without one they say why they are off.
    void enableResultButtons();

    QComboBox *m_inputKind = nullptr;
    QLineEdit *m_inputFile = nullptr;
    QWidget *m_inputFileRow = nullptr;
    QPlainTextEdit *m_inputText = nullptr;
    QLabel *m_status = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTreeView *m_tree = nullptr;
    JsonTreeModel *m_model = nullptr;
    QPlainTextEdit *m_json = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_save = nullptr;
    DiskTablesView *m_disks = nullptr;
    pipeworks::RunValue m_result;
    bool m_hasResult = false;
    // The JSON tab is written when it is first looked at, not for every run.
    bool m_jsonShown = false;
};
