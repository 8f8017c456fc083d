#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace pipeworks {

class PWBundleAction;

// Keeps the view's controls that carry a "parameterKey" property in step with the action's
// parameters: a check box shows the key's value as a bool, a text field as text, and a user's change
// of either is written back at once. It lives as a child of the view; it never owns the controls.
class ParameterBinding : public QObject {
    Q_OBJECT
public:
    ParameterBinding(PWBundleAction &action, QWidget *view);

    // Ties every control below the view that names a parameter key.
    void bindControls();
    // Pushes the parameters into the tied controls (without sending their signals).
    void showParameters();

    static QString parameterKeyOf(const QWidget *control);

private:
    struct Tie {
        QString key;
        QPointer<QWidget> control;
    };

    void bind(QWidget *control, const QString &key);
    void store(const QString &key, const QVariant &value);

    QPointer<PWBundleAction> m_action;
    QList<Tie> m_ties;
};

} // namespace pipeworks
