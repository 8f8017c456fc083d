#include "replay/UserInput.h"

#include "platform/deskframe/SplitView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <cstdlib>

namespace userinput {

namespace {

void moveWithButtonDown(QWidget *widget, const QPoint &point)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(widget->mapToGlobal(point)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace

void typeText(QWidget *widget, const QString &text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        // A character outside the basic plane is a surrogate pair: one character, two code units.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const ushort code = character.at(0).unicode();
        // QTest maps only printable ASCII to keys; it asserts on anything else.
        if (length == 1 && code >= 0x20 && code < 0x7f)
            QTest::keyClick(widget, static_cast<char>(code));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
        i += length;
    }
}

void dragDivider(deskframe::SplitView *splitView, int dividerIndex, int distance, int moves)
{
    const QPoint start = splitView->dividerRect(dividerIndex).center().toPoint();
    if (moves < 0)
        moves = std::abs(distance);
    QPoint point = start;
    QTest::mousePress(splitView, Qt::LeftButton, {}, point);
    for (int move = 1; move <= moves; ++move) {
        // Each move ends where the k-th of `moves` equal parts of the way ends, rounded to a point.
        point.setY(start.y() + static_cast<int>(std::lround(double(distance) * move / moves)));
        moveWithButtonDown(splitView, point);
    }
    QTest::mouseRelease(splitView, Qt::LeftButton, {}, point);
}

} // namespace userinput
