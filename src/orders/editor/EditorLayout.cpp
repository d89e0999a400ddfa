/*
 * Computes the splitter's place and the widths of the two lower frames, keeping no state. lower
 * clamps the requested place first and derives every other measure from the result, so frames and
 * splitter agree.
 */
#include "orders/editor/EditorLayout.h"

#include <algorithm>
#include <cmath>

namespace orders {

// In the default rounding mode halves go to the even pixel: 37.5 twips are 2.5 pixels and give 2.
int EditorLayout::toPixels(double twips) {
    return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel));
}

double EditorLayout::clampSplitter(double x, double outerWidth, double leftLeast, double rightLeast) {
    // The lower bounds come first so that the upper ones win: 8280 asked for in a window of 6000,
    // with no least widths, gives 4000.
    x = std::max({x, 1500.0, leftLeast});
    // The right frame is W - x - 480 wide.
    x = std::min({x, outerWidth - 2000, outerWidth - 480 - rightLeast});
    return x;
}

// Solves clampSplitter's bounds for W: least widths 4000 and 3000 give 7480, where 4000 is the one
// place left for the splitter.
double EditorLayout::leastOuterWidth(double leftLeast, double rightLeast) {
    const double left = std::max(1500.0, leftLeast);
    return std::max({kMinOuterWidth, left + 2000, left + 480 + rightLeast});
}

double EditorLayout::dragBarLeft(double gripLeft, double mouseX, double outerWidth) {
    const double p = gripLeft + mouseX - 40;
    if (p < 500)
        return 500;
    if (p > outerWidth - 500)
        return outerWidth - 500;
    return p;
}

EditorLayout::Lower EditorLayout::lower(double requestedX, double outerWidth, double leftLeast,
                                        double rightLeast) {
    Lower l;
    l.x = clampSplitter(requestedX, outerWidth, leftLeast, rightLeast);
    l.leftFrameWidth = l.x;
    l.list1Width = l.leftFrameWidth - 180;
    // With W 15000 and x 8280 the right frame starts at 8440 and is 6240 wide.
    l.rightFrameLeft = kLeftFrameLeft + l.leftFrameWidth + 100;
    l.rightFrameWidth = outerWidth - l.leftFrameWidth - 480;
    l.list2Width = l.rightFrameWidth - 180;
    return l;
}

} // namespace orders
