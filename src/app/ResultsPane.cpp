/*
 * Lets the user choose a run's input and shows what the run gave: a tree, JSON text, disk tables,
 * or a message when it failed. input turns the chosen kind into a value for the run; showResult,
 * clear and showFault then set what is seen. The result is held once in m_result, and m_hasResult
 * decides whether the buttons work and whether resultJson gives anything. The JSON text is costly
 * for a large result, so it is written into its tab only when that tab is in front, with
 * m_jsonShown telling whether this was done.
 */
#include "app/ResultsPane.h"

#include "app/DiskTablesView.h"
#include "app/FreedMemory.h"
#include "app/JsonTreeModel.h"
#include "platform/deskframe/ControlAccessibility.h"
#include "platform/pipeworks/JsonReader.h"
#include "platform/pipeworks/JsonWriter.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

// The widgets are made in the order Tab visits them.
ResultsPane::ResultsPane(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildInputChooser(layout);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("runStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->hide();
    layout->addWidget(m_status);

    // The tabs must exist before the pages are built, which take them as parent. The tree goes in
    // first and the JSON second, a position showJsonWhenSeen relies on.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("resultsTabs"));
    m_tabs->addTab(buildTree(), tr("&Tree"));
    m_tabs->addTab(buildJsonPage(), tr("&JSON"));
    m_disks = new DiskTablesView(m_tabs);
    // Not taller than the tree when space is short: the actions get their height first.
    m_disks->setMinimumHeight(m_tree->minimumHeight());
    m_tabs->addTab(m_disks, tr("&Disks"));
    // Stays disabled until showResult finds something for the disk tables to show.
    enableDisksTab(false);
    connect(m_tabs, &QTabWidget::currentChanged, this, &ResultsPane::showJsonWhenSeen);
    layout->addWidget(m_tabs, 1);
}

void ResultsPane::buildInputChooser(QBoxLayout *layout)
{
    auto *inputRow = new QHBoxLayout;
    auto *inputLabel = new QLabel(tr("&Input:"), this);
    m_inputKind = new QComboBox(this);
    m_inputKind->setObjectName(QStringLiteral("inputKind"));
    // The order must match the values of InputKind, because the current index is cast to it and
    // back.
    m_inputKind->addItems({ tr("None ([{}])"), tr("JSON file"), tr("JSON text") });
    inputLabel->setBuddy(m_inputKind);
    m_inputKind->view()->setAccessibleName(deskframe::menuListName(*m_inputKind));
    inputRow->addWidget(inputLabel);
    inputRow->addWidget(m_inputKind);
    inputRow->addWidget(buildInputFileRow(), 1);
    // Takes the free width while the file row is hidden, so that the label and the box stay at the
    // left; when the file row is visible, its stretch of 1 wins.
    inputRow->addStretch(0);
    layout->addLayout(inputRow);

    m_inputText = new QPlainTextEdit(this);
    m_inputText->setObjectName(QStringLiteral("inputText"));
    // An example, in every language: a dictionary for a disk of 500 GB (in bytes).
    m_inputText->setPlaceholderText(QStringLiteral("[{\"diskSize\": 500107862016}]"));
    m_inputText->setMaximumHeight(4 * m_inputText->fontMetrics().lineSpacing() + 12);
    layout->addWidget(m_inputText);

    connect(m_inputKind, &QComboBox::currentIndexChanged, this, &ResultsPane::inputKindChosen);
    // The first item became current before the signal was connected, so the fields are shown or
    // hidden once by hand. Both the file row and the text field must exist by now.
    inputKindChosen();
}

QWidget *ResultsPane::buildInputFileRow()
{
    m_inputFileRow = new QWidget(this);
    auto *fileRow = new QHBoxLayout(m_inputFileRow);
    fileRow->setContentsMargins(0, 0, 0, 0);
    m_inputFile = new QLineEdit(m_inputFileRow);
    m_inputFile->setObjectName(QStringLiteral("inputFile"));
    m_inputFile->setPlaceholderText(tr("a JSON file"));
    auto *choose = new QPushButton(tr("C&hoose\u2026"), m_inputFileRow);
    connect(choose, &QPushButton::clicked, this, &ResultsPane::chooseInputFile);
    fileRow->addWidget(m_inputFile, 1);
    fileRow->addWidget(choose);
    return m_inputFileRow;
}

QTreeView *ResultsPane::buildTree()
{
    m_model = new JsonTreeModel(this);
    m_tree = new QTreeView(m_tabs);
    m_tree->setObjectName(QStringLiteral("resultsTree"));
    m_tree->setAccessibleName(tr("Result"));
    m_tree->setModel(m_model);
    // Qt then measures one row instead of each, which matters for a result with very many rows.
    m_tree->setUniformRowHeights(true);
    // The pane gives up height to the actions first: a few rows are enough when space is short.
    m_tree->setMinimumHeight(3 * m_tree->fontMetrics().lineSpacing());
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tree->header()->resizeSection(0, 220);
    return m_tree;
}

QWidget *ResultsPane::buildJsonPage()
{
    auto *jsonPage = new QWidget(m_tabs);
    auto *jsonLayout = new QVBoxLayout(jsonPage);
    jsonLayout->setContentsMargins(0, 0, 0, 0);
    m_json = new QPlainTextEdit(jsonPage);
    m_json->setObjectName(QStringLiteral("results"));
    m_json->setReadOnly(true);
    m_json->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_json->setMinimumHeight(2 * m_json->fontMetrics().lineSpacing());
    auto *buttons = new QHBoxLayout;
    m_copy = new QPushButton(tr("&Copy JSON"), jsonPage);
    m_copy->setObjectName(QStringLiteral("copyJson"));
    m_save = new QPushButton(tr("&Save JSON\u2026"), jsonPage);
    m_save->setObjectName(QStringLiteral("saveJson"));
    connect(m_copy, &QPushButton::clicked, this, &ResultsPane::copyJson);
    connect(m_save, &QPushButton::clicked, this, &ResultsPane::saveJson);
    buttons->addStretch(1);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_save);
    jsonLayout->addWidget(m_json, 1);
    jsonLayout->addLayout(buttons);
    // Called once both buttons exist, so that they start out matching m_hasResult.
    enableResultButtons();
    return jsonPage;
}

