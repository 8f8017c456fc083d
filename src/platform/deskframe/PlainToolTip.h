#pragma once

#include <QString>

namespace deskframe {

// A tooltip that shows `text` as it stands. Qt reads a tooltip as markup when its first line holds
// something like a tag, so outside text there (a partition's name, a disk's label, a path) would be
// drawn bold, hide what looks like a tag or load an image; such text is escaped, other text is kept.
QString plainToolTip(const QString &text);

} // namespace deskframe
