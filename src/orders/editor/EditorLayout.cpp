#include "orders/editor/EditorLayout.h"

#include <algorithm>
#include <cmath>

namespace orders {

int EditorLayout::toPixels(double twips) {
    return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel));
}

double EditorLayout::clampSplitter(double x, double outerWidth) {
    if (x < 1500)
        x = 1500;
    if (x > outerWidth - 2000)
        x = outerWidth - 2000;
    return x;
}

double EditorLayout::dragBarLeft(double gripLeft, double mouseX, double outerWidth) {
    const double p = gripLeft + mouseX - 40;
    if (p < 500)
        return 500;
    if (p > outerWidth - 500)
        return outerWidth - 500;
    return p;
}

EditorLayout::Lower EditorLayout::lower(double requestedX, double outerWidth) {
    Lower l;
    l.x = clampSplitter(requestedX, outerWidth);
    l.leftFrameWidth = l.x;
    l.list1Width = l.leftFrameWidth - 180;
    l.list1NameColumn = std::max(l.list1Width - 5555, 2000.0);
    l.rightFrameLeft = kLeftFrameLeft + l.leftFrameWidth + 100;
    l.rightFrameWidth = outerWidth - l.leftFrameWidth - 480;
    l.list2Width = l.rightFrameWidth - 180;
    return l;
}

double EditorLayout::list2NameColumn(double insideWidth, double numberColumn) {
    return std::max(insideWidth - numberColumn, 2000.0);
}

} // namespace orders
