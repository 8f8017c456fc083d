/*
 * Adds a factory to Qt's accessibility lookup that answers for line-shaped frames and declines
 * everything else, and finds a combo box's name through that same lookup.
 */
#include "platform/deskframe/ControlAccessibility.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>

namespace deskframe {

namespace {

QAccessibleInterface *separatorInterface(const QString &className, QObject *object)
{
    // Qt retries with each base class name in turn, so a QFrame subclass that nothing has answered
    // for arrives here too; null passes the object on.
    if (className != QLatin1String("QFrame"))
        return nullptr;
    auto *frame = qobject_cast<QFrame *>(object);
    if (!frame || (frame->frameShape() != QFrame::HLine && frame->frameShape() != QFrame::VLine))
        return nullptr;
    return new QAccessibleWidget(frame, QAccessible::Separator);
}

} // namespace

void installAccessibleSeparators()
{
    static const bool installed = [] {
        QAccessible::installFactory(separatorInterface);
        return true;
    }();
    (void)installed;
}

QString menuListName(QComboBox &menu)
{
    if (!menu.accessibleName().isEmpty())
        return menu.accessibleName();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&menu);
    // Without an interface the list of relations stays empty, and so does the name; of several
    // labels, the first counts.
    const auto labels = accessible ? accessible->relations(QAccessible::Label)
                                   : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

} // namespace deskframe
