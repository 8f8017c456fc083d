#include "app/EditorWindow.h"

#include "app/ActionFrame.h"
#include "app/ActionLibrary.h"
#include "app/AppliedStep.h"
#include "app/ChangedFileQuestion.h"
#include "app/EditMenu.h"
#include "app/FileMenu.h"
#include "app/FreedMemory.h"
#include "app/RecentFilesMenu.h"
#include "app/ResultsPane.h"
#include "app/RunControls.h"
#include "app/RunSession.h"
#include "app/WindowLayoutMemory.h"
#include "app/WorkflowFileDialog.h"
#include "app/WorkflowOutline.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/WorkflowRunner.h"
#include "platform/pipeworksview/ViewLoader.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QString newWorkflowAction = QStringLiteral("pipeworks.disklayout");

} // namespace

// Adding or removing an action, as one step of the undo history. While the action is out of the
// workflow the step holds it, and deletes it when the history lets the step go.
class ActionListStep : public AppliedStep {
public:
    ActionListStep(
        EditorWindow &window, int index, const QString &name, std::optional<EditorWindow::DetachedAction> detached)
        : AppliedStep(name)
        , m_window(window)
        , m_index(index)
        , m_detached(std::move(detached))
    {
    }
    ~ActionListStep() override
    {
        if (m_detached)
            m_window.discardAction(std::move(m_detached->slot));
    }
    ActionListStep(const ActionListStep &) = delete;
    ActionListStep &operator=(const ActionListStep &) = delete;

    void undo() override { toggle(); }

protected:
    void reapply() override { toggle(); }

private:
    void toggle()
    {
        if (m_detached) {
            EditorWindow::DetachedAction detached = std::move(*m_detached);
            m_detached.reset();
            m_window.attachAction(m_index, std::move(detached));
        } else {
            m_detached = m_window.detachAction(m_index);
        }
    }

    EditorWindow &m_window;
    const int m_index;
    std::optional<EditorWindow::DetachedAction> m_detached;
};

EditorWindow::EditorWindow(const pipeworks::ActionRegistry &registry, bool interactive, QWidget *parent)
    : QMainWindow(parent)
    , m_registry(registry)
    , m_interactive(interactive)
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // It scrolls to the control that takes the focus; as a Tab stop of its own it would show no focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *actionsArea = new QWidget(scroll);
    m_actionsLayout = new QVBoxLayout(actionsArea);
    // Each frame draws its own edge: the height goes to the views.
    m_actionsLayout->setContentsMargins(9, 2, 9, 2);
    // After the frames, which are inserted at their indexes: what an empty workflow shows.
    m_emptyHint = new QLabel(tr("This workflow has no actions yet. Add one from the Actions list: select it and "
                                "press Add to Workflow, or double-click it."),
        actionsArea);
    m_emptyHint->setObjectName(QStringLiteral("emptyWorkflowHint"));
    m_emptyHint->setTextFormat(Qt::PlainText);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_actionsLayout->addWidget(m_emptyHint);
    // Holds the empty window's space; once actions are there, they take the height.
    m_actionsLayout->addStretch(0);
    scroll->setWidget(actionsArea);
    setCentralWidget(scroll);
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

    m_history = new EditHistory([this](pipeworks::PWBundleAction *action,
                                    const QVariantMap &parameters) { reloadActionView(action, parameters); },
        this);
    // The document is unsaved exactly while the history is away from the state last saved.
    connect(m_history->undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });

    buildMenus();
    resize(defaultSize);
    // The lists on the left need less than a list's usual width; the action's view gets the rest.
    resizeDocks({ m_outline }, { 200 }, Qt::Horizontal);
    // A replayed window starts at its default size on every machine.
    if (m_interactive)
        m_layoutRestored = WindowLayoutMemory::restore(*this);
    updateTitle();
}

void EditorWindow::foldsChanged()
{
    if (isVisible())
        fitResultsToActions();
    fillOutline();
    if (m_interactive && !m_document.path().isEmpty())
        WindowLayoutMemory::saveFolds(m_document.path(), frames());
}

