#pragma once

#include <QString>
#include <QTextDocument>
#include <QToolTip>

// The characters a tooltip of `text` shows, as QToolTip reads it: markup when Qt takes it for rich
// text, plain text otherwise.
inline QString shownToolTip(const QString &text = QToolTip::text())
{
    QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    return document.toPlainText();
}
