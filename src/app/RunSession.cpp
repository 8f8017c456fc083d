#include "app/RunSession.h"

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <QWidget>

RunSession::RunSession(QProgressBar *bar, QWidget *stopButton, const QList<QWidget *> &disabled)
    : m_bar(bar)
    , m_stopButton(stopButton)
{
    for (QWidget *widget : disabled) {
        if (widget->isEnabled()) {
            widget->setEnabled(false);
            m_disabled << widget;
        }
    }
    qApp->installEventFilter(this);
    m_clock.start();
}

RunSession::~RunSession()
{
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget> &widget : m_disabled) {
        if (widget)
            widget->setEnabled(true);
    }
    if (m_bar)
        m_bar->hide();
}

bool RunSession::progress(const QString &actionName, qsizetype done, qsizetype total)
{
    const qint64 now = m_clock.elapsed();
    if (now < momentMilliseconds || now - m_lastUpdate < updateMilliseconds)
        return !m_stopped;
    m_lastUpdate = now;
    if (m_bar) {
        // QProgressBar counts in int; a larger input is shown in proportion.
        const int scale = total > 1000000 ? int(total / 1000000) + 1 : 1;
        m_bar->setRange(0, int(total / scale));
        m_bar->setValue(int(done / scale));
        m_bar->setFormat(tr("%1: %2 of %3 dictionaries").arg(actionName).arg(done).arg(total));
        m_bar->show();
    }
    QCoreApplication::processEvents();
    return !m_stopped;
}

bool RunSession::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        // No menu command while the run goes on (Stop has no shortcut).
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        // Only Stop is within reach while the run goes on. Events reach the window before its
        // widgets, so they are held back at the widgets.
        return watched->isWidgetType() && !(m_stopButton && watched == m_stopButton);
    default:
        return false;
    }
}
