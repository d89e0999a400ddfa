#include "orders/execution/RegisterLayout.h"

#include <algorithm>

namespace orders {

int RegisterLayout::clampSplitter(double x, int width) {
    int at = static_cast<int>(x);
    if (at < kMinLeft)
        at = kMinLeft;
    if (at > width - kMinRight)
        at = width - kMinRight;
    return at;
}

RegisterLayout::Geometry RegisterLayout::compute(double x, int width, int frame1Left) {
    Geometry g;
    g.splitter = clampSplitter(x, width);
    g.frame1Width = g.splitter;
    g.listView1Width = g.frame1Width - 180;
    g.pathColumn = g.listView1Width - 4100;
    g.frame2Left = frame1Left + g.frame1Width + 100;
    g.frame2Width = width - g.frame1Width - 480;
    g.listView2Width = g.frame2Width - 180;
    g.linesTextColumn = std::max(g.listView2Width - 400, 2000);
    g.check1Left = width - 3850;
    g.stripWidth = width - 360;
    g.picture1Left = g.stripWidth - 5100;
    return g;
}

int RegisterLayout::dragBar(int handleLeft, int mouseX, int width) {
    return std::clamp(handleLeft + mouseX - 40, kBarMargin, std::max(kBarMargin, width - kBarMargin));
}

} // namespace orders
