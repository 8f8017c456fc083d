#pragma once

#include <QFrame>
#include <QKeySequence>
#include <QString>

class QToolButton;
class QVBoxLayout;

// An action's place in the editor window: a title bar (a disclosure button with the action's name,
// which folds the view away to the title bar and back, and Remove) over the action's view. The view
// is the frame's child; the frame never opens or closes it.
class ActionFrame : public QFrame {
    Q_OBJECT
public:
    // Folds or unfolds the frame that holds the keyboard focus.
    static inline const QKeySequence foldKey{ Qt::CTRL | Qt::Key_Period };

    explicit ActionFrame(const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QWidget *view() const { return m_view; }
    // Puts the view under the title bar, in the place of the one there (which is the caller's).
    void setView(QWidget *view);

    bool isFolded() const { return m_folded; }
    // Hides or shows the view; the keyboard inside a view folded away goes to the disclosure button.
    void setFolded(bool folded);
    QToolButton *foldButton() const { return m_fold; }

signals:
    // By the user, through the disclosure button.
    void foldToggled(bool folded);
    void removeClicked();

private:
    void showFoldState();

    const QString m_title;
    QVBoxLayout *m_layout = nullptr;
    QToolButton *m_fold = nullptr;
    QWidget *m_view = nullptr;
    bool m_folded = false;
};
