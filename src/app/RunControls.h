#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QAction;
class QMainWindow;
class QProgressBar;
class QWidget;
class RunSession;

// Run and Stop (on the window's Run toolbar; the menus add them too) and the progress bar in its
// status bar. While a run goes on, Run is off and Stop on, and a RunSession holds the window's input
// back. It runs nothing itself: the caller runs between begin and end and shows what came of it.
class RunControls : public QObject {
    Q_OBJECT
public:
    explicit RunControls(QMainWindow &window);
    ~RunControls() override;

    QAction *runAction() const { return m_runAction; }
    QAction *stopAction() const { return m_stopAction; }
    bool isRunning() const { return m_run != nullptr; }

    // A run starts: the widgets given take no input until the returned session ends, and the caller
    // reports the run's progress to it.
    std::unique_ptr<RunSession> begin(const QList<QWidget *> &disabled);
    // The run has ended; when closing was asked for meanwhile, the window closes now.
    void end();
    // Closing the window while a run goes on: the run stops, and the window closes once it has ended.
    void stopAndClose();

private:
    QMainWindow &m_window;
    QAction *m_runAction = nullptr;
    QAction *m_stopAction = nullptr;
    QProgressBar *m_progress = nullptr;
    RunSession *m_run = nullptr;
    bool m_closeWhenRunEnds = false;
};
