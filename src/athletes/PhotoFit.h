#pragma once

#include <QRectF>
#include <QSize>

namespace athletes {

// How a photo is fitted into the card's photo frame (1335 x 1455 twips): it
// fills the frame in one direction and is centred in the other, keeping its
// proportions. Worked in single precision, in twips, as the frame is measured.
class PhotoFit {
public:
    static constexpr float kFrameWidth = 1335.0f;
    static constexpr float kFrameHeight = 1455.0f;
    static constexpr int kTwipsPerPixel = 15;

    // The box of a picture of the given pixel size, in twips; an empty
    // picture gets the initial box (0, 0, 1320, 1455).
    static QRectF box(const QSize& picture);
    static QRect pixels(const QRectF& twips);
    static int pixels(double twips);
};

} // namespace athletes
