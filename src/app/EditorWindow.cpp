#include "app/EditorWindow.h"

#include "app/ActionColumn.h"
#include "app/ActionFrame.h"
#include "app/ActionLibrary.h"
#include "app/EditMenu.h"
#include "app/FileCommands.h"
#include "app/FileMenu.h"
#include "app/FreedMemory.h"
#include "app/RecentFilesMenu.h"
#include "app/ResultsPane.h"
#include "app/RunControls.h"
#include "app/RunSession.h"
#include "app/WindowLayoutMemory.h"
#include "app/WorkflowOutline.h"
#include "app/WorkflowSession.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QShowEvent>

#include <algorithm>

EditorWindow::EditorWindow(const pipeworks::ActionRegistry &registry, bool interactive, QWidget *parent)
    : QMainWindow(parent)
    , m_registry(registry)
    , m_interactive(interactive)
{
    m_column = new ActionColumn(this);
    setCentralWidget(m_column);
    // The library runs the window's whole height; the results pane sits below the actions only.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);

    m_library = new ActionLibrary(m_registry, this);
    connect(m_library, &ActionLibrary::addRequested, this, &EditorWindow::addWorkflowAction);
    addDockWidget(Qt::LeftDockWidgetArea, m_library);
    m_outline = new WorkflowOutline(this);
    connect(m_outline, &WorkflowOutline::chosen, this, &EditorWindow::goToAction);
    addDockWidget(Qt::LeftDockWidgetArea, m_outline);
    // Above the library of action types.
    splitDockWidget(m_outline, m_library, Qt::Vertical);
    m_results = new ResultsPane(this);
    m_resultsDock = new QDockWidget(tr("Results"), this);
    m_resultsDock->setObjectName(QStringLiteral("resultsDock"));
    m_resultsDock->setWidget(m_results);
    m_resultsDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::BottomDockWidgetArea, m_resultsDock);

    m_session = std::make_unique<WorkflowSession>(m_registry, *m_column);
    showSession();

    buildMenus();
    resize(defaultSize);
    // The lists on the left need less than a list's usual width; the action's view gets the rest.
    resizeDocks({ m_outline }, { 200 }, Qt::Horizontal);
    // A replayed window starts at its default size on every machine.
    if (m_interactive)
        m_layoutRestored = WindowLayoutMemory::restore(*this);
    updateTitle();
}

// The session, a member, closes its actions while the column that shows them, a child, is still there;
// nothing is shown or laid out again for the empty workflow that leaves, and a window taken down while
// shown marks nothing of itself to be painted again as its parts go.
EditorWindow::~EditorWindow()
{
    if (isVisible())
        setUpdatesEnabled(false);
}

void EditorWindow::showSession()
{
    connect(m_session.get(), &WorkflowSession::reported, this, &EditorWindow::report);
    connect(m_session.get(), &WorkflowSession::modifiedChanged, this, &QWidget::setWindowModified);
    connect(m_session.get(), &WorkflowSession::pathChanged, this, &EditorWindow::updateTitle);
    connect(m_session.get(), &WorkflowSession::replaced, m_results, &ResultsPane::clear);
    connect(m_session.get(), &WorkflowSession::fileRead, this, &EditorWindow::fileRead);
    connect(m_session.get(), &WorkflowSession::actionAdded, this,
        [this](int index) { m_column->reveal(m_column->frames().at(index)); });
    connect(m_column, &ActionColumn::framesChanged, this, &EditorWindow::actionsChanged);
    connect(m_column, &ActionColumn::foldToggled, this, &EditorWindow::foldsChanged);
    connect(m_column, &ActionColumn::removeClicked, this, [this](pipeworks::PWBundleAction *action) {
        removeWorkflowAction(static_cast<int>(actions().indexOf(action)));
    });
}

void EditorWindow::buildMenus()
{
    m_fileMenu = new FileMenu(m_interactive, menuBar());
    menuBar()->addMenu(m_fileMenu);
    m_files = new FileCommands(*m_session, *this, m_interactive, *m_fileMenu->recentMenu());
    connect(m_files, &FileCommands::reported, this, &EditorWindow::report);
    connect(m_fileMenu, &FileMenu::newChosen, m_files, &FileCommands::newFromMenu);
    connect(m_fileMenu, &FileMenu::openChosen, m_files, &FileCommands::openFromMenu);
    connect(m_fileMenu->recentMenu(), &RecentFilesMenu::chosen, m_files, &FileCommands::openChosenFile);
    connect(m_fileMenu, &FileMenu::saveChosen, m_files, &FileCommands::saveFromUser);
    connect(m_fileMenu, &FileMenu::saveAsChosen, m_files, &FileCommands::saveAsFromUser);
    connect(m_fileMenu, &FileMenu::revertChosen, m_files, &FileCommands::revertFromMenu);
    // Revert has something to do only while the workflow differs from its file.
    const auto updateRevert
        = [this] { m_fileMenu->revertAction()->setEnabled(m_session->isModified() && !m_session->path().isEmpty()); };
    connect(m_session.get(), &WorkflowSession::modifiedChanged, m_fileMenu, updateRevert);
    connect(m_session.get(), &WorkflowSession::pathChanged, m_fileMenu, updateRevert);
    updateRevert();
    connect(m_fileMenu, &FileMenu::closeChosen, this, &QWidget::close);

    m_editMenu = new EditMenu(m_session->history(), menuBar());
    menuBar()->addMenu(m_editMenu);

    QMenu *workflow = menuBar()->addMenu(tr("&Workflow"));
    m_runs = new RunControls(*this);
    connect(m_runs->runAction(), &QAction::triggered, this, &EditorWindow::runFromMenu);
    workflow->addAction(m_runs->runAction());
    workflow->addAction(m_runs->stopAction());
    workflow->addAction(tr("&Add Selected Action"), m_library, &ActionLibrary::addSelected);
}

