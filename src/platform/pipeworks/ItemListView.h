#pragma once

#include <QObject>
#include <QPointF>
#include <QVariant>
#include <QtPlugin>

#include <optional>

class QWidget;

namespace pipeworks {

// What replay and the undo history may ask of an action whose view shows a list of items (Disk
// Layout's partitions), so that the host knows no action's widgets. An action offers it by deriving
// from it and naming it in Q_INTERFACES; for one that does not, qobject_cast gives null and the host
// treats each of these requests as not supported.
class ItemListView {
public:
    virtual ~ItemListView() = default;

    // The index of the item the view has selected, or a null QVariant when it shows none.
    virtual QVariant selectedItem() const = 0;
    // Selects item `index` and gives it the keyboard, as a click on it would, without an edit;
    // nothing when the view has no such item.
    virtual void selectItem(int index) = 0;

    enum class ItemSpot { Body, Lock };
    struct ItemPoint {
        QWidget *widget = nullptr;
        QPointF point;
    };
    // Where a user presses to reach item `index`: its body clear of any toggle, or its lock toggle.
    // None when the view has no such item or the item draws no such spot.
    virtual std::optional<ItemPoint> pointOnItem(int index, ItemSpot spot) const = 0;
};

} // namespace pipeworks

#define PipeworksItemListView_iid "org.pipeworks.ItemListView/1"
Q_DECLARE_INTERFACE(pipeworks::ItemListView, PipeworksItemListView_iid)
