/*
 * Gives a combo box a title and index interface in which -1 means no item, so a failed title
 * lookup passes straight through to an empty selection.
 */
#include "platform/deskframe/PopUpButton.h"

#include <QWheelEvent>

namespace deskframe {

PopUpButton::PopUpButton(QWidget *parent)
    : QComboBox(parent)
{
    // activated reports the user's choices alone, also of the item already selected.
    connect(this, &QComboBox::activated, this, [this] { emit action(this); });
}

void PopUpButton::wheelEvent(QWheelEvent *event)
{
    // Ignoring it lets the event go on to the parent.
    event->ignore();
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
    // With three items, 2 selects the last; 3 and -1 both clear the selection.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void PopUpButton::selectItemWithTitle(const QString &title)
{
    selectItemAtIndex(indexOfItemWithTitle(title));
}

QVariant PopUpButton::representedObjectAtIndex(int index) const
{
    return index >= 0 && index < count() ? itemData(index) : QVariant();
}

void PopUpButton::setRepresentedObjectAtIndex(int index, const QVariant &object)
{
    if (index >= 0 && index < count())
        setItemData(index, object);
}

} // namespace deskframe
