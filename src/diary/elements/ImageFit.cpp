/*
 * Works out the size and position of an image in its box: twipsOf() turns pixels into twips,
 * fitted() limits a size to the box, centred() gives the offset, and pixelsOf() turns sizes and
 * positions back into pixels.
 */
#include "diary/elements/ImageFit.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace elements {

QSize ImageFit::box(int image) {
    return image == Symbol ? QSize(2055, 495) : QSize(2355, 2355);
}

QSize ImageFit::fitted(const QSize& ownTwips, const QSize& boxTwips) {
    // An empty size has no proportions to keep, so it is only bounded by the box, never scaled.
    if (ownTwips.isEmpty() ||
        (ownTwips.width() <= boxTwips.width() && ownTwips.height() <= boxTwips.height()))
        return ownTwips.boundedTo(boxTwips);
    // In the 2355 x 2355 box 4710 x 1000 becomes 2355 x 500, and centred() then puts it at 0, 927.
    return ownTwips.scaled(boxTwips, Qt::KeepAspectRatio);
}

QPoint ImageFit::centred(const QSize& fittedTwips, const QSize& boxTwips) {
    return {boxTwips.width() / 2 - fittedTwips.width() / 2, boxTwips.height() / 2 - fittedTwips.height() / 2};
}

QSize ImageFit::twipsOf(const QSize& pixels) {
    // A picture's header may claim any size: a side too long to count in
    // twips is counted as the longest that can.
    const auto twips = [](int side) {
        // The product is formed in 64 bits, since in int it could overflow before the clamp sees
        // it.
        return static_cast<int>(std::clamp<qint64>(qint64(side) * kTwipsPerPixel, INT_MIN, INT_MAX));
    };
    return {twips(pixels.width()), twips(pixels.height())};
}

QSize ImageFit::pixelsOf(const QSize& twips) {
    return {static_cast<int>(std::lround(twips.width() / double(kTwipsPerPixel))),
            static_cast<int>(std::lround(twips.height() / double(kTwipsPerPixel)))};
}

QPoint ImageFit::pixelsOf(const QPoint& twips) {
    return {static_cast<int>(std::lround(twips.x() / double(kTwipsPerPixel))),
            static_cast<int>(std::lround(twips.y() / double(kTwipsPerPixel)))};
}

} // namespace elements
