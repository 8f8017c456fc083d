#pragma once

class QString;
class QWidget;

namespace deskframe {

// Shows why a control cannot be used: a non-empty reason becomes its tooltip and accessible
// description; an empty one gives back the tooltip and description it had before the first reason.
void setRefusal(QWidget *control, const QString &reason);

} // namespace deskframe
