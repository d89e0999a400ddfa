/*
 * Computes the register's frame geometry from plain numbers, touching no widgets; compute limits
 * the splitter first and derives both frames from it.
 */
#include "orders/execution/RegisterLayout.h"

#include <algorithm>

namespace orders {

int RegisterLayout::clampSplitter(double x, int width, int leftLeast, int rightLeast) {
    // The fraction of x is cut off. With x 9000, width 10000 and no least widths, the result is
    // min(9000, 8000, 9520) = 8000.
    int at = std::max({static_cast<int>(x), kMinLeft, leftLeast});
    // The lines frame is width - x - 480 wide.
    return std::min({at, width - kMinRight, width - 480 - rightLeast});
}

int RegisterLayout::leastWidth(int leftLeast, int rightLeast) {
    const int left = std::max(kMinLeft, leftLeast);
    return std::max({kMinWidth, left + kMinRight, left + 480 + rightLeast});
}

RegisterLayout::Geometry RegisterLayout::compute(double x, int width, int frame1Left, int leftLeast,
                                                 int rightLeast) {
    Geometry g;
    g.splitter = clampSplitter(x, width, leftLeast, rightLeast);
    g.frame1Width = g.splitter;
    g.frame2Left = frame1Left + g.frame1Width + 100;
    g.frame2Width = width - g.frame1Width - 480;
    return g;
}

int RegisterLayout::dragBar(int handleLeft, int mouseX, int width) {
    // The inner max keeps the upper bound from falling below kBarMargin, as std::clamp requires:
    // at width 800 both bounds are 500.
    return std::clamp(handleLeft + mouseX - 40, kBarMargin, std::max(kBarMargin, width - kBarMargin));
}

} // namespace orders
