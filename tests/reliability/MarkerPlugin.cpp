// An action plug-in that leaves a file behind as soon as its library is loaded, so that a test can
// tell whether the host ever loaded it.
#include "platform/pipeworks/ActionPlugin.h"

#include <QFile>
#include <QObject>

namespace {

const bool kMarked = [] {
    QFile marker(qEnvironmentVariable("RELIABILITY_MARKER_FILE"));
    return !marker.fileName().isEmpty() && marker.open(QIODevice::WriteOnly);
}();

} // namespace

class MarkerPlugin : public QObject, public pipeworks::ActionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PipeworksActionPlugin_iid)
    Q_INTERFACES(pipeworks::ActionPlugin)
public:
    std::unique_ptr<pipeworks::PWBundleAction> createAction(
        std::shared_ptr<const deskbase::Bundle> bundle, const QVariantMap &parameters) override
    {
        return std::make_unique<pipeworks::PWBundleAction>(std::move(bundle), parameters);
    }
};

#include "MarkerPlugin.moc"
