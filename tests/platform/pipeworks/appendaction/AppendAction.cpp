/*
 * An action whose effects can be read back: button presses, the chosen mode and the last clicked
 * pane come out through replayPlanValues(), and a run changes the dictionaries of its input.
 * setOutlet() fills the control pointers that opened(), the button handler and the run then use
 * after a null check. opened() builds the menu and two ClickPanes, whose clicks come back through
 * paneClicked(). A run changes its input only between opened() and closed().
 */
#include "AppendAction.h"

#include "platform/deskbase/Format.h"
#include "platform/deskbase/Value.h"

#include <QJsonObject>
#include <QMouseEvent>

#include <chrono>
#include <thread>

namespace {

// A pane that tells the action which of them was clicked.
class ClickPane : public deskframe::View {
public:
    ClickPane(AppendAction &action, int index)
        : m_action(action)
        , m_index(index)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_action.paneClicked(m_index);
        event->accept();
    }

private:
    // Held by reference, so the action must outlive its panes.
    AppendAction &m_action;
    int m_index;
};

} // namespace

AppendAction::AppendAction(std::shared_ptr<const deskbase::Bundle> bundle, QVariantMap parameters)
    : PWBundleAction(std::move(bundle), std::move(parameters))
{
}

bool AppendAction::setOutlet(const QString &name, QWidget *control)
{
    // A known name gives true even if the control is of another type; the cast then leaves a null
    // pointer.
    if (name == QLatin1String("keyField"))
        m_keyField = qobject_cast<deskframe::TextField *>(control);
    else if (name == QLatin1String("valueField"))
        m_valueField = qobject_cast<deskframe::TextField *>(control);
    else if (name == QLatin1String("upperCaseBox"))
        m_upperCaseBox = qobject_cast<deskframe::CheckBox *>(control);
    else if (name == QLatin1String("modeMenu"))
        m_modeMenu = qobject_cast<deskframe::PopUpButton *>(control);
    else if (name == QLatin1String("statusLabel"))
        m_statusLabel = qobject_cast<deskframe::Label *>(control);
    else if (name == QLatin1String("paneSplitView"))
        m_paneSplitView = qobject_cast<deskframe::SplitView *>(control);
    else
        return false;
    return true;
}

std::function<void(QWidget *)> AppendAction::handlerForControl(const QString &name)
{
    if (name == QLatin1String("countButton"))
        return [this](QWidget *) {
            ++m_presses;
            if (m_statusLabel)
                m_statusLabel->setStringValue(deskbase::formatWithInteger(localizedString("pressesFormat"), m_presses));
        };
    // Adding 100 makes this button stand out in the count: two presses of countButton and one of
    // this make 102.
    if (name == QLatin1String("disabledButton"))
        return [this](QWidget *) { m_presses += 100; };
    return {};
}

void AppendAction::opened()
{
    m_open = true;
    if (m_modeMenu) {
        // Emptying the menu first keeps the indexes at 0 for append and 1 for replace, as
        // replayPlanValues() reports them.
        m_modeMenu->removeAllItems();
        m_modeMenu->addItemWithTitle(localizedString("modeAppend"));
        m_modeMenu->addItemWithTitle(localizedString("modeReplace"));
    }
    if (m_paneSplitView) {
        for (int i = 0; i < 2; ++i) {
            auto *pane = new ClickPane(*this, i);
            pane->setFrame(QRectF(0, 0, m_paneSplitView->frame().width(), 40));
            m_paneSplitView->addSubview(pane);
        }
        m_paneSplitView->adjustSubviews();
    }
    PWBundleAction::opened();
}

void AppendAction::closed()
{
    m_open = false;
    PWBundleAction::closed();
}

void AppendAction::updateParameters()
{
    setParameter(QStringLiteral("presses"), m_presses);
    PWBundleAction::updateParameters();
}

void AppendAction::paneClicked(int index)
{
    // Stored before the signal, so a slot that asks for replayPlanValues() already gets the new
    // pane.
    m_lastClickedPane = index;
    emit userEditedAs(QString(), QString());
}

pipeworks::RunValue AppendAction::runWithInputFromActionError(
    pipeworks::RunValue input, pipeworks::PWBundleAction *, QString *error)
{
    const QString failure = parameters().value(QStringLiteral("failWith")).toString();
    // The failWith parameter makes a run fail on demand. Its text becomes the error, so such a run
    // needs a valid error pointer.
    if (!failure.isEmpty()) {
        *error = failure;
        return input;
    }
    if (!m_open || !m_keyField || !m_valueField || !input.isList())
        return input;
    // The view's state, not the parameters: the run sees what the view built.
    const QString value = m_upperCaseBox && m_upperCaseBox->state() ? m_valueField->stringValue().toUpper()
                                                                    : m_valueField->stringValue();
    // A long run on a small input, for the window's progress and Stop.
    const auto pause = std::chrono::milliseconds(parameters().value(QStringLiteral("millisecondsEach")).toInt());
    for (qsizetype i = 0; i < input.size(); ++i) {
        // Progress is reported before each element, so three elements give 0, 1 and 2 of 3. A
        // false answer ends the run with a default RunValue, not with the partly changed input.
        if (!reportRunProgress(i, input.size()))
            return {};
        std::this_thread::sleep_for(pause);
        if (deskbase::Dictionary *element = input.dictionaryAt(i))
            element->insert(m_keyField->stringValue(), value);
    }
    return input;
}

QVariantMap AppendAction::replayPlanValues() const
{
    // The mode is -1 without a menu, and clickedPane stays -1 until a pane is clicked.
    return QVariantMap{ { QStringLiteral("presses"), m_presses },
        { QStringLiteral("mode"), m_modeMenu ? m_modeMenu->indexOfSelectedItem() : -1 },
        { QStringLiteral("clickedPane"), m_lastClickedPane } };
}
