#include "app/WorkflowSession.h"

#include "app/AppliedStep.h"
#include "app/ProgramSettings.h"
#include "app/WorkflowViews.h"
#include "platform/pipeworks/ActionRegistry.h"
#include "platform/pipeworks/PWBundleAction.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

// Adding or removing an action, as one step of the undo history. While the action is out of the
// workflow the step holds it, and deletes it when the history lets the step go.
class ActionListStep : public AppliedStep {
public:
    ActionListStep(WorkflowSession &session, int index, const QString &name,
        std::optional<WorkflowSession::DetachedAction> detached)
        : AppliedStep(name)
        , m_session(session)
        , m_index(index)
        , m_detached(std::move(detached))
    {
    }
    ~ActionListStep() override
    {
        if (m_detached)
            m_session.discard(std::move(m_detached->action));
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
            WorkflowSession::DetachedAction detached = std::move(*m_detached);
            m_detached.reset();
            m_session.attach(m_index, std::move(detached));
        } else {
            m_detached = m_session.detach(m_index);
        }
    }

    WorkflowSession &m_session;
    const int m_index;
    std::optional<WorkflowSession::DetachedAction> m_detached;
};

WorkflowSession::WorkflowSession(const pipeworks::ActionRegistry &registry, WorkflowViews &views, QObject *parent)
    : QObject(parent)
    , m_registry(registry)
    , m_views(views)
    , m_history(
          [this](pipeworks::PWBundleAction *action, const QVariantMap &parameters) { reopen(action, parameters); })
{
    // The document is unsaved exactly while the history is away from the state last saved.
    connect(m_history.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setModified(!clean); });
}

WorkflowSession::~WorkflowSession()
{
    // Nothing of it is left to tell.
    disconnect(m_history.undoStack(), nullptr, this, nullptr);
    while (!m_actions.empty()) {
        std::unique_ptr<pipeworks::PWBundleAction> last = std::move(m_actions.back());
        m_actions.pop_back();
        discard(std::move(last));
    }
    // The steps that hold removed actions go while the views are there.
    m_history.restart({});
}

QString WorkflowSession::documentName() const
{
    return m_document.path().isEmpty() ? tr("Untitled") : QFileInfo(m_document.path()).fileName();
}

pipeworks::PWBundleAction *WorkflowSession::action(int index) const
{
    return index >= 0 && index < actionCount() ? m_actions[static_cast<size_t>(index)].get() : nullptr;
}

QList<pipeworks::PWBundleAction *> WorkflowSession::actions() const
{
    QList<pipeworks::PWBundleAction *> list;
    for (const auto &action : m_actions)
        list << action.get();
    return list;
}

bool WorkflowSession::open(const QString &path, QString *errorMessage)
{
    // A link that leads nowhere or in a loop is no new workflow: reading it says what is wrong.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        pipeworks::WorkflowDocument document;
        document.setPath(path);
        // No undo leads back to a saved state: there is none.
        startWith(std::move(document), true);
        return true;
    }
    // Read whole before anything is given up: a file that cannot be shown leaves the session as it was.
    ReadWorkflow workflow(m_views);
    QString error;
    if (!read(path, &workflow, &error)) {
        emit reported(error);
        if (errorMessage)
            *errorMessage = error;
        return false;
    }
    close();
    emit replaced();
    m_document = std::move(workflow.document);
    for (size_t i = 0; i < workflow.actions.size(); ++i)
        place(static_cast<int>(i), std::move(workflow.actions[i]));
    workflow.actions.clear();
    emit fileRead(path);
    setModified(false);
    emit pathChanged();
    return true;
}

bool WorkflowSession::canOpen(const QString &path, QString *errorMessage)
{
    ReadWorkflow probe(m_views);
    return read(path, &probe, errorMessage);
}

bool WorkflowSession::read(const QString &path, ReadWorkflow *workflow, QString *errorMessage)
{
    if (!workflow->document.load(path, errorMessage))
        return false;
    QString error;
    for (int i = 0; i < workflow->document.actionCount(); ++i) {
        std::unique_ptr<pipeworks::PWBundleAction> action
            = create(i, workflow->document.actionIdentifier(i), workflow->document.actionParameters(i), &error);
        if (!action) {
            if (errorMessage)
                *errorMessage = QStringLiteral("%1: %2").arg(path, error);
            return false;
        }
        workflow->actions.push_back(std::move(action));
    }
    return true;
}

WorkflowSession::ReadWorkflow::~ReadWorkflow()
{
    // Never shown nor opened.
    for (auto &action : actions) {
        if (action)
            views.discard(std::move(action));
    }
}

void WorkflowSession::startNew()
{
    // Nothing has been done to it yet: closing it asks nothing.
    startWith(pipeworks::WorkflowDocument(), false);
}

void WorkflowSession::startWith(pipeworks::WorkflowDocument document, bool modified)
{
    close();
    emit replaced();
    m_document = std::move(document);
    const QString identifier = ProgramSettings().newWorkflowAction();
    if (m_registry.bundleForIdentifier(identifier))
        addAction(identifier);
    // The history starts here: the first action is no step.
    m_history.restart(actions());
    if (modified)
        m_history.undoStack()->resetClean();
    else
        m_history.undoStack()->setClean();
    setModified(modified);
    emit pathChanged();
}

bool WorkflowSession::revert(QString *errorMessage)
{
    return open(m_document.path(), errorMessage);
}