void EditorWindow::actionsChanged()
{
    m_emptyHint->setVisible(m_slots.empty());
    fillOutline();
    if (isVisible())
        fitResultsToActions();
}

QList<ActionFrame *> EditorWindow::frames() const
{
    QList<ActionFrame *> list;
    for (const Slot &slot : m_slots)
        list << slot.frame;
    return list;
}

ActionFrame *EditorWindow::frame(int index) const
{
    return index >= 0 && index < actionCount() ? m_slots[static_cast<size_t>(index)].frame : nullptr;
}

void EditorWindow::setActionFolded(int index, bool folded)
{
    ActionFrame *shown = frame(index);
    if (!shown || shown->isFolded() == folded)
        return;
    shown->setFolded(folded);
    foldsChanged();
}

void EditorWindow::fillOutline()
{
    QList<const ActionFrame *> shown;
    for (const Slot &slot : m_slots)
        shown << slot.frame;
    m_outline->fill(shown);
}

void EditorWindow::goToAction(int index)
{
    if (index < 0 || index >= actionCount())
        return;
    // Chosen to be worked on: a folded action opens.
    setActionFolded(index, false);
    showAction(m_slots[static_cast<size_t>(index)]);
}

EditorWindow::~EditorWindow()
{
    closeAllActions();
}

void EditorWindow::buildMenus()
{
    m_fileMenu = new FileMenu(m_interactive, menuBar());
    menuBar()->addMenu(m_fileMenu);
    connect(m_fileMenu, &FileMenu::newChosen, this, &EditorWindow::newFromMenu);
    connect(m_fileMenu, &FileMenu::openChosen, this, &EditorWindow::openFromMenu);
    connect(m_fileMenu->recentMenu(), &RecentFilesMenu::chosen, this, &EditorWindow::openChosenFile);
    connect(m_fileMenu, &FileMenu::saveChosen, this, &EditorWindow::saveFromUser);
    connect(m_fileMenu, &FileMenu::saveAsChosen, this, &EditorWindow::saveAsFromUser);
    connect(m_fileMenu, &FileMenu::revertChosen, this, &EditorWindow::revertFromMenu);
    connect(m_fileMenu, &FileMenu::closeChosen, this, &QWidget::close);

    m_editMenu = new EditMenu(*m_history, menuBar());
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
    // A link that leads nowhere or in a loop is no new workflow: reading it says what is wrong.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        closeAllActions();
        m_results->clear();
        m_document = pipeworks::WorkflowDocument();
        m_document.setPath(path);
        if (m_registry.bundleForIdentifier(newWorkflowAction))
            addWorkflowAction(newWorkflowAction);
        markModified();
        updateTitle();
        return true;
    }
    // Read whole before anything is given up: a file that cannot be shown leaves the window as it was.
    ReadWorkflow read;
    QString error;
    if (!readWorkflow(path, &read, &error)) {
        report(error);
        if (errorMessage)
            *errorMessage = error;
        return false;
    }
    closeAllActions();
    m_results->clear();
    m_document = std::move(read.document);
    for (size_t i = 0; i < read.actionSlots.size(); ++i)
        placeSlot(static_cast<int>(i), std::exchange(read.actionSlots[i], Slot{}));
    read.actionSlots.clear();
    if (m_interactive)
        WindowLayoutMemory::restoreFolds(m_document.path(), frames());
    actionsChanged();
    setWindowModified(false);
    updateTitle();
    m_fileMenu->recentMenu()->remember(path);
    return true;
}

bool EditorWindow::readWorkflow(const QString &path, ReadWorkflow *read, QString *errorMessage)
{
    if (!read->document.load(path, errorMessage))
        return false;
    QString error;
    for (int i = 0; i < read->document.actionCount(); ++i) {
        Slot slot = createSlot(i, read->document.actionIdentifier(i), read->document.actionParameters(i), &error);
        if (!slot.action) {
            if (errorMessage)
                *errorMessage = QStringLiteral("%1: %2").arg(path, error);
            return false;
        }
        read->actionSlots.push_back(std::move(slot));
    }
    return true;
}