// Shows only the field that belongs to the chosen kind. What was entered in the other one stays
// there and is back when its kind is chosen again.
void ResultsPane::inputKindChosen()
{
    const auto kind = static_cast<InputKind>(m_inputKind->currentIndex());
    m_inputFileRow->setVisible(kind == InputKind::File);
    m_inputText->setVisible(kind == InputKind::Text);
}

// A change of index emits the box's signal, which runs inputKindChosen; setting the same index
// again does nothing.
void ResultsPane::setInputKind(InputKind kind)
{
    m_inputKind->setCurrentIndex(static_cast<int>(kind));
}

void ResultsPane::setInputFile(const QString &path)
{
    m_inputFile->setText(path);
}

void ResultsPane::setInputText(const QString &text)
{
    m_inputText->setPlainText(text);
}

void ResultsPane::chooseInputFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Run Input"), m_inputFile->text(), tr("JSON files (*.json);;All files (*)"));
    // A cancelled dialog gives an empty path and leaves the earlier one in place.
    if (!path.isEmpty())
        m_inputFile->setText(path);
}

// Returns true with the value set, or false when there is no input to run with. Typed text is
// parsed into a variable of its own, so the caller's value is left alone when the text is not
// valid JSON.
bool ResultsPane::input(pipeworks::RunValue *value, QString *errorMessage) const
{
    switch (static_cast<InputKind>(m_inputKind->currentIndex())) {
    // No input still means a list with one empty dictionary, not an empty list.
    case InputKind::None:
        *value = QVariantList{ QVariantMap() };
        return true;
    case InputKind::File:
        if (m_inputFile->text().isEmpty()) {
            *errorMessage = tr("Choose the JSON file the run reads.");
            return false;
        }
        return pipeworks::readRunInput(m_inputFile->text(), value, errorMessage);
    case InputKind::Text: {
        QVariant typed;
        if (!pipeworks::parseJsonValue(m_inputText->toPlainText().toUtf8(), tr("the input"), &typed, errorMessage))
            return false;
        *value = std::move(typed);
        return true;
    }
    }
    // Reached only when the box's index matches none of the kinds, such as -1 for no selection.
    return false;
}

