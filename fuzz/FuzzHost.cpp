#include "FuzzHost.h"

#include "platform/pipeworks/ViewLoader.h"

#include <QApplication>

#include <cstdlib>

namespace fuzzhost {

void startApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's messages about odd values would drown libFuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static QApplication application(*argc, *argv);
}

const pipeworks::ActionRegistry &registry()
{
    static const pipeworks::ActionRegistry instance({ QStringLiteral(DISKLAYOUT_ACTIONS_DIR) });
    return instance;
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
