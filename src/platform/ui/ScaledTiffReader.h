#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
struct tiff;

namespace ui {

class TiffTileColumns;

// Decodes a TIFF straight into a picture of the size asked, smaller than its
// own or its own, a band of rows at a time (libtiff's RGBA reading, which
// knows every kind a scanner or a photo editor writes: 1 to 16 bits, grey,
// palette, RGB, CMYK, YCbCr, with or without alpha, in strips or tiles): each
// pixel of the result is the mean of the block of pixels it stands for, so
// the picture is never held whole as decoded besides the result. The picture
// readers decode a TIFF whole first, a 16-bit one at eight bytes a pixel, and
// convert it once more before they make it smaller.
//
// libtiff decodes a strip or a tile whole before it gives a row of it; a
// picture stored in one strip or tile (or strips or tiles larger than a
// band) is therefore read a row at a time where its compression decodes row
// by row (each column of tiles read as a picture in strips, TiffTileColumns),
// and its rows are turned into colours as libtiff's RGBA reading turns them.
// 16-bit CMYK, and 8-bit CMYK with an alpha and its planes apart, which
// libtiff's RGBA reading refuses, are read so too: taken at 8 bits and turned
// into colours as 8-bit CMYK is; and L*a*b* with its planes apart, which it
// refuses too, its planes' rows put together and turned by libtiff's
// conversion of L*a*b* whose samples lie together. So are tiles of grey or
// palette of more than a byte a pixel, whose part beyond the picture's right
// edge that reading misplaces, and uncompressed tiles, which it refuses where
// it holds them in a buffer of another size than a tile's (their bits in
// reverse order). Grey with an unassociated alpha, which it gives
// unpremultiplied, is premultiplied here. The file's bytes are read where
// they lie (a file mapped for reading, a buffer's own bytes) wherever they
// can be, so that a compressed strip is not copied whole either.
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

    // Invalid when the file is no TIFF this reader can turn into colours.
    QSize size() const { return m_size; }
    // What reading it at `target` holds at once: the rows of a band as
    // decoded and as colours, what libtiff holds to decode them, the block
    // sums, the result.
    qint64 heldBytes(QSize target) const;
    // The picture at `target` (no larger than its size): RGB32, or
    // ARGB32_Premultiplied with alpha. Null when it is damaged.
    QImage read(QSize target);

private:
    void closeColumns();

    tiff* m_tiff = nullptr;
    QSize m_size;
    // Rows decoded together: whole strips or tiles, or rows read one by one.
    int m_band = 0;
    // Read row by row (or by rows of tiles) and turned into colours here
    // rather than by libtiff's RGBA reading of whole strips or tiles.
    bool m_byRows = false;
    // The bytes of an ink of CMYK turned into colours here rather than by
    // libtiff's RGBA reading (2 for 16 bits; 1 for 8 bits with its planes
    // apart and an alpha), else 0.
    int m_inkBytes = 0;
    // Colours libtiff gives with an unassociated alpha, premultiplied here.
    bool m_premultiply = false;
    bool m_tiled = false;
    // The samples whose rows are read: the one 0 where the samples of a
    // pixel lie together; else each plane turned into colours, the first
    // through m_tiff, each other through an opening of its own.
    std::vector<std::uint16_t> m_planeSamples{0};
    std::vector<tiff*> m_planeTiffs;
    // Where the picture's tiles are larger than a band: its columns of tiles
    // as pictures in strips, each plane of each read through an opening of
    // its own (those of the first plane from left to right, then the next
    // plane's), instead of the above; and a column's row as decoded.
    std::unique_ptr<TiffTileColumns> m_columns;
    std::vector<tiff*> m_columnTiffs;
    qint64 m_columnBytes = 0;
    // L*a*b* with its planes apart: an opening told that they lie together,
    // whose conversion of L*a*b* turns the planes' rows into colours.
    tiff* m_colourTiff = nullptr;
    // What libtiff holds to decode a band by its RGBA reading: a strip or
    // tile as decoded, every plane of it.
    qint64 m_chunkBytes = 0;
    // A strip or tile as stored, which libtiff copies whole where the file's
    // bytes cannot be read where they lie: the largest.
    qint64 m_storedBytes = 0;
    // What an opening holds of its own: where the strips lie, a decoder.
    qint64 m_openBytes = 0;
    // A row (of a plane where the planes are apart), and a tile, as decoded:
    // for the reading by rows.
    qint64 m_rowBytes = 0;
    qint64 m_tileBytes = 0;
    // A pixel as stored: its sample, or its samples where they lie together.
    qint64 m_pixelBits = 0;
    int m_samples = 0;
    bool m_alpha = false;
};

} // namespace ui
