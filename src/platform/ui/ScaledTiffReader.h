#pragma once

#include <QImage>
#include <QSize>

class QIODevice;
struct tiff;

namespace ui {

// Decodes a TIFF straight into a smaller picture, a band of rows at a time
// (libtiff's RGBA reading, which knows every kind a scanner or a photo editor
// writes: 1 to 16 bits, grey, palette, RGB, CMYK, YCbCr, with or without
// alpha, in strips or tiles): each pixel of the result is the mean of the
// block of pixels it stands for, so the picture is never held at its own
// size. The picture readers decode a TIFF whole first, a 16-bit one at eight
// bytes a pixel, and convert it once more before they make it smaller.
//
// The rows come as the file stores them; its orientation tag is the
// caller's to apply (QImageReader::transformation tells it).
class ScaledTiffReader {
public:
    // Opens the first picture of the TIFF on `device` (from where it stands,
    // which must be able to seek). libtiff allocates no single block larger
    // than `mostBlock`.
    ScaledTiffReader(QIODevice& device, qint64 mostBlock);
    ~ScaledTiffReader();
    ScaledTiffReader(const ScaledTiffReader&) = delete;
    ScaledTiffReader& operator=(const ScaledTiffReader&) = delete;

    // Invalid when the file is no TIFF libtiff can turn into colours.
    QSize size() const { return m_size; }
    // What reading it at `target` holds at once: the rows of a band as
    // decoded and as colours, the block sums, the result.
    qint64 heldBytes(QSize target) const;
    // The picture at `target` (no larger than its size): RGB32, or
    // ARGB32_Premultiplied with alpha. Null when it is damaged.
    QImage read(QSize target);

private:
    tiff* m_tiff = nullptr;
    QSize m_size;
    // Rows decoded together: whole strips or tiles.
    int m_band = 0;
    // What libtiff holds to decode a band: a strip or tile as stored and as
    // decoded.
    qint64 m_chunkBytes = 0;
    bool m_alpha = false;
};

} // namespace ui
