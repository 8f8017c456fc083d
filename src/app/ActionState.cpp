/*
 * Takes a snapshot of an action's parameters and selected item, and puts a recorded selection
 * back.
 */
#include "app/ActionState.h"

#include "platform/pipeworks/ItemListView.h"
#include "platform/pipeworks/PWBundleAction.h"

ActionState ActionState::of(pipeworks::PWBundleAction &action)
{
    // Must come before parameters() is read, or edits still in the view would be missed.
    action.updateParameters();
    const auto *items = qobject_cast<pipeworks::ItemListView *>(&action);
    return { action.parameters(), items ? items->selectedItem() : QVariant() };
}

void ActionState::showSelection(pipeworks::PWBundleAction &action) const
{
    auto *items = qobject_cast<pipeworks::ItemListView *>(&action);
    if (items && selected.isValid())
        items->selectItem(selected.toInt());
}
