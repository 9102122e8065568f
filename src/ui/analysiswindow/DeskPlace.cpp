#include "analysiswindow/DeskPlace.h"

#include <algorithm>

namespace zenoku {

QRect placeOnDesk(const QRect& window, const QMargins& frame, const QRect& desk,
                  const QSize& minimum) {
    const QSize room = desk.size().shrunkBy(frame);
    const QSize size = window.size().boundedTo(room).expandedTo(minimum);
    QRect framed(window.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
    // Right and bottom edges first, then left and top, so a window larger than the desk keeps
    // its title bar and its left edge in sight.
    framed.moveRight(std::min(framed.right(), desk.right()));
    framed.moveBottom(std::min(framed.bottom(), desk.bottom()));
    framed.moveLeft(std::max(framed.left(), desk.left()));
    framed.moveTop(std::max(framed.top(), desk.top()));
    return framed.marginsRemoved(frame);
}

} // namespace zenoku
