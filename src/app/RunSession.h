#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressBar;
class QWidget;

// One run of the window's workflow while the user watches. Once the run has taken longer than a
// moment, the progress bar shows how many dictionaries the running action has done of its input,
// and the window's events are answered a few times a second so that it redraws and Stop can be
// clicked. Until the run ends the window takes no input but clicks on Stop: the widgets given are
// disabled and the rest is held back. It never owns what it disables or shows; it gives it back as
// it was when it ends.
class RunSession : public QObject {
    Q_OBJECT
public:
    // How long a run goes before it shows its progress, and how often it answers events after that.
    static constexpr int momentMilliseconds = 300;
    static constexpr int updateMilliseconds = 50;

    RunSession(QProgressBar *bar, QWidget *stopButton, const QList<QWidget *> &disabled);
    ~RunSession() override;
    RunSession(const RunSession &) = delete;
    RunSession &operator=(const RunSession &) = delete;

    // From the running action: false once the user has stopped the run.
    bool progress(const QString &actionName, qsizetype done, qsizetype total);
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QProgressBar> m_bar;
    QPointer<QWidget> m_stopButton;
    QList<QPointer<QWidget>> m_disabled;
    QElapsedTimer m_clock;
    qint64 m_lastUpdate = 0;
    bool m_stopped = false;
};
