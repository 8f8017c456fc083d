#pragma once

#include <QProxyStyle>

namespace deskframe {

// The application's style, except that the icons of the bars' extension buttons are made when they
// are first drawn. A menu bar and a tool bar ask for theirs as they are made, and show the button only
// when the bar is too narrow for its items; making the icon reads the style's image files, and the
// first image read loads every image-format plug-in.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Makes the application's style of the moment the base of one of these, and that the
    // application's style. Once is enough: a second call leaves it.
    static void install();

    QIcon standardIcon(
        StandardPixmap icon, const QStyleOption *option = nullptr, const QWidget *widget = nullptr) const override;

private:
    explicit DeferredIconStyle(QStyle *base);
};

} // namespace deskframe