bool WorkflowSession::saveAs(const QString &path, QString *errorMessage, QString *noticeMessage)
{
    m_history.recordPendingEdits();
    for (int i = 0; i < actionCount(); ++i) {
        m_actions[static_cast<size_t>(i)]->updateParameters();
        m_document.setActionParameters(i, m_actions[static_cast<size_t>(i)]->parameters());
    }
    const bool anotherFile = path != m_document.path();
    const bool written = anotherFile
        ? m_document.saveAs(path, errorMessage, noticeMessage)
        : m_document.save(errorMessage, pipeworks::WorkflowDocument::Changes::Keep, noticeMessage);
    if (written)
        saved(anotherFile);
    return written;
}

bool WorkflowSession::overwrite(QString *errorMessage, QString *noticeMessage)
{
    const bool written = m_document.save(errorMessage, pipeworks::WorkflowDocument::Changes::Overwrite, noticeMessage);
    if (written)
        saved(false);
    return written;
}

void WorkflowSession::saved(bool anotherFile)
{
    m_history.undoStack()->setClean();
    setModified(false);
    if (anotherFile)
        emit pathChanged();
}

void WorkflowSession::setModified(bool modified)
{
    m_modified = modified;
    emit modifiedChanged(modified);
}

std::unique_ptr<pipeworks::PWBundleAction> WorkflowSession::create(
    int index, const QString &identifier, const QVariantMap &parameters, QString *errorMessage)
{
    QString error;
    std::unique_ptr<pipeworks::PWBundleAction> action = m_registry.createAction(identifier, parameters, &error);
    if (!action) {
        if (errorMessage)
            *errorMessage = QStringLiteral("action %1: %2").arg(index).arg(error);
        return nullptr;
    }
    const QString name = action->bundle().infoDictionary().value(QStringLiteral("name")).toString();
    if (!m_views.load(*action, name.isEmpty() ? identifier : name, &error)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("action %1 (%2): %3").arg(index).arg(identifier, error);
        return nullptr;
    }
    return action;
}

void WorkflowSession::place(int index, std::unique_ptr<pipeworks::PWBundleAction> action)
{
    pipeworks::PWBundleAction *raw = action.get();
    m_actions.insert(m_actions.begin() + index, std::move(action));
    m_views.place(index, *raw);
    // Opened before it is shown, as in a window not yet on screen: its first layout then refreshes
    // the view as it does at start (the FAT warnings among it).
    raw->opened();
    m_views.show(*raw);
    m_history.track(raw);
    m_views.actionsChanged();
}

void WorkflowSession::addAction(const QString &identifier)
{
    const int index = actionCount();
    QString error;
    std::unique_ptr<pipeworks::PWBundleAction> action = create(index, identifier, {}, &error);
    if (!action) {
        emit reported(error);
        return;
    }
    place(index, std::move(action));
    // The document learns of it now, so that Save has an entry to write the parameters into.
    m_document.insertAction(index, identifier, m_actions.back()->parameters());
    m_history.undoStack()->push(new ActionListStep(*this, index, tr("Add Action"), std::nullopt));
    emit actionAdded(index);
}

void WorkflowSession::removeAction(int index)
{
    if (index < 0 || index >= actionCount())
        return;
    // Text typed into the action's fields becomes a step of its own first, undone after the removal.
    m_history.recordPendingEdits();
    m_history.undoStack()->push(new ActionListStep(*this, index, tr("Remove Action"), detach(index)));
}

WorkflowSession::DetachedAction WorkflowSession::detach(int index)
{
    const auto at = m_actions.begin() + index;
    ActionState state = ActionState::of(**at);
    DetachedAction detached{ std::move(*at), m_document.actionEntry(index), std::move(state) };
    m_actions.erase(at);
    m_document.removeAction(index);
    m_views.withdraw(*detached.action);
    m_views.actionsChanged();
    return detached;
}

void WorkflowSession::attach(int index, DetachedAction detached)
{
    pipeworks::PWBundleAction *action = detached.action.get();
    m_document.insertActionEntry(index, detached.entry);
    m_views.place(index, *action);
    m_actions.insert(m_actions.begin() + index, std::move(detached.action));
    m_views.show(*action);
    // Its view was left open while it was out; it is opened afresh with what it showed, as an undo does.
    m_history.restore(action, detached.state);
    m_views.actionsChanged();
}

void WorkflowSession::discard(std::unique_ptr<pipeworks::PWBundleAction> action)
{
    action->closed();
    m_views.discard(std::move(action));
}

void WorkflowSession::close()
{
    while (!m_actions.empty()) {
        std::unique_ptr<pipeworks::PWBundleAction> last = std::move(m_actions.back());
        m_actions.pop_back();
        discard(std::move(last));
    }
    m_history.restart({});
    m_views.actionsChanged();
}

void WorkflowSession::reopen(pipeworks::PWBundleAction *action, const QVariantMap &parameters)
{
    if (std::none_of(m_actions.begin(), m_actions.end(), [action](const auto &a) { return a.get() == action; }))
        return;
    action->closed();
    action->setParameters(parameters);
    QString error;
    if (!m_views.reload(*action, &error)) {
        // The bundle's interface file went away since: the old view shows the parameters instead.
        emit reported(error);
        action->opened();
        return;
    }
    action->opened();
    // The panes get their places now, so that the selection can be clicked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

WorkflowSession::Run WorkflowSession::run(
    const pipeworks::RunValue &input, pipeworks::RunValue *result, const Progress &progress)
{
    pipeworks::WorkflowRunner runner(m_registry);
    const QList<pipeworks::PWBundleAction *> running = actions();
    runner.setProgress([&progress, &running](int index, qsizetype done, qsizetype total) {
        const QString name = running.at(index)->bundle().infoDictionary().value(QStringLiteral("name")).toString();
        return progress(name, done, total);
    });
    *result = runner.runOpenActions(running, input);
    return { runner.failure(), runner.errorMessage() };
}