EditorWindow::ReadWorkflow::~ReadWorkflow()
{
    // Never shown nor opened: the actions go before the frames that hold their views.
    for (Slot &slot : actionSlots) {
        slot.action.reset();
        delete slot.frame;
    }
}

void EditorWindow::startNewWorkflow()
{
    closeAllActions();
    m_results->clear();
    m_document = pipeworks::WorkflowDocument();
    if (m_registry.bundleForIdentifier(newWorkflowAction))
        addWorkflowAction(newWorkflowAction);
    // Nothing has been done to it yet: its first action is no step, and closing it asks nothing.
    m_history->restart(actions());
    m_history->undoStack()->setClean();
    setWindowModified(false);
    updateTitle();
}

bool EditorWindow::insertAction(
    int index, const QString &identifier, const QVariantMap &parameters, QString *errorMessage)
{
    Slot slot = createSlot(index, identifier, parameters, errorMessage);
    if (!slot.action)
        return false;
    placeSlot(index, std::move(slot));
    return true;
}

EditorWindow::Slot EditorWindow::createSlot(
    int index, const QString &identifier, const QVariantMap &parameters, QString *errorMessage)
{
    QString error;
    std::unique_ptr<pipeworks::PWBundleAction> action = m_registry.createAction(identifier, parameters, &error);
    if (!action) {
        if (errorMessage)
            *errorMessage = QStringLiteral("action %1: %2").arg(index).arg(error);
        return {};
    }
    const QString name = action->bundle().infoDictionary().value(QStringLiteral("name")).toString();
    auto *frame = new ActionFrame(name.isEmpty() ? identifier : name);
    QWidget *view = pipeworks::loadActionView(*action, frame, &error);
    if (!view) {
        delete frame;
        if (errorMessage)
            *errorMessage = QStringLiteral("action %1 (%2): %3").arg(index).arg(identifier, error);
        return {};
    }
    view->setMinimumHeight(defaultViewSize.height());
    frame->setView(view);
    pipeworks::PWBundleAction *raw = action.get();
    connect(frame, &ActionFrame::removeClicked, this,
        [this, raw] { removeWorkflowAction(static_cast<int>(actions().indexOf(raw))); });
    connect(frame, &ActionFrame::foldToggled, this, [this, frame] {
        foldsChanged();
        scrollToFrame(frame);
    });
    return Slot{ std::move(action), frame };
}

void EditorWindow::placeSlot(int index, Slot slot)
{
    pipeworks::PWBundleAction *raw = slot.action.get();
    QWidget *frame = slot.frame;
    // Actions share the window's height, so that a taller window shows more of their views.
    m_actionsLayout->insertWidget(index, frame, 1);
    m_slots.insert(m_slots.begin() + index, std::move(slot));
    // Opened before it is shown, as in a window not yet on screen: its first layout then refreshes
    // the view as it does at start (the FAT warnings among it).
    raw->opened();
    frame->show();
    m_history->track(raw);
    actionsChanged();
}

void EditorWindow::addWorkflowAction(const QString &identifier)
{
    const int index = actionCount();
    QString error;
    if (!insertAction(index, identifier, {}, &error)) {
        report(error);
        return;
    }
    // The document learns of it now, so that Save has an entry to write the parameters into.
    m_document.insertAction(index, identifier, m_slots.back().action->parameters());
    m_history->undoStack()->push(new ActionListStep(*this, index, tr("Add Action"), std::nullopt));
    showAction(m_slots.back());
}

void EditorWindow::scrollToFrame(QWidget *frame)
{
    auto *scroll = qobject_cast<QScrollArea *>(centralWidget());
    // The frame gets its place first, so that there is somewhere to scroll to.
    m_actionsLayout->activate();
    scroll->widget()->adjustSize();
    QScrollBar *bar = scroll->verticalScrollBar();
    const int top = frame->mapTo(scroll->widget(), QPoint(0, 0)).y();
    const int shown = scroll->viewport()->height();
    // The title bar first: a frame taller than the viewport shows from its top, not its middle.
    if (top < bar->value() || frame->height() > shown)
        bar->setValue(top);
    else if (top + frame->height() > bar->value() + shown)
        bar->setValue(top + frame->height() - shown);
}

