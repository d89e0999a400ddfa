/*
 * Works out positions and sizes in twips from plain numbers, touching no widget and keeping no
 * state. editor() and list() first pass the wanted splitter position through clampSplitter() and
 * then derive the pane sizes from the result, so later fields build on earlier ones. dragLeft()
 * and dragWidth() serve the bar shown during a drag, whose limits are looser than the final clamp.
 */
#include "competitions/PaneLayout.h"

#include <algorithm>
#include <cmath>

namespace competitions {

double PaneLayout::clampSplitter(double x, double windowWidth, double leftLeast, double rightLeast) {
    // The lower limits are applied first, so the upper ones win when both cannot hold. With a
    // window of 3000 and x = 1200, x rises to 1500 and then drops to min(1500, 1000, 2520) = 1000.
    x = std::max({x, 1500.0, leftLeast});
    // The right pane is the window width less the left pane and 480 wide.
    return std::min({x, windowWidth - 2000, windowWidth - 480 - rightLeast});
}

double PaneLayout::leastWidth(double leftLeast, double rightLeast) {
    // Mirrors the limits of clampSplitter() and must change with them. For least widths 2000 and
    // 1800 the result is max(3000, 4000, 4280) = 4280, where the clamp leaves exactly 2000 for the
    // left pane.
    const double left = std::max(1500.0, leftLeast);
    return std::max({kMinWindowWidth, left + 2000, left + 480 + rightLeast});
}

double PaneLayout::dragLeft(double splitterLeft, double mouseX, double windowWidth) {
    double pos = splitterLeft + mouseX - 40;
    if (pos < 500)
        pos = 500;
    // Tested last, so the right limit wins in a window narrower than 1000: at 800 wide the result
    // is 300.
    if (pos > windowWidth - 500)
        pos = windowWidth - 500;
    return pos;
}

double PaneLayout::dragWidth(double splitterWidth) {
    return std::trunc(splitterWidth / 2);
}

PaneLayout::Editor PaneLayout::editor(double x, double w, double h, double frame1Left, double buttonWidth,
                                      double picture3Width, double leftLeast, double rightLeast) {
    Editor e;
    e.x = clampSplitter(x, w, leftLeast, rightLeast);
    e.frame1Width = e.x;
    e.list1Width = e.frame1Width - 180;
    e.frame2Left = frame1Left + e.frame1Width + 100;
    // The 480 is the same margin that clampSplitter() subtracts, which is what keeps this pane at
    // its least width.
    e.frame2Width = w - e.frame1Width - 480;
    e.list2Width = e.frame2Width - 180;
    e.frame1Height = h - 2400;
    e.frame2Height = e.frame1Height;
    e.list1Height = e.frame1Height - 1020;
    // For h = 8000 the frames are 5600 high, the first list 4580 and the second 4760.
    e.list2Height = e.list1Height + 180;
    e.picture1Width = e.list1Width;
    e.addButtonLeft = e.picture1Width - buttonWidth - 60;
    e.searchWidth = e.picture1Width - 5820;
    e.picture2Width = e.list2Width;
    e.clearButtonLeft = e.picture2Width - buttonWidth - 60;
    e.countCaptionLeft = e.clearButtonLeft - 2000;
    e.countLeft = e.clearButtonLeft - 440;
    e.frame11Top = e.frame1Height - 400;
    e.frame11Width = e.list1Width;
    e.listCountCaptionLeft = e.frame11Width - 1900;
    e.frame6Width = w - picture3Width - 400;
    e.picture3Left = e.frame6Width + 150;
    e.combo1Width = e.frame6Width - 250;
    return e;
}

PaneLayout::List PaneLayout::list(double x, double w, double h, double statusHeight, double leftFrameLeft) {
    List l;
    // Without least widths only the limits 1500 and window width less 2000 have an effect.
    l.x = clampSplitter(x, w);
    l.leftWidth = l.x;
    l.list1Width = l.leftWidth - 180;
    l.rightLeft = leftFrameLeft + l.leftWidth + 100;
    l.rightWidth = w - l.leftWidth - 480;
    l.list2Width = l.rightWidth - 180;
    l.frameHeight = h - 1320 - statusHeight;
    l.list1Height = l.frameHeight - 360;
    l.list2Height = l.list1Height;
    return l;
}

} // namespace competitions
