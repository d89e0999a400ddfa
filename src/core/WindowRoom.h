#pragma once

#include <QSize>

class QWidget;

namespace core {

// The room a window may take when it opens: the free area of the screen it
// opens on (without the task bar), less the frame the window manager puts
// round it. A window's designed size is its opening size where it fits;
// where it does not, the window opens as large as the room allows, so no
// part of it is off the screen (1280 x 800 is the smallest screen the
// program plans for).
class WindowRoom {
public:
    // Title bar and borders, for a window whose frame is not known yet.
    static QSize frameAllowance() { return {8, 38}; }

    // The largest inner size `window` may open at.
    static QSize available(const QWidget* window);
    // `designed` bounded by available().
    static QSize bounded(const QWidget* window, const QSize& designed);
    // Resizes `window` to its designed size, bounded by the room.
    static void resize(QWidget* window, const QSize& designed);
};

} // namespace core