void EditorWindow::showAction(const Slot &slot)
{
    scrollToFrame(slot.frame);
    if (slot.frame->isFolded()) {
        slot.frame->foldButton()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Selected: the keyboard goes to the first control of its view.
    QWidget *view = slot.action->view();
    for (QWidget *widget = view->nextInFocusChain(); widget && widget != view; widget = widget->nextInFocusChain()) {
        if (view->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
            && widget->isVisibleTo(view)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    view->setFocus(Qt::OtherFocusReason);
}

void EditorWindow::removeWorkflowAction(int index)
{
    if (index < 0 || index >= actionCount())
        return;
    // Text typed into the action's fields becomes a step of its own first, undone after the removal.
    m_history->recordPendingEdits();
    m_history->undoStack()->push(new ActionListStep(*this, index, tr("Remove Action"), detachAction(index)));
}

EditorWindow::DetachedAction EditorWindow::detachAction(int index)
{
    const auto at = m_slots.begin() + index;
    ActionState state = ActionState::of(*at->action);
    DetachedAction detached{ std::move(*at), m_document.actionEntry(index), std::move(state) };
    m_slots.erase(at);
    m_document.removeAction(index);
    // The frame may hold the button whose click got here: it is hidden, not deleted.
    m_actionsLayout->removeWidget(detached.slot.frame);
    detached.slot.frame->hide();
    actionsChanged();
    return detached;
}

void EditorWindow::attachAction(int index, DetachedAction detached)
{
    pipeworks::PWBundleAction *action = detached.slot.action.get();
    QWidget *frame = detached.slot.frame;
    m_document.insertActionEntry(index, detached.entry);
    m_actionsLayout->insertWidget(index, frame, 1);
    m_slots.insert(m_slots.begin() + index, std::move(detached.slot));
    frame->show();
    // Its view was left open while it was out; it is opened afresh with what it showed, as an undo does.
    m_history->restore(action, detached.state);
    actionsChanged();
}

void EditorWindow::discardAction(Slot slot)
{
    slot.action->closed();
    slot.action.reset();
    delete slot.frame;
}

void EditorWindow::closeAllActions()
{
    while (!m_slots.empty()) {
        Slot slot = std::move(m_slots.back());
        m_slots.pop_back();
        discardAction(std::move(slot));
    }
    m_history->restart({});
    // The workflow that comes next is seen from its top, not where the last one was scrolled to.
    qobject_cast<QScrollArea *>(centralWidget())->verticalScrollBar()->setValue(0);
    actionsChanged();
}

void EditorWindow::reloadActionView(pipeworks::PWBundleAction *action, const QVariantMap &parameters)
{
    const auto slot
        = std::find_if(m_slots.begin(), m_slots.end(), [action](const Slot &s) { return s.action.get() == action; });
    if (slot == m_slots.end())
        return;
    QWidget *old = action->view();
    action->closed();
    action->setParameters(parameters);
    QString error;
    QWidget *view = pipeworks::loadActionView(*action, slot->frame, &error);
    if (!view) {
        // The bundle's interface file went away since: the old view shows the parameters instead.
        report(error);
        action->setView(old);
        action->opened();
        return;
    }
    view->setMinimumHeight(defaultViewSize.height());
    slot->frame->setView(view);
    // The event that led here may still be on its way through the old view.
    old->hide();
    old->deleteLater();
    action->opened();
    // The panes get their places now, so that the selection can be clicked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

pipeworks::PWBundleAction *EditorWindow::action(int index) const
{
    return index >= 0 && index < actionCount() ? m_slots[static_cast<size_t>(index)].action.get() : nullptr;
}

QList<pipeworks::PWBundleAction *> EditorWindow::actions() const
{
    QList<pipeworks::PWBundleAction *> list;
    for (const Slot &slot : m_slots)
        list << slot.action.get();
    return list;
}

bool EditorWindow::save(QString *errorMessage, QString *noticeMessage)
{
    return saveAs(m_document.path(), errorMessage, noticeMessage);
}

bool EditorWindow::saveAs(const QString &path, QString *errorMessage, QString *noticeMessage)
{
    m_history->recordPendingEdits();
    for (int i = 0; i < actionCount(); ++i) {
        m_slots[static_cast<size_t>(i)].action->updateParameters();
        m_document.setActionParameters(i, m_slots[static_cast<size_t>(i)].action->parameters());
    }
    QString error;
    QString notice;
    const bool anotherFile = path != m_document.path();
    bool saved = anotherFile ? m_document.saveAs(path, &error, &notice)
                             : m_document.save(&error, pipeworks::WorkflowDocument::Changes::Keep, &notice);
    if (!saved && !anotherFile && m_document.changedOnDisk() && m_interactive) {
        switch (ChangedFileQuestion::ask(this, documentName())) {
        case ChangedFileQuestion::Choice::Overwrite:
            saved = m_document.save(&error, pipeworks::WorkflowDocument::Changes::Overwrite, &notice);
            break;
        case ChangedFileQuestion::Choice::Reload:
            revert(nullptr);
            [[fallthrough]];
        case ChangedFileQuestion::Choice::Cancel:
            // The user chose not to save: nothing to report.
            error.clear();
            break;
        }
    }
    if (!saved) {
        if (errorMessage)
            *errorMessage = error;
        return false;
    }
    m_history->undoStack()->setClean();
    setWindowModified(false);
    if (anotherFile) {
        updateTitle();
        m_fileMenu->recentMenu()->remember(path);
    }
    if (!notice.isEmpty()) {
        if (m_interactive) {
            // Saved, and the user learns what of the old file could not be kept.
            QMessageBox box(QMessageBox::Information, tr("Pipeworks"), notice, QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
        if (noticeMessage)
            *noticeMessage = notice;
    }
    return true;
}

bool EditorWindow::revert(QString *errorMessage)
{
    return openWorkflow(m_document.path(), errorMessage);
}

bool EditorWindow::runWorkflow(const pipeworks::RunValue &input, pipeworks::RunValue *result, QString *errorMessage)
{
    if (m_runs->isRunning())
        return false;
    m_history->recordPendingEdits();
    pipeworks::WorkflowRunner runner(m_registry);
    const std::unique_ptr<RunSession> session = m_runs->begin({ centralWidget(), m_resultsDock, m_library, menuBar() });
    const QList<pipeworks::PWBundleAction *> running = actions();
    runner.setProgress([&session, &running](int index, qsizetype done, qsizetype total) {
        const QString name = running.at(index)->bundle().infoDictionary().value(QStringLiteral("name")).toString();
        return session->progress(name, done, total);
    });
    *result = runner.runOpenActions(running, input);
    m_runs->end();
    const bool ran = runner.failure() == pipeworks::WorkflowRunner::Failure::None;
    if (ran)
        m_results->showResult(*result);
    else if (runner.failure() == pipeworks::WorkflowRunner::Failure::Stopped)
        m_results->showFault(tr("The run was stopped; it gave no result."));
    else
        m_results->showFault(runner.errorMessage());
    if (!ran && errorMessage)
        *errorMessage = runner.errorMessage();
    return ran;
}

void EditorWindow::markModified()
{
    // The history starts here, and no undo leads back to a saved state: there is none.
    m_history->restart(actions());
    m_history->undoStack()->resetClean();
    setWindowModified(true);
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

QString EditorWindow::documentName() const
{
    return m_document.path().isEmpty() ? tr("Untitled") : QFileInfo(m_document.path()).fileName();
}

void EditorWindow::updateTitle()
{
    setWindowTitle(QStringLiteral("%1[*] \u2014 Pipeworks").arg(documentName()));
}

QMessageBox::StandardButton EditorWindow::ask(const QString &question, const QString &consequence,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // The file name comes from outside: plain text, like every other message of the window.
    QMessageBox box(QMessageBox::Question, tr("Pipeworks"), question, buttons, this);
    box.setTextFormat(Qt::PlainText);
    // The platform's button texts carry no mnemonics: Alt+S saves, Alt+D discards, Alt+C cancels.
    const std::pair<QMessageBox::StandardButton, QString> mnemonics[] = { { QMessageBox::Save, tr("&Save") },
        { QMessageBox::Discard, tr("&Discard") }, { QMessageBox::Cancel, tr("&Cancel") } };
    for (const auto &[button, text] : mnemonics)
        if (QAbstractButton *shown = box.button(button))
            shown->setText(text);
    box.setInformativeText(consequence);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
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

bool EditorWindow::saveFromUser()
{
    if (m_document.path().isEmpty())
        return saveAsFromUser();
    QString error;
    if (save(&error))
        return true;
    // Empty when the user chose not to save the file another program had changed.
    if (!error.isEmpty())
        report(error);
    return false;
}

bool EditorWindow::saveAsFromUser()
{
    m_history->recordPendingEdits();
    const QString start = m_document.path().isEmpty() ? QDir::currentPath() : m_document.path();
    const QString path = WorkflowFileDialog::choose(this, WorkflowFileDialog::Purpose::SaveAs, start, m_interactive);
    if (path.isEmpty())
        return false;
    QString error;
    if (saveAs(path, &error))
        return true;
    report(error);
    return false;
}

bool EditorWindow::settleUnsavedChanges(Leaving leaving)
{
    m_history->recordPendingEdits();
    if (!m_interactive || !isWindowModified())
        return true;
    QString question;
    switch (leaving) {
    case Leaving::Close:
        question = tr("Save the changes to \u201c%1\u201d before closing?");
        break;
    case Leaving::Open:
        question = tr("Save the changes to \u201c%1\u201d before opening another workflow?");
        break;
    case Leaving::New:
        question = tr("Save the changes to \u201c%1\u201d before starting a new workflow?");
        break;
    }
    const auto answer = ask(question.arg(documentName()), tr("If you don't save them, they are lost."),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    return answer == QMessageBox::Discard || saveFromUser();
}

void EditorWindow::newFromMenu()
{
    if (settleUnsavedChanges(Leaving::New))
        startNewWorkflow();
}

void EditorWindow::openFromMenu()
{
    m_history->recordPendingEdits();
    const QString start = m_document.path().isEmpty() ? QDir::currentPath() : m_document.path();
    const QString path = WorkflowFileDialog::choose(this, WorkflowFileDialog::Purpose::Open, start, m_interactive);
    if (!path.isEmpty())
        openChosenFile(path);
}

void EditorWindow::openChosenFile(const QString &path)
{
    // Read and checked whole before the question: a file that cannot be shown is reported at once.
    QString error;
    if (ReadWorkflow probe; !readWorkflow(path, &probe, &error)) {
        report(error);
        return;
    }
    if (settleUnsavedChanges(Leaving::Open))
        openWorkflow(path, nullptr);
}

void EditorWindow::revertFromMenu()
{
    m_history->recordPendingEdits();
    // An untitled workflow has no version on disk to go back to.
    if (m_document.path().isEmpty())
        return;
    if (m_interactive && isWindowModified()
        && ask(tr("Revert \u201c%1\u201d to the version saved on disk?").arg(documentName()),
               tr("The changes made since it was saved are lost."), QMessageBox::Discard | QMessageBox::Cancel,
               QMessageBox::Cancel)
            != QMessageBox::Discard)
        return;
    revert(nullptr);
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
    auto *scroll = qobject_cast<QScrollArea *>(centralWidget());
    if (!scroll || !scroll->widget())
        return;
    const int needed = scroll->widget()->minimumSizeHint().height() + 2 * scroll->frameWidth();
    const int spare = scroll->height() - needed;
    const int results = std::max((height() + 2) / 3, m_resultsDock->height() + spare);
    resizeDocks({ m_resultsDock }, { results }, Qt::Vertical);
}

void EditorWindow::closeEvent(QCloseEvent *event)
{
    if (m_runs->isRunning()) {
        m_runs->stopAndClose();
        event->ignore();
        return;
    }
    if (!settleUnsavedChanges(Leaving::Close)) {
        event->ignore();
        return;
    }
    if (m_interactive) {
        WindowLayoutMemory::save(*this);
        // The actions' places may have changed since a fold was remembered.
        foldsChanged();
    }
    closeAllActions();
    event->accept();
}
