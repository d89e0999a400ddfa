#pragma once

#include <QImage>
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

namespace testenv {

// Pictures of the sizes and kinds a school's own material brings: a phone's
// photos, a scan, an export of another program. Each is written row by row,
// never held whole, with the light, shade and grain of a photo, so its file is
// as large and its decoding as much work as the real thing's.
namespace phone {

// Progressive444: no chroma subsampling, as photo editors save at their
// highest quality; its decoder keeps two bytes of every sample of it.
enum class Jpeg { Baseline, Progressive, Cmyk, Progressive444 };
// A JPEG of width x height; `orientation` (1 to 8) goes into an EXIF block
// when it is not 0.
void writeJpeg(const QString& path, int width, int height, Jpeg kind, int orientation = 0);
// A 16-bit RGB PNG, interlaced (seven passes), with an alpha channel when
// `alpha`.
void writeInterlacedPng16(const QString& path, int width, int height, bool alpha = false);
// A GIF of 256 colours.
void writePalettedGif(const QString& path, int width, int height);
// A small picture whose colours and transparency run in gradients, with a
// hard edge: every kind a reader must average right.
QImage gradients(int width, int height);
// An RGB TIFF.
void writeTiff(const QString& path, int width, int height);
// A 16-bit RGB TIFF with an alpha channel, LZW-packed in strips, as a
// scanner's or a photo editor's export.
void writeTiff16(const QString& path, int width, int height);

// The kinds of TIFF scanners, editors and print shops write.
struct TiffKind {
    // CMYK as a print shop's: ink amounts, with no ink at 0. L*a*b* as an
    // editor's: CIE L*a*b*, the photo's grey its lightness, its colours'
    // differences a* and b*.
    enum class Colour { Rgb, Cmyk, Grey, Palette, Lab };
    // Strips of about 8 KB (libtiff's own choice), the whole picture in one
    // strip, tiles of `tile` x `tile`, or the whole picture in one tile (as
    // large as the picture, rounded up to 16 pixels; uncompressed or
    // Deflate-packed, written a row at a time).
    enum class Layout { Strips, OneStrip, Tiles, OneTile };
    // JPEG: colour as YCbCr, its colour halved both ways, as cameras store
    // it in a TIFF. ProgressiveJpeg (in one tile only): a JPEG of several
    // scans, its colour whole, as an editor's highest quality.
    enum class Packing { None, Lzw, Deflate, Jpeg, ProgressiveJpeg };
    Colour colour = Colour::Rgb;
    // 8 or 16 a sample (a palette's: 8; grey's: 1 too, black below the
    // middle). A 16-bit sample is its 8-bit twin's value times 257 (256 for
    // a* and b*) with a little grain that 8 bits do not keep.
    int bits = 8;
    bool alpha = false;
    Layout layout = Layout::Strips;
    Packing packing = Packing::Lzw;
    // Each sample in a plane of its own ("per channel", as photo editors
    // offer it), rather than a pixel's samples together.
    bool planesApart = false;
    // The side of a tile, a multiple of 16.
    int tile = 256;
    // The bits of each byte in the reverse order (FillOrder 2), as fax
    // machines and some scanners store them.
    bool bitsReversed = false;
    // An editor's own tag of this many bytes (Photoshop keeps a picture's
    // layers in one), which no reading of the picture needs.
    qint64 privateTagBytes = 0;
};
// The number of that tag.
inline constexpr unsigned kPrivateTag = 65000;
void writeTiff(const QString& path, int width, int height, const TiffKind& kind);
// An uncompressed BMP of 24 bits a pixel, or 32 with alpha.
void writeBmp(const QString& path, int width, int height, int bits);
// A PNG of 8 or 16 bits a channel, RGB or RGBA, interlaced or not.
void writePng(const QString& path, int width, int height, int bits, bool alpha, bool interlaced);

} // namespace phone

// Keeps every core busy `timesOver` times over while it lives: a school's PC
// during an antivirus scan or an update. Its threads yield to the program
// (a lower priority, as such background work runs at), so that a test's
// time is the program's work, not the turns the scheduler gives it; the
// cores, their caches and memory stay as busy.
class BusyCores {
public:
    explicit BusyCores(unsigned timesOver = 2);
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace testenv
