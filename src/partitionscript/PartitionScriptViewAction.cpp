/*
 * Shows localized labels and ties the output format menu to the action's output format parameter.
 * Menu rows and formats are matched by position in menuFormats in both directions, so the rows
 * must keep that order. The menu has to be connected through setOutlet before opened() runs, or
 * opened() skips selecting the current format. A choice comes back through the handler, which
 * stores the parameter and then announces the edit.
 */
#include "partitionscript/PartitionScriptViewAction.h"

#include "partitionscript/OutputFormat.h"

#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

using namespace partitionscript;

namespace {

const QString kOutputFormatMenu = QStringLiteral("outputFormatMenu");

// Labels are named after their string-table keys.
constexpr std::array<const char *, 4> kLabelKeys{ "diskSizeLabel", "outputFormatLabel", "alignmentLabel",
    "diskSizeNote" };

} // namespace

PartitionScriptViewAction::PartitionScriptViewAction(
    std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : PartitionScriptAction(std::move(bundle), std::move(parameters))
{
}

void PartitionScriptViewAction::opened()
{
    if (QWidget *root = view()) {
        for (const char *key : kLabelKeys) {
            if (auto *label = root->findChild<QLabel *>(QLatin1String(key))) {
                label->setTextFormat(Qt::PlainText);
                label->setText(localizedString(QLatin1String(key)));
            }
        }
    }
    if (m_outputFormatMenu) {
        // Selecting the row here must not emit the combo box's change signals, or showing the
        // stored format could pass for a user's edit.
        const QSignalBlocker blocker(m_outputFormatMenu);
        const auto index = std::find(menuFormats.begin(), menuFormats.end(), outputFormat()) - menuFormats.begin();
        m_outputFormatMenu->setCurrentIndex(int(index));
    }
    PartitionScriptAction::opened();
}

bool PartitionScriptViewAction::setOutlet(const QString &name, QWidget *control)
{
    if (name != kOutputFormatMenu)
        return PartitionScriptAction::setOutlet(name, control);
    // A control of another type clears the pointer and reports failure.
    m_outputFormatMenu = qobject_cast<QComboBox *>(control);
    return m_outputFormatMenu != nullptr;
}

std::function<void(QWidget *sender)> PartitionScriptViewAction::handlerForControl(const QString &name)
{
    if (name == kOutputFormatMenu)
        return [this](QWidget *sender) { outputFormatChosen(sender); };
    return PartitionScriptAction::handlerForControl(name);
}

void PartitionScriptViewAction::outputFormatChosen(QWidget *sender)
{
    auto *menu = qobject_cast<QComboBox *>(sender);
    // The index is -1 when no row is selected; the upper bound keeps at() from throwing on a
    // surplus row.
    if (!menu || menu->currentIndex() < 0 || menu->currentIndex() >= int(menuFormats.size()))
        return;
    setParameter(kOutputFormatParameter, nameOfOutputFormat(menuFormats.at(size_t(menu->currentIndex()))));
    emit parameterEdited(kOutputFormatParameter);
}
