#pragma once

#include <QImage>
#include <QSize>

class QIODevice;

namespace ui {

// Decodes a PNG straight into a smaller picture, row by row: each pixel of
// the result is the average of the block of pixels it stands for, so the
// picture is never held at its own size. A 20,000 x 12,000 scan takes the
// memory of its result and of one row. The PNG decoders of the picture
// readers decode such a picture whole first (greyscale and palette pictures,
// interlaced ones), which takes hundreds of megabytes.
class ScaledPngReader {
public:
    // The most pixels a PNG may claim; it is refused (a null picture) beyond.
    static constexpr qint64 kMostPixels = 250'000'000;

    // The PNG on `device` (from where it stands) at `size`, which is no
    // larger than the picture; Grayscale8 for a grey picture without
    // transparency, else RGB32 or ARGB32. A null picture for what is no PNG,
    // is damaged or ends early.
    static QImage read(QIODevice& device, QSize size);
    // What reading a PNG of `own` size at `size` holds at once, its rows
    // read in `channels` (1 grey, 3 colour, 4 with alpha): its rows as
    // stored and decoded, the sums of the blocks, the result. An interlaced
    // PNG comes in seven passes over the whole picture, so its sums are kept
    // for every pixel of the result (four bytes a channel where they cannot
    // overflow, else eight).
    static qint64 heldBytes(QSize own, QSize size, bool interlaced, int channels);
};

} // namespace ui
