#pragma once

#include <QVariant>
#include <QVariantMap>

namespace pipeworks {
class PWBundleAction;
}

// What the editor remembers of an action between two edits: its parameters as updateParameters
// leaves them, and which item (partition) its view had selected, null when the action shows none. It is read and shown
// only through the host's calls and the view.
struct ActionState {
    QVariantMap parameters;
    QVariant selected;

    // Brings the action's parameters up to date from its view and reads them with the selection.
    static ActionState of(pipeworks::PWBundleAction &action);

    // Selects the recorded item as a click on it would. Nothing happens when the view has no such
    // item or shows no items.
    void showSelection(pipeworks::PWBundleAction &action) const;
};
