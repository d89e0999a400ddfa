#pragma once

#include <QPoint>
#include <QSize>

namespace elements {

// How the element editor fits an image into its box, in twips (15 to a
// pixel): a picture that fits keeps its own size; one larger than the box in
// either dimension is made smaller, keeping its proportions, until it fits;
// the image is centred, each half rounded down to whole twips.
class ImageFit {
public:
    static constexpr int kTwipsPerPixel = 15;
    enum Image { Symbol = 0, Picture = 1 };

    // The symbol's box is 2055 x 495 twips, the picture's 2355 x 2355.
    static QSize box(int image);
    static QSize fitted(const QSize& ownTwips, const QSize& boxTwips);
    static QPoint centred(const QSize& fittedTwips, const QSize& boxTwips);

    // A side longer than can be counted in twips (about 143 million
    // pixels) counts as the longest that can.
    static QSize twipsOf(const QSize& pixels);
    static QSize pixelsOf(const QSize& twips);
    static QPoint pixelsOf(const QPoint& twips);
};

} // namespace elements
