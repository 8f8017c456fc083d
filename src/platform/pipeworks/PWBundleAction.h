#pragma once

#include "platform/deskbase/Bundle.h"
#include "platform/pipeworks/RunValue.h"

#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

// Only named here: the host core runs actions without loading any widget library.
class QWidget;

namespace pipeworks {

class ParameterBinding;

// The base class of every action the host runs. It holds the action's bundle, its parameters (kept
// with the workflow) and its view once the host has loaded it. The host connects the view's controls
// to the action through setOutlet and handlerForControl, then drives the action through the four host
// calls. Overrides of the host calls do their own work and call the base implementation last.
class PWBundleAction : public QObject {
    Q_OBJECT
public:
    PWBundleAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters);
    ~PWBundleAction() override;

    const QVariantMap &parameters() const { return m_parameters; }
    // Replaces the parameters; controls tied to parameter keys are brought in step with them.
    void setParameters(const QVariantMap &parameters);

    const deskbase::Bundle &bundle() const { return *m_bundle; }
    std::shared_ptr<const deskbase::Bundle> bundlePointer() const { return m_bundle; }
    // The text of a key in the bundle's default string table, the empty text as the default value.
    QString localizedString(const QString &key) const;

    // Templates so that only code that has widgets at hand converts between the view and QObject.
    template <typename Widget = QWidget> Widget *view() const { return static_cast<Widget *>(m_view.data()); }
    template <typename Widget> void setView(Widget *view) { m_view = view; }

    virtual void opened();
    virtual void closed();
    virtual void updateParameters();
    // Returns what the host passes on to the next action. `fromAction` is the preceding action (or
    // none); `error` may be set to say why the run failed, in which case the workflow stops. The
    // input is handed over: an action that changes its dictionaries in place returns it.
    virtual RunValue runWithInputFromActionError(RunValue input, PWBundleAction *fromAction, QString *error);

    // For a run over many elements: the action says how many of `total` it has done. Returns false
    // when the user stopped the run; the action then returns at once (what it returns is dropped).
    // The host may let the window answer its events here, so an action calls it between elements,
    // never while it holds a reference into its input.
    bool reportRunProgress(qsizetype done, qsizetype total);
    // The host's listener for reportRunProgress during a run (none: every report goes on).
    using RunProgress = std::function<bool(qsizetype done, qsizetype total)>;
    void setRunProgress(RunProgress progress) { m_runProgress = std::move(progress); }

    // Called by the host for every named control of the view, before opened. Returns whether the
    // action keeps the control as one of its fields.
    virtual bool setOutlet(const QString &name, QWidget *control);
    // The handler for the control of that name, or an empty function when the action has none.
    virtual std::function<void(QWidget *sender)> handlerForControl(const QString &name);

protected:
    // Stores one parameter; a control tied to its key shows the new value. Returns whether the value
    // changed (compared as stored, see sameStoredValue): a value as it was sends no signal.
    bool setParameter(const QString &key, const QVariant &value);

signals:
    // A control tied to a parameter key changed that parameter (the user edited it).
    void parameterEdited(const QString &key);
    // setParameters replaced the parameters: the view's controls tied to them show them again.
    void parametersReplaced();
    // setParameter changed one parameter's value: the controls tied to its key show it again.
    void parameterSet(const QString &key);
    // The user completed an edit of the view, named for the undo history (untranslated; empty for the
    // history's own name). The host sends it after a control's handler ran, with the name the interface
    // file gives the control; the action sends it for the edits of its own widgets. Edits in a row with
    // the same non-empty `run` are one undo step, as the key presses that move one divider are.
    void userEditedAs(const QString &editName, const QString &run);

private:
    friend class ParameterBinding;
    // Stores one parameter without a signal; returns whether its value changed.
    bool store(const QString &key, const QVariant &value);

    std::shared_ptr<const deskbase::Bundle> m_bundle;
    QVariantMap m_parameters;
    QPointer<QObject> m_view;
    RunProgress m_runProgress;
};

} // namespace pipeworks
