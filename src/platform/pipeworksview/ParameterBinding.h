#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace deskframe {
class TextField;
}

namespace pipeworks {

class PWBundleAction;

// Keeps the view's controls that carry a "parameterKey" property in step with the action's
// parameters: a check box shows the key's value as a bool, a text field as text, and a user's change
// of either is written back at once. A text field whose "parameterType" property is "number" shows
// and reads numbers in the user's locale and stores only a complete number (the number it showed, typed
// again, as it was stored); text that is none leaves the value from before the edit, shown again when
// the edit is confirmed. It lives as a child of the view;
// it never owns the controls.
class ParameterBinding : public QObject {
    Q_OBJECT
public:
    ParameterBinding(PWBundleAction &action, QWidget *view);

    // Ties every control below the view that names a parameter key.
    void bindControls();
    // Pushes the parameters into the tied controls (without sending their signals).
    void showParameters();
    // Pushes one parameter into the controls tied to its key.
    void showParameter(const QString &key);

    static QString parameterKeyOf(const QWidget *control);

private:
    struct Tie {
        QString key;
        QPointer<QWidget> control;
        bool number = false;
        // The value last shown: what a number field keeps when an edit ends in no number.
        QVariant shownValue;
    };

    void bind(QWidget *control, const QString &key);
    void bindNumberField(deskframe::TextField *field, const QString &key);
    void store(const QString &key, const QVariant &value);
    void show(Tie &tie);

    QPointer<PWBundleAction> m_action;
    QList<Tie> m_ties;
};

} // namespace pipeworks
