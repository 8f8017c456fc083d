#include "FuzzHost.h"

#include "platform/pipeworksview/ViewLoader.h"

#include <QApplication>

#include <cstdlib>

// The widget layers keep allocations for the life of the process, and the application is never
// destroyed: no leak report for these targets (the sanitizer run of the test suite checks leaks).
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

namespace fuzzhost {

void startApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's messages about odd values would drown libFuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    // Never destroyed: at exit Qt's own globals may already be gone when a static application would go.
    static QApplication *application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
}

const pipeworks::ActionRegistry &registry()
{
    static const pipeworks::ActionRegistry instance({ QStringLiteral(DISKLAYOUT_ACTIONS_DIR) });
    return instance;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

LoadedAction loadAction(const QString &identifier, const QVariantMap &parameters)
{
    LoadedAction loaded;
    QString error;
    loaded.action = registry().createAction(identifier, parameters, &error);
    if (!loaded.action)
        return loaded;
    loaded.host = std::make_unique<QWidget>();
    // The installed bundle's view always loads; failing here is a broken build, not a finding.
    if (!pipeworks::loadActionView(*loaded.action, loaded.host.get(), &error))
        std::abort();
    return loaded;
}

} // namespace fuzzhost
