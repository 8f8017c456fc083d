#pragma once

#include "app/ActionState.h"
#include "app/EditHistory.h"
#include "platform/pipeworks/RunValue.h"
#include "platform/pipeworks/WorkflowDocument.h"
#include "platform/pipeworks/WorkflowRunner.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

class WorkflowViews;

namespace pipeworks {
class ActionRegistry;
class PWBundleAction;
} // namespace pipeworks

// One workflow being edited, without its widgets: the document, its actions (made from the registry,
// in the document's order), their undo history, and open, save, revert and run. Whatever shows the
// actions is its WorkflowViews; the session asks nothing of the user and shows nothing: faults go out
// through `reported`, the changed-on-disk check is left to the caller to answer (changedOnDisk, then
// overwrite or revert). It owns the actions and the document.
class WorkflowSession : public QObject {
    Q_OBJECT
public:
    WorkflowSession(const pipeworks::ActionRegistry &registry, WorkflowViews &views, QObject *parent = nullptr);
    ~WorkflowSession() override;
    WorkflowSession(const WorkflowSession &) = delete;
    WorkflowSession &operator=(const WorkflowSession &) = delete;

    // The file edited (empty for an untitled workflow) and its name as titles and questions show it.
    QString path() const { return m_document.path(); }
    QString documentName() const;
    // Whether the workflow differs from the file it was read from or saved to.
    bool isModified() const { return m_modified; }

    int actionCount() const { return static_cast<int>(m_actions.size()); }
    pipeworks::PWBundleAction *action(int index) const;
    QList<pipeworks::PWBundleAction *> actions() const;
    EditHistory &history() { return m_history; }

    // Opens the workflow; a file that does not exist starts a new, modified workflow with the action
    // the program's settings give a new workflow (when installed). False, with `errorMessage` set
    // (and reported), when it cannot be read or an action of it cannot be shown: then the session
    // keeps what it had.
    bool open(const QString &path, QString *errorMessage);
    // Whether the file can be opened, with each of its actions made and its view loaded; the session
    // is not touched either way.
    bool canOpen(const QString &path, QString *errorMessage);
    // An untitled workflow with the action the settings give a new one, unmodified.
    void startNew();
    bool revert(QString *errorMessage);
    // Brings the parameters up to date from every view and writes the workflow to `path`, the file it
    // has or another, which it then edits. Fails when another program changed its own file meanwhile
    // (changedOnDisk() then tells); on failure the session goes on editing the file it had.
    bool saveAs(const QString &path, QString *errorMessage, QString *noticeMessage);
    bool changedOnDisk() const { return m_document.changedOnDisk(); }
    // Writes the parameters the failed save took over the file another program changed.
    bool overwrite(QString *errorMessage, QString *noticeMessage);

    // Each one step of the undo history: an undone removal puts the action back as it was.
    void addAction(const QString &identifier);
    void removeAction(int index);
    // Closes every action, as the workflow leaves the window for good; the history starts again.
    void close();

    // Runs the open actions as `pipeworks run` does; `progress` hears of each element the running
    // action has done and stops the run by answering false.
    using Progress = std::function<bool(const QString &actionName, qsizetype done, qsizetype total)>;
    struct Run {
        pipeworks::WorkflowRunner::Failure failure = pipeworks::WorkflowRunner::Failure::None;
        QString errorMessage;
    };
    Run run(const pipeworks::RunValue &input, pipeworks::RunValue *result, const Progress &progress);

signals:
    // A fault: a file that cannot be read or written, an action that cannot be made or shown.
    void reported(const QString &message);
    void modifiedChanged(bool modified);
    // Another file, or another document, is edited now.
    void pathChanged();
    // A new document takes the old one's place (it is still empty).
    void replaced();
    // A file was read, its actions shown.
    void fileRead(const QString &path);
    // An action was added by the user (not by opening or undoing).
    void actionAdded(int index);

private:
    friend class ActionListStep;

    // An action taken out of the workflow and the document, kept whole (its view withdrawn, its
    // document entry with unknown keys, what its view showed) until an undo puts it back or the
    // history drops it.
    struct DetachedAction {
        std::unique_ptr<pipeworks::PWBundleAction> action;
        QVariantMap entry;
        ActionState state;
    };
    // A workflow read from its file with each action made and its view loaded, not yet shown.
    struct ReadWorkflow {
        explicit ReadWorkflow(WorkflowViews &shownBy)
            : views(shownBy)
        {
        }
        ~ReadWorkflow();
        ReadWorkflow(const ReadWorkflow &) = delete;
        ReadWorkflow &operator=(const ReadWorkflow &) = delete;
        WorkflowViews &views;
        pipeworks::WorkflowDocument document;
        std::vector<std::unique_ptr<pipeworks::PWBundleAction>> actions;
    };

    bool read(const QString &path, ReadWorkflow *read, QString *errorMessage);
    // A workflow not read from a file, with the action the settings give a new one (when installed;
    // none when no installed action has that identifier).
    void startWith(pipeworks::WorkflowDocument document, bool modified);
    // The action with its view loaded, not yet shown; none when it cannot be made.
    std::unique_ptr<pipeworks::PWBundleAction> create(
        int index, const QString &identifier, const QVariantMap &parameters, QString *errorMessage);
    // Puts the action into the workflow at `index` and opens its view.
    void place(int index, std::unique_ptr<pipeworks::PWBundleAction> action);
    DetachedAction detach(int index);
    void attach(int index, DetachedAction detached);
    // Closes and deletes an action that leaves the workflow for good.
    void discard(std::unique_ptr<pipeworks::PWBundleAction> action);
    // Gives the action these parameters by reopening its view.
    void reopen(pipeworks::PWBundleAction *action, const QVariantMap &parameters);
    // The document was saved: the history is clean; `anotherFile`: it is now the file edited.
    void saved(bool anotherFile);
    void setModified(bool modified);

    const pipeworks::ActionRegistry &m_registry;
    WorkflowViews &m_views;
    pipeworks::WorkflowDocument m_document;
    std::vector<std::unique_ptr<pipeworks::PWBundleAction>> m_actions;
    EditHistory m_history;
    bool m_modified = false;
};
