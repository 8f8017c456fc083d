#include "platform/pipeworksview/ViewLoader.h"

#include "platform/deskbase/RegularFile.h"
#include "platform/deskbase/Value.h"
#include "platform/deskframe/ControlAccessibility.h"
#include "platform/deskframe/Controls.h"
#include "platform/deskframe/ScrollView.h"
#include "platform/deskframe/SplitView.h"
#include "platform/pipeworksview/EditName.h"
#include "platform/pipeworksview/ParameterBinding.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QUiLoader>

#include <functional>

namespace pipeworks {

namespace {

// Makes the Deskframe classes where the interface file names the standard widget classes.
class DeskframeUiLoader : public QUiLoader {
public:
    explicit DeskframeUiLoader(QObject *parent = nullptr)
        : QUiLoader(parent)
    {
    }

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        const std::function<QWidget *(QWidget *)> make = factoryFor(className);
        if (!make)
            return QUiLoader::createWidget(className, parent, name);
        QWidget *widget = make(parent);
        widget->setObjectName(name);
        return widget;
    }

private:
    static std::function<QWidget *(QWidget *)> factoryFor(const QString &className)
    {
        if (className == QLatin1String("QComboBox"))
            return [](QWidget *parent) { return new deskframe::PopUpButton(parent); };
        if (className == QLatin1String("QLineEdit"))
            return [](QWidget *parent) { return new deskframe::TextField(parent); };
        if (className == QLatin1String("QLabel"))
            return [](QWidget *parent) { return new deskframe::Label(parent); };
        if (className == QLatin1String("QCheckBox"))
            return [](QWidget *parent) { return new deskframe::CheckBox(parent); };
        if (className == QLatin1String("QPushButton"))
            return [](QWidget *parent) { return new deskframe::PushButton(parent); };
        if (className == QLatin1String("QScrollArea"))
            return [](QWidget *parent) { return new deskframe::ScrollView(parent); };
        if (className == QLatin1String("SplitView"))
            return [](QWidget *parent) { return new deskframe::SplitView(parent); };
        return {};
    }
};

// QUiLoader loads every Designer plug-in it finds when it is made (one drags QtQuick in), so it is
// made while the library paths are hidden.
std::unique_ptr<QUiLoader> makeLoader()
{
    const QStringList saved = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    auto loader = std::make_unique<DeskframeUiLoader>();
    QCoreApplication::setLibraryPaths(saved);
    return loader;
}

// A split view in a scroll view is the scroll view's document.
void adoptDocumentViews(QWidget *root)
{
    const QList<deskframe::SplitView *> splitViews = root->findChildren<deskframe::SplitView *>();
    for (deskframe::SplitView *splitView : splitViews) {
        for (QWidget *up = splitView->parentWidget(); up && up != root->parentWidget(); up = up->parentWidget()) {
            if (auto *scrollView = qobject_cast<deskframe::ScrollView *>(up)) {
                if (scrollView->documentView() != splitView)
                    scrollView->setDocumentView(splitView);
                break;
            }
        }
    }
}

// The interface file holds the English texts; a bundle's string table translates each of them,
// with the English text as its key, and a text missing from the table stays as it is.
void localizeInterfaceTexts(const deskbase::Bundle &bundle, QWidget *root)
{
    auto localized = [&bundle](const QString &text) {
        return text.isEmpty() ? text : bundle.localizedStringForKey(text, text, QString());
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        widget->setToolTip(localized(widget->toolTip()));
        widget->setAccessibleName(localized(widget->accessibleName()));
        widget->setAccessibleDescription(localized(widget->accessibleDescription()));
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setText(localized(label->text()));
            // A label's accessible name is its text as it stands; the mark of its mnemonic is not said.
            if (label->buddy() && label->accessibleName().isEmpty())
                label->setAccessibleName(
                    QString(label->text()).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1")));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(localized(button->text()));
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            group->setTitle(localized(group->title()));
    }
}

bool isOwnName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void connectControls(PWBundleAction &action, QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets))
        if (isOwnName(widget->objectName()))
            action.setOutlet(widget->objectName(), widget);

    // The parameters are written back before any handler of the same control runs.
    auto *binding = new ParameterBinding(action, root);
    binding->bindControls();

    for (QWidget *widget : std::as_const(widgets)) {
        if (!isOwnName(widget->objectName()))
            continue;
        std::function<void(QWidget *)> handler = action.handlerForControl(widget->objectName());
        if (!handler)
            continue;
        deskframe::connectAction(widget, &action, [&action, handler = std::move(handler)](QWidget *sender) {
            handler(sender);
            emit action.userEditedAs(editNameOf(sender), QString());
        });
    }
}

} // namespace

QWidget *loadActionView(PWBundleAction &action, QWidget *parent, QString *errorMessage)
{
    const deskbase::Bundle &bundle = action.bundle();
    const QVariant named = bundle.infoDictionary().value(QStringLiteral("interfaceFile"));
    const QString fileName = deskbase::isText(named) ? named.toString() : QString();
    const QString path = bundle.pathForResource(fileName);
    const QString where = QFileInfo(bundle.bundlePath()).fileName();
    auto fail = [errorMessage](const QString &message) -> QWidget * {
        if (errorMessage)
            *errorMessage = message;
        return nullptr;
    };
    if (fileName.isEmpty())
        return fail(QStringLiteral("%1: Info.json names no interface file").arg(where));
    if (path.isEmpty())
        return fail(QStringLiteral("%1: interface file \"%2\" not found in the bundle").arg(where, fileName));

    // Read as the bundle's other files are: a FIFO or a huge file is refused, never waited on.
    QByteArray text;
    QString error;
    switch (deskbase::RegularFile::readWhole(path, deskbase::Bundle::largestFile, &text, &error)) {
    case deskbase::RegularFile::Read::Whole:
        break;
    case deskbase::RegularFile::Read::Missing:
        return fail(QStringLiteral("%1: interface file \"%2\" not found in the bundle").arg(where, fileName));
    case deskbase::RegularFile::Read::TooLarge:
        return fail(QStringLiteral("%1: too large for a bundle file (more than %2 MB)")
                        .arg(path)
                        .arg(deskbase::Bundle::largestFile >> 20));
    case deskbase::RegularFile::Read::Failed:
        return fail(error);
    }
    QBuffer file(&text);
    file.open(QIODevice::ReadOnly);

    // The file's Lines are heard as the separators they are (before any is made and asked about).
    deskframe::installAccessibleSeparators();
    std::unique_ptr<QUiLoader> loader = makeLoader();
    loader->setWorkingDirectory(QDir(bundle.bundlePath()));
    QWidget *root = loader->load(&file, parent);
    if (!root)
        return fail(QStringLiteral("%1: not a usable interface file (%2)").arg(path, loader->errorString()));

    adoptDocumentViews(root);
    localizeInterfaceTexts(bundle, root);
    connectControls(action, root);
    action.setView(root);
    return root;
}

std::unique_ptr<QObject> loadViewForRun(PWBundleAction &action, QString *errorMessage)
{
    auto host = std::make_unique<QWidget>();
    if (!loadActionView(action, host.get(), errorMessage))
        return nullptr;
    return host;
}

} // namespace pipeworks
