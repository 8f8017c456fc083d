/*
 * Builds the Run and Stop actions, their toolbar and the progress bar, and switches them as a run
 * starts and ends. begin keeps a pointer to the session it hands out, through which Stop and
 * stopAndClose reach the run, and end clears it. Each begin therefore needs its end, also after a
 * failed run, or Run stays off.
 */
#include "app/RunControls.h"

#include "app/RunSession.h"

#include <QAction>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

RunControls::RunControls(QMainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    m_runAction = new QAction(QIcon::fromTheme(QStringLiteral("media-playback-start")), tr("&Run"), this);
    m_runAction->setObjectName(QStringLiteral("runAction"));
    m_runAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_stopAction = new QAction(QIcon::fromTheme(QStringLiteral("media-playback-stop")), tr("S&top"), this);
    m_stopAction->setObjectName(QStringLiteral("stopAction"));
    m_stopAction->setEnabled(false);
    connect(m_stopAction, &QAction::triggered, this, [this] {
        if (m_run)
            m_run->stop();
    });

    QToolBar *toolBar = window.addToolBar(tr("Run"));
    toolBar->setObjectName(QStringLiteral("runToolBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addAction(m_runAction);
    toolBar->addAction(m_stopAction);
    m_progress = new QProgressBar(&window);
    m_progress->setObjectName(QStringLiteral("runProgress"));
    m_progress->setTextVisible(true);
    m_progress->setMinimumWidth(320);
    m_progress->hide();
    window.statusBar()->addPermanentWidget(m_progress);
}

RunControls::~RunControls() = default;

std::unique_ptr<RunSession> RunControls::begin(const QList<QWidget *> &disabled)
{
    auto *toolBar = m_window.findChild<QToolBar *>(QStringLiteral("runToolBar"));
    // The session lets mouse and key events through to this one widget, so it gets Stop's tool
    // button, not the action.
    auto session = std::make_unique<RunSession>(m_progress, toolBar->widgetForAction(m_stopAction), disabled);
    // Only borrowed: the caller owns the session, and this pointer must not be used once that is
    // gone.
    m_run = session.get();
    m_runAction->setEnabled(false);
    m_stopAction->setEnabled(true);
    return session;
}

void RunControls::end()
{
    m_run = nullptr;
    m_runAction->setEnabled(true);
    m_stopAction->setEnabled(false);
    // Closing was asked for while the run went on: it ended the run, and now the window closes.
    if (m_closeWhenRunEnds) {
        m_closeWhenRunEnds = false;
        // Queued, so that the window closes from the event loop after end has returned, not in the
        // middle of the caller's work.
        QMetaObject::invokeMethod(&m_window, &QWidget::close, Qt::QueuedConnection);
    }
}

// Call it only while isRunning() is true.
void RunControls::stopAndClose()
{
    m_run->stop();
    m_closeWhenRunEnds = true;
}
