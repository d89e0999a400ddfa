/*
 * Fits a photo into the frame by comparing their width-to-height ratios, then turns the resulting
 * twips into whole pixels.
 */
#include "athletes/PhotoFit.h"

#include <cmath>

namespace athletes {

QRectF PhotoFit::box(const QSize& picture) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return {0, 0, 1320, 1455};
    const float a = static_cast<float>(picture.width()) / static_cast<float>(picture.height());
    // An 800 x 600 photo has a = 1.333 against the frame's 0.918, so it takes the full width, a
    // height of 1001.25 and a top of 226.875.
    if (a > kFrameWidth / kFrameHeight) {
        const float h = kFrameWidth / a;
        return {0, (kFrameHeight - h) / 2.0f, kFrameWidth, h};
    }
    const float w = a * kFrameHeight;
    return {(kFrameWidth - w) / 2.0f, 0, w, kFrameHeight};
}

int PhotoFit::pixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect PhotoFit::pixels(const QRectF& t) {
    // A very narrow or flat photo could round to 0; at least one pixel keeps the rectangle from
    // being empty.
    return {pixels(t.x()), pixels(t.y()), qMax(1, pixels(t.width())), qMax(1, pixels(t.height()))};
}

} // namespace athletes
