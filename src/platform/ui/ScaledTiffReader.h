#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
struct tiff;

namespace ui {

class LabColours;
class TiffLeanDirectories;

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
// by row (each column of tiles read as a picture in strips,
// TiffLeanDirectories), and its rows are turned into colours as libtiff's
// RGBA reading turns them. 16-bit CMYK, and 8-bit CMYK with an alpha and its
// planes apart, which libtiff's RGBA reading refuses, are read so too: taken
// at 8 bits and turned into colours as 8-bit CMYK is; and CIE L*a*b*, which it
// turns into colours of another white and too light (and refuses with its
// planes apart), its rows turned into colours here (LabColours). So are tiles
// of grey or palette of more than a byte a pixel, whose part beyond the
// picture's right edge that reading misplaces, and uncompressed tiles, which
// it refuses where it holds them in a buffer of another size than a tile's
// (their bits in reverse order). Grey with an unassociated alpha, which it
// gives unpremultiplied, is premultiplied here. The file's bytes are read
// where they lie (a file mapped for reading, a buffer's own bytes) wherever
// they can be, so that a compressed strip is not copied whole either; the
// file's tags are read once, by the file's own opening (the others read
// directories that keep only what the decoding needs).
//
// A strip or tile that runs past the file's end makes the file damaged:
// none of it is read.
//
// The rows come as the file stores them; its orientation tag is the
// caller's to apply.
class ScaledTiffReader {
public:
    // Opens the first picture of the TIFF on `device` (from where it stands,
    // which must be able to seek). libtiff allocates no single block larger
    // than `mostBlock`.
    ScaledTiffReader(QIODevice& device, qint64 mostBlock);
    ~ScaledTiffReader();
    ScaledTiffReader(const ScaledTiffReader&) = delete;
    ScaledTiffReader& operator=(const ScaledTiffReader&) = delete;

    // Invalid when the file is no TIFF this reader can turn into colours, or
    // is damaged.
    QSize size() const { return m_size; }
    // A strip or tile of it lies beyond the file's end: no reader reads it.
    bool damaged() const { return m_damaged; }
    // Its orientation tag (1 to 8, as EXIF's), 1 where there is none.
    int orientation() const { return m_orientation; }
    // What reading it at `target` holds at once: the file's tags, each
    // opening's own, the rows of a band as decoded and as colours, what
    // libtiff and its decoders hold to decode them, the block sums, the
    // result.
    qint64 heldBytes(QSize target) const;
    // The picture at `target` (no larger than its size): RGB32, or
    // ARGB32_Premultiplied with alpha. Null when it is damaged.
    QImage read(QSize target);

private:
    void closeColumns();
    // What an opening holds of its own: where its strips lie, a decoder's
    // state, what a decoder keeps of a strip or tile, and its directory's
    // tags (`tags`).
    qint64 openingBytes(qint64 strips, qint64 tags) const;

    tiff* m_tiff = nullptr;
    QSize m_size;
    bool m_damaged = false;
    int m_orientation = 1;
    // Rows decoded together: whole strips or tiles, or rows read one by one.
    int m_band = 0;
    // Read row by row (or by rows of tiles) and turned into colours here
    // rather than by libtiff's RGBA reading of whole strips or tiles.
    bool m_byRows = false;
    // The bytes of an ink of CMYK turned into colours here rather than by
    // libtiff's RGBA reading (2 for 16 bits; 1 for 8 bits with its planes
    // apart and an alpha), else 0.
    int m_inkBytes = 0;
    // The bytes of a sample of L*a*b* (1 or 2), turned into colours here
    // (m_lab), else 0.
    int m_labBytes = 0;
    std::unique_ptr<LabColours> m_lab;
    // Colours libtiff gives with an unassociated alpha, premultiplied here.
    bool m_premultiply = false;
    bool m_tiled = false;
    // The samples whose rows are read: the one 0 where the samples of a
    // pixel lie together; else each plane turned into colours, the first
    // through m_tiff, each other through an opening of its own.
    std::vector<std::uint16_t> m_planeSamples{0};
    std::vector<tiff*> m_planeTiffs;
    // The file's directories made anew, which the openings besides the
    // file's own read (where the file's bytes can be laid out anew).
    std::unique_ptr<TiffLeanDirectories> m_lean;
    // Their bytes, which those openings share.
    std::shared_ptr<void> m_leanSource;
    // Where the picture's tiles are larger than a band: its columns of tiles
    // as pictures in strips, each plane of each read through an opening of
    // its own (those of the first plane from left to right, then the next
    // plane's), instead of the above; how many columns there are; and a
    // column's row as decoded.
    bool m_columns = false;
    int m_columnCount = 0;
    std::vector<tiff*> m_columnTiffs;
    qint64 m_columnBytes = 0;
    // What libtiff holds to decode a band by its RGBA reading: a strip or
    // tile as decoded, every plane of it.
    qint64 m_chunkBytes = 0;
    // A strip or tile as stored, which libtiff copies whole where the file's
    // bytes cannot be read where they lie: the largest.
    qint64 m_storedBytes = 0;
    // What the file's first directory's tags hold as libtiff reads them.
    qint64 m_tagBytes = 0;
    // What a decoder keeps of a strip or tile besides its rows: a JPEG
    // decoder all the coefficients of one that comes in several scans, and
    // its rows of samples.
    qint64 m_decoderBytes = 0;
    // What all the openings hold of their own, the file's included.
    qint64 m_openingsBytes = 0;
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
