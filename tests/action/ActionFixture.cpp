#include "ActionFixture.h"

#include "platform/pipeworksview/ViewLoader.h"

#include <QCoreApplication>
#include <QTest>

namespace {

std::shared_ptr<deskbase::Bundle> openBundle(const QString &language)
{
    QString error;
    auto bundle = deskbase::Bundle::open(QStringLiteral(DISKLAYOUT_ACTIONS_DIR "/DiskLayout.action"), language, &error);
    [&] { QVERIFY2(bundle, qPrintable(error)); }();
    return bundle;
}

QVariantMap defaultsWith(const deskbase::Bundle &bundle, const QVariantMap &parameters)
{
    QVariantMap merged = bundle.infoDictionary().value(QStringLiteral("defaultParameters")).toMap();
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

} // namespace

std::unique_ptr<DiskLayoutAction> createAction(const QVariantMap &parameters, const QString &language)
{
    auto bundle = openBundle(language);
    if (!bundle)
        return nullptr;
    return std::make_unique<DiskLayoutAction>(bundle, defaultsWith(*bundle, parameters));
}

std::unique_ptr<OpenedAction> openAction(const QVariantMap &parameters, const QString &language)
{
    auto opened = std::make_unique<OpenedAction>();
    opened->action = createAction(parameters, language);
    if (!opened->action)
        return nullptr;
    opened->window = std::make_unique<QWidget>();
    QString error;
    QWidget *view = pipeworks::loadActionView(*opened->action, opened->window.get(), &error);
    bool loaded = false;
    [&] {
        QVERIFY2(view, qPrintable(error));
        loaded = true;
    }();
    if (!loaded)
        return nullptr;
    opened->window->resize(view->size());
    opened->window->show();
    bool exposed = false;
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(opened->window.get()));
        exposed = true;
    }();
    if (!exposed)
        return nullptr;
    opened->action->opened();
    // Filling the menus and the plan's summary changes size hints: the view is laid out again, as the
    // event loop would before a user sees it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return opened;
}

QVariantMap partitionEntry(int fileSystem, const QString &name, float percent, bool locked, double minimumSize)
{
    return { { QStringLiteral("fileSystem"), fileSystem }, { QStringLiteral("volumeName"), name },
        { QStringLiteral("percentSize"), QVariant::fromValue<float>(percent) }, { QStringLiteral("absoluteSize"), 0.0 },
        { QStringLiteral("minimumSize"), minimumSize }, { QStringLiteral("locked"), locked } };
}

QVariantMap withPartitions(const QVariantList &entries)
{
    return { { QStringLiteral("partitions"), entries } };
}

QList<float> sharesOf(const DiskLayoutAction &action)
{
    QList<float> shares;
    if (const auto &plan = action.currentPartitionList())
        for (const auto &record : *plan)
            shares.append(record->percentOfTotal());
    return shares;
}

int selectedIndex(const DiskLayoutAction &action)
{
    const auto &plan = action.currentPartitionList();
    return plan ? indexOfRecord(*plan, action.selectedPartition().get()) : -1;
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // One key event per character, so that text beyond Latin-1 is typed as well.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    QTest::keyClick(field, Qt::Key_Return);
}

void chooseItem(QComboBox *menu, int index)
{
    // What choosing from the open pop-up ends in: the item becomes current and the menu reports it.
    menu->setCurrentIndex(index);
    emit menu->activated(index);
}

void clickCheckBox(QCheckBox *box)
{
    // The box itself sits at the left edge; its centre may be only label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}