// The result is stored before anything is displayed, because the JSON tab and the buttons read it
// from the members. A message left by an earlier fault or a failed save is removed.
void ResultsPane::showResult(const pipeworks::RunValue &result)
{
    m_result = result;
    m_hasResult = true;
    m_status->clear();
    m_status->hide();
    m_model->setValue(result);
    // The warnings, which come first, are seen without a click.
    if (m_model->hasWarnings())
        m_tree->expand(m_model->index(0, 0));
    // Disks to review come before the tree; one who chose the JSON stays there.
    const bool disks = m_disks->setValue(result);
    enableDisksTab(disks);
    if (disks && m_tabs->currentWidget() != m_json->parentWidget())
        m_tabs->setCurrentWidget(m_disks);
    // Marks the text in the JSON tab as out of date. If that tab is in front it is written again
    // now, otherwise when the user turns to it.
    m_jsonShown = false;
    showJsonWhenSeen();
    enableResultButtons();
}

void ResultsPane::enableDisksTab(bool enabled)
{
    // A current tab that is disabled hands the pane to its neighbour; the tree is where one looks.
    if (!enabled && m_tabs->currentWidget() == m_disks)
        m_tabs->setCurrentWidget(m_tree);
    m_tabs->setTabEnabled(m_tabs->indexOf(m_disks), enabled);
}

// Drops the result here and in the views that show it. Giving memory back comes last, since only
// what all of them have let go of is free by then, and it is left out when there was no result to
// drop.
void ResultsPane::clear()
{
    const bool hadResult = m_hasResult;
    m_result = pipeworks::RunValue();
    m_hasResult = false;
    m_model->clear();
    m_json->clear();
    m_disks->clear();
    enableDisksTab(false);
    m_status->clear();
    m_status->hide();
    enableResultButtons();
    if (hadResult)
        returnFreedMemory();
}

void ResultsPane::showFault(const QString &message)
{
    // Must come first: clear empties and hides the status line that is filled next.
    clear();
    m_status->setText(message);
    m_status->show();
}

// Converts the result anew at each call and keeps no copy, so a caller that needs the text twice
// should hold on to it. Without a result it gives an empty array.
QByteArray ResultsPane::resultJson() const
{
    return m_hasResult ? pipeworks::JsonWriter::runValueToJson(m_result, pipeworks::JsonWriter::Layout::Indented)
                       : QByteArray();
}

void ResultsPane::showJsonWhenSeen()
{
    // Index 1 is the JSON page. Both the tab signal and showResult lead here, and the flag keeps a
    // return to the tab from converting the same result again.
    if (m_jsonShown || m_tabs->currentIndex() != 1)
        return;
    m_jsonShown = true;
    const QByteArray json = resultJson();
    if (json.size() <= longestShownJson) {
        m_json->setPlainText(QString::fromUtf8(json));
        return;
    }
    // A MB is 1,048,576 bytes here. The whole size has one decimal, so 2,621,440 bytes would count
    // as 2.5, while the limit is divided as whole numbers.
    m_json->setPlainText(QString::fromUtf8(json.left(longestShownJson))
        + tr("\n\u2026 (the first %1 MB of %2 MB are shown; Copy JSON and Save JSON take all of it)")
              .arg(longestShownJson / (1024 * 1024))
              .arg(double(json.size()) / (1024 * 1024), 0, 'f', 1));
}

// Has to be called after each change of m_hasResult, as nothing else updates the buttons. A
// disabled button explains itself; an enabled one has the explanation taken away.
void ResultsPane::enableResultButtons()
{
    const QString copyReason = tr("There is no result to copy: run the workflow first.");
    const QString saveReason = tr("There is no result to save: run the workflow first.");
    for (auto [button, reason] : { std::pair{ m_copy, copyReason }, std::pair{ m_save, saveReason } }) {
        button->setEnabled(m_hasResult);
        // A disabled button still shows its tooltip, and a screen reader reads the description.
        button->setToolTip(m_hasResult ? QString() : reason);
        button->setAccessibleDescription(m_hasResult ? QString() : reason);
    }
}

void ResultsPane::copyJson()
{
    // Converts the result itself instead of taking the text from the tab, which may be shortened
    // or not yet written.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(resultJson()));
}

void ResultsPane::saveJson()
{
    if (!m_hasResult)
        return;
    QFileDialog dialog(this, tr("Save Result"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("JSON files (*.json);;All files (*)"));
    // A name typed without one gets .json, as Save As gives a workflow its .workflow.
    dialog.setDefaultSuffix(QStringLiteral("json"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place of the old one only on commit, so
    // a failed save leaves the earlier file as it was. The steps stop at the first that fails, and
    // errorString then tells about that one.
    if (!file.open(QIODevice::WriteOnly) || file.write(resultJson()) < 0 || !file.commit()) {
        m_status->setText(tr("%1: cannot be written (%2)").arg(path, file.errorString()));
        m_status->show();
    }
}
