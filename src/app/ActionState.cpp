#include "app/ActionState.h"

#include "platform/pipeworks/ItemListView.h"
#include "platform/pipeworks/JsonWriter.h"
#include "platform/pipeworks/PWBundleAction.h"

ActionState ActionState::of(pipeworks::PWBundleAction &action)
{
    action.updateParameters();
    const auto *items = qobject_cast<pipeworks::ItemListView *>(&action);
    return { action.parameters(), items ? items->selectedItem() : QVariant() };
}

bool ActionState::sameParameters(const ActionState &other) const
{
    // Compared as written: the number types of a value read back from a file and of one set by the
    // action may differ while the document stays the same.
    return pipeworks::JsonWriter::toJson(parameters) == pipeworks::JsonWriter::toJson(other.parameters);
}

void ActionState::showSelection(pipeworks::PWBundleAction &action) const
{
    auto *items = qobject_cast<pipeworks::ItemListView *>(&action);
    if (items && selected.isValid())
        items->selectItem(selected.toInt());
}
