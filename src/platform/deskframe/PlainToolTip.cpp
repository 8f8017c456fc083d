#include "platform/deskframe/PlainToolTip.h"

#include <QTextDocument>

namespace deskframe {

QString plainToolTip(const QString &text)
{
    // WhiteSpacePre keeps the lines and spaces as a plain tooltip shows them.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

} // namespace deskframe
