/*
 * Combo box behaviour where stepping keys and typed characters open the list instead of changing
 * the closed box, while other keys go on to QComboBox. Items are addressed by index: a title is
 * first looked up, and -1, for no match, passes through selection as "nothing selected".
 */
#include "platform/deskframe/PopUpButton.h"

#include "platform/deskframe/ControlAccessibility.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

namespace deskframe {

PopUpButton::PopUpButton(QWidget *parent)
    : QComboBox(parent)
{
    // Qt emits activated for user choices, even of the item already current, but not for
    // setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this] { emit action(this); });
}

void PopUpButton::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

namespace {

bool stepsThroughItems(const QKeyEvent &event)
{
    if (event.modifiers() & Qt::ControlModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool typesText(const QKeyEvent &event)
{
    // Shift and the keypad still count as typing, so "A" qualifies but Alt+A does not.
    const Qt::KeyboardModifiers others = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return others == Qt::NoModifier && !event.text().isEmpty() && event.text().at(0).isPrint()
        && !event.text().at(0).isSpace();
}

} // namespace

void PopUpButton::keyPressEvent(QKeyEvent *event)
{
    if (stepsThroughItems(*event)) {
        showPopup();
        return;
    }
    if (typesText(*event)) {
        showPopup();
        // The list must be open first: opening it makes the current item current in the list,
        // which would undo the search.
        view()->keyboardSearch(event->text());
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PopUpButton::showPopup()
{
    view()->setAccessibleName(menuListName(*this));
    QComboBox::showPopup();
}

void PopUpButton::removeAllItems()
{
    clear();
}

void PopUpButton::addItemWithTitle(const QString &title)
{
    addItem(title);
}

QStringList PopUpButton::itemTitles() const
{
    QStringList titles;
    titles.reserve(count());
    for (int index = 0; index < count(); ++index)
        titles.append(itemText(index));
    return titles;
}

int PopUpButton::indexOfItemWithTitle(const QString &title) const
{
    return findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void PopUpButton::selectItemAtIndex(int index)
{
    // With three items, index 3 becomes -1, which clears the selection in QComboBox.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void PopUpButton::selectItemWithTitle(const QString &title)
{
    selectItemAtIndex(indexOfItemWithTitle(title));
}

QVariant PopUpButton::representedObjectAtIndex(int index) const
{
    // With nothing selected the index is -1, which yields an invalid QVariant.
    return index >= 0 && index < count() ? itemData(index) : QVariant();
}

void PopUpButton::setRepresentedObjectAtIndex(int index, const QVariant &object)
{
    if (index >= 0 && index < count())
        setItemData(index, object);
}

} // namespace deskframe
