/*
 * Climbs from a control through its parents and returns the first "undoName" that is a non-empty
 * string, so an empty one is passed over.
 */
#include "platform/pipeworksview/EditName.h"

#include <QObject>
#include <QVariant>

namespace pipeworks {

QString editNameOf(const QObject *control)
{
    for (const QObject *object = control; object; object = object->parent()) {
        const QVariant name = object->property("undoName");
        if (name.typeId() == QMetaType::QString && !name.toString().isEmpty())
            return name.toString();
    }
    return QString();
}

} // namespace pipeworks