bool EditorWindow::openWorkflow(const QString &path, QString *errorMessage)
{
    return m_session->open(path, errorMessage);
}

void EditorWindow::startNewWorkflow()
{
    m_session->startNew();
}

QString EditorWindow::documentPath() const
{
    return m_session->path();
}

int EditorWindow::actionCount() const
{
    return m_session->actionCount();
}

pipeworks::PWBundleAction *EditorWindow::action(int index) const
{
    return m_session->action(index);
}

QList<pipeworks::PWBundleAction *> EditorWindow::actions() const
{
    return m_session->actions();
}

ActionFrame *EditorWindow::frame(int index) const
{
    return m_column->frames().value(index);
}

void EditorWindow::setActionFolded(int index, bool folded)
{
    ActionFrame *shown = frame(index);
    if (!shown || shown->isFolded() == folded)
        return;
    shown->setFolded(folded);
    foldsChanged();
}

void EditorWindow::goToAction(int index)
{
    if (index < 0 || index >= actionCount())
        return;
    // Chosen to be worked on: a folded action opens.
    setActionFolded(index, false);
    m_column->reveal(frame(index));
}

void EditorWindow::addWorkflowAction(const QString &identifier)
{
    m_session->addAction(identifier);
}

void EditorWindow::removeWorkflowAction(int index)
{
    m_session->removeAction(index);
}

bool EditorWindow::save(QString *errorMessage, QString *noticeMessage)
{
    return m_files->saveAs(m_session->path(), errorMessage, noticeMessage);
}

bool EditorWindow::saveAs(const QString &path, QString *errorMessage, QString *noticeMessage)
{
    return m_files->saveAs(path, errorMessage, noticeMessage);
}

bool EditorWindow::revert(QString *errorMessage)
{
    return m_session->revert(errorMessage);
}

bool EditorWindow::runWorkflow(const pipeworks::RunValue &input, pipeworks::RunValue *result, QString *errorMessage)
{
    if (m_runs->isRunning())
        return false;
    m_session->history().recordPendingEdits();
    const std::unique_ptr<RunSession> watching = m_runs->begin({ m_column, m_resultsDock, m_library, menuBar() });
    const WorkflowSession::Run run
        = m_session->run(input, result, [&watching](const QString &name, qsizetype done, qsizetype total) {
              return watching->progress(name, done, total);
          });
    m_runs->end();
    const bool ran = run.failure == pipeworks::WorkflowRunner::Failure::None;
    if (ran)
        m_results->showResult(*result);
    else if (run.failure == pipeworks::WorkflowRunner::Failure::Stopped)
        m_results->showFault(tr("The run was stopped; it gave no result."));
    else
        m_results->showFault(run.errorMessage);
    if (!ran && errorMessage)
        *errorMessage = run.errorMessage;
    return ran;
}

void EditorWindow::undo()
{
    m_editMenu->choose(m_editMenu->undoAction());
}

void EditorWindow::redo()
{
    m_editMenu->choose(m_editMenu->redoAction());
}

QAction *EditorWindow::undoAction() const
{
    return m_editMenu->undoAction();
}

QAction *EditorWindow::redoAction() const
{
    return m_editMenu->redoAction();
}

void EditorWindow::actionsChanged()
{
    m_outline->fill(m_column->frames());
    if (isVisible())
        fitResultsToActions();
}

void EditorWindow::foldsChanged()
{
    if (isVisible())
        fitResultsToActions();
    m_outline->fill(m_column->frames());
    if (m_interactive && !m_session->path().isEmpty())
        WindowLayoutMemory::saveFolds(m_session->path(), m_column->frames());
}

void EditorWindow::fileRead(const QString &path)
{
    if (!m_interactive)
        return;
    WindowLayoutMemory::restoreFolds(path, m_column->frames());
    actionsChanged();
    m_fileMenu->recentMenu()->remember(path);
}

void EditorWindow::updateTitle()
{
    setWindowTitle(QStringLiteral("%1[*] \u2014 Pipeworks").arg(m_session->documentName()));
}

void EditorWindow::report(const QString &message)
{
    emit reported(message);
    if (!m_interactive)
        return;
    // Messages quote file names and workflow contents: shown as the characters they are, never as markup.
    QMessageBox box(QMessageBox::Warning, tr("Pipeworks"), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void EditorWindow::runFromMenu()
{
    {
        pipeworks::RunValue input;
        QString error;
        if (!m_results->input(&input, &error)) {
            m_results->showFault(error);
            return;
        }
        pipeworks::RunValue result;
        runWorkflow(input, &result, nullptr);
    }
    // The input, what a stopped run had made and the result this one replaced are gone now.
    returnFreedMemory();
}

void EditorWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !m_layoutRestored)
        fitResultsToActions();
}

void EditorWindow::fitResultsToActions()
{
    // At the default size the whole view of one action shows without scrolling; the results pane
    // keeps what is left, but never less than a third of the window, however many actions there are.
    const int results = std::max((height() + 2) / 3, m_resultsDock->height() + m_column->spareHeight());
    resizeDocks({ m_resultsDock }, { results }, Qt::Vertical);
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (m_runs->isRunning()) {
        m_runs->stopAndClose();
        event->ignore();
        return;
    }
    if (!m_files->settleUnsavedChanges(FileCommands::Leaving::Close)) {
        event->ignore();
        return;
    }
    if (m_interactive) {
        WindowLayoutMemory::save(*this);
        // The actions' places may have changed since a fold was remembered.
        foldsChanged();
    }
    m_session->close();
    event->accept();
}
