#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace zenoku {

/// Where a window goes so that the whole of it, the frame the window manager draws around it
/// included, lies on the desk: its own rectangle `window` (without the frame), shrunk to the
/// desk where it is larger (never below `minimum`) and moved as little as that takes. With
/// the frame's `frame` margins added the answer lies within `desk` whenever the desk has room
/// for `minimum`; where it has not, the title bar stays on the desk.
QRect placeOnDesk(const QRect& window, const QMargins& frame, const QRect& desk,
                  const QSize& minimum = QSize());

} // namespace zenoku
