/*
 * Builds the on-screen fixtures that benchmarks measure against: a window holding the action's
 * view, or a bare window for a reference. Construction runs from the bundle through parameters,
 * action and view to an exposed window, and stops at the first step that fails. Both kinds of
 * window are flushed once after exposure, so the paints of showing them stay out of later counts
 * and timings.
 */
#include "ActionWindow.h"

#include "platform/deskbase/Bundle.h"
#include "platform/pipeworksview/ViewLoader.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

namespace {

// Opened once: every window of a run shares the bundle, as the host's windows do.
std::shared_ptr<const deskbase::Bundle> diskLayoutBundle(QString *errorMessage)
{
    static const std::shared_ptr<const deskbase::Bundle> bundle = deskbase::Bundle::open(
        QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/DiskLayout.action"), QStringLiteral("en"), errorMessage);
    return bundle;
}

QVariantMap parametersWithEqualPlan(const deskbase::Bundle &bundle, int partitionCount)
{
    QVariantMap parameters = bundle.infoDictionary().value(QStringLiteral("defaultParameters")).toMap();
    QVariantList entries;
    // Sixteen partitions get 100 / 16 = 6.25 percent each, named Volume 1 to Volume 16; a count of
    // zero skips the loop, and with it the division, and leaves an empty plan.
    for (int k = 0; k < partitionCount; ++k)
        entries.append(QVariantMap{ { QStringLiteral("fileSystem"), 2 },
            { QStringLiteral("volumeName"), QStringLiteral("Volume %1").arg(k + 1) },
            { QStringLiteral("percentSize"), QVariant::fromValue<float>(100.0f / static_cast<float>(partitionCount)) },
            { QStringLiteral("absoluteSize"), 0.0 }, { QStringLiteral("minimumSize"), 0.0 },
            { QStringLiteral("locked"), false } });
    // Replaces any plan among the defaults; the other default parameters stay.
    parameters.insert(QStringLiteral("partitions"), entries);
    return parameters;
}

} // namespace

ActionWindow::ActionWindow(int partitionCount, const QSize &size)
{
    const auto bundle = diskLayoutBundle(&m_errorMessage);
    if (!bundle)
        return;
    m_action = std::make_unique<DiskLayoutAction>(bundle, parametersWithEqualPlan(*bundle, partitionCount));
    m_window = std::make_unique<QWidget>();
    QWidget *view = pipeworks::loadActionView(*m_action, m_window.get(), &m_errorMessage);
    if (!view)
        return;
    const QSize shownSize = size.isValid() ? size : view->size();
    view->resize(shownSize);
    m_window->resize(shownSize);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get())) {
        m_errorMessage = QStringLiteral("the window was never exposed");
        return;
    }
    paintPending();
    // Set last, because isValid() tests this pointer: a failure at any earlier step leaves it
    // null.
    m_view = view;
}

ActionWindow::~ActionWindow()
{
    // The host closes a workflow window before it lets its actions go.
    m_window.reset();
    m_action.reset();
}

std::unique_ptr<QWidget> shownWindow(const QSize &size)
{
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    paintPending();
    return window;
}

void paintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

PaintCounter::PaintCounter()
{
    qApp->installEventFilter(this);
}

PaintCounter::~PaintCounter()
{
    qApp->removeEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    // An application-wide filter also sees paint events sent to objects that are not widgets, such
    // as a QWindow, which would inflate the count.
    if (event->type() == QEvent::Paint && watched->isWidgetType())
        ++m_count;
    // Returning true would swallow the event and stop the very painting being counted.
    return false;
}
