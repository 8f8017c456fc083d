#include "platform/deskframe/DeferredIconStyle.h"

#include "platform/deskframe/DeferredIconEngine.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>

#include <optional>

namespace deskframe {

DeferredIconStyle::DeferredIconStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void DeferredIconStyle::install()
{
    if (qobject_cast<DeferredIconStyle *>(QApplication::style()))
        return;
    // The proxy takes the style over: the application then neither deletes nor makes one again.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    const bool extension = icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    // A derived option cannot be kept whole for later: a style may read its own members.
    if (!extension || (option && option->type != QStyleOption::SO_Default))
        return QProxyStyle::standardIcon(icon, option, widget);
    std::optional<QStyleOption> kept;
    QPointer<QObject> styleObject;
    if (option) {
        kept = *option;
        styleObject = option->styleObject;
    }
    const auto make = [style = QPointer<const DeferredIconStyle>(this), icon, kept, styleObject,
                          owner = QPointer<const QWidget>(widget)]() mutable {
        if (kept)
            kept->styleObject = styleObject;
        // Replaced in the meantime, the style leaves the question to the application's style of the moment.
        const QStyle *answering = style ? style->baseStyle() : QApplication::style();
        return answering->standardIcon(icon, kept ? &*kept : nullptr, owner);
    };
    return QIcon(new DeferredIconEngine(make));
}

} // namespace deskframe
