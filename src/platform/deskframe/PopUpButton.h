#pragma once

#include <QComboBox>
#include <QVariant>

namespace deskframe {

// A pop-up menu of titled items, each of which may carry a represented object. It sends action(sender)
// when the user chooses an item, never when the program selects one.
class PopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit PopUpButton(QWidget *parent = nullptr);

    void removeAllItems();
    void addItemWithTitle(const QString &title);
    int numberOfItems() const { return count(); }
    QStringList itemTitles() const;
    // The index of the first item with that title, -1 when there is none.
    int indexOfItemWithTitle(const QString &title) const;
    // An index outside the items (-1 among them) leaves no item selected.
    void selectItemAtIndex(int index);
    // Selects the first item with that title; none when no item has it.
    void selectItemWithTitle(const QString &title);
    int indexOfSelectedItem() const { return currentIndex(); }

    QVariant representedObjectAtIndex(int index) const;
    void setRepresentedObjectAtIndex(int index, const QVariant &object);
    QVariant representedObjectOfSelectedItem() const { return representedObjectAtIndex(currentIndex()); }

    // The open list is named as the menu is, so that a screen reader says which menu it is in.
    void showPopup() override;

signals:
    void action(QWidget *sender);

protected:
    // Only its menu and its keys choose an item: a wheel turned over the button scrolls the view
    // around it, so that scrolling past a menu never changes what it chose.
    void wheelEvent(QWheelEvent *event) override;
    // The keys that step through a closed menu, and typed letters, open it instead: what was chosen
    // changes only when the user takes an item with Return or a click, and Escape leaves it as it was.
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace deskframe
