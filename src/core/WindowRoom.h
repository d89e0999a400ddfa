#pragma once

#include <QSize>

class QObject;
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
    // Resizes `window` to its designed size, widened to show its title whole,
    // bounded by the room.
    static void resize(QWidget* window, const QSize& designed);
    // Widens `window` to the width its contents ask for (lists filled since
    // it was laid out among them), within the room.
    static void widenToContents(QWidget* window);
    // Widens a window whose title has changed to show it whole, within the
    // room, and keeps it inside the screen.
    static void fitTitle(QWidget* window);
    // Every window of `application` shows its title whole as far as the
    // screen has room for it: when it is shown and whenever its title
    // changes, it is widened to it (a window whose title holds a long name
    // is as wide as the screen, and the title ends with "…" there).
    static void fitTitles(QObject* application);
    // The width a window needs to show its title whole in its title bar:
    // the title in bold beside the title bar's buttons.
    static int titleWidth(const QWidget* window);
};

} // namespace core
