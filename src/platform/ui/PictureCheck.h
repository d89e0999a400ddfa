#pragma once

#include <QSize>
#include <QtGlobal>

class QIODevice;

namespace ui {

// What the program reads of a picture's bytes itself, before any decoder
// sees them: a decoder trusts the sizes a file declares and allocates or
// works by them (libpng allocates a text chunk at the length it declares, 2 GB
// for a 44-byte file; libjpeg decodes every scan of a progressive JPEG, 3,000
// of them in a 520 KB file). Nothing here allocates by what the file says.
//
// Only the formats the program takes are pictures here: BMP, GIF, JPEG, PNG
// and TIFF, told by their first bytes, never by a name.
class PictureCheck {
public:
    enum class Kind { None, Bmp, Gif, Jpeg, Png, Tiff };
    // Damaged: no picture of one of those kinds, or its structure runs past
    // its end; Unreadable: the device failed.
    enum class Verdict { Readable, Damaged, TooLarge, Unreadable };

    struct Look {
        Kind kind = Kind::None;
        Verdict verdict = Verdict::Damaged;
        // The size its header declares, which its decoder must tell too;
        // invalid where the header is not read here (GIF, TIFF).
        QSize size;
        // The size the picture's header declares as far as it is read here,
        // to tell a picture too large by: `size`, or a GIF's screen, a
        // TIFF's first directory's. Their decoders are not held to these (Qt
        // tells a GIF of no screen by its first picture).
        QSize declaredSize;
        // What a JPEG decoder keeps until the last scan has come: all the
        // coefficients of a progressive JPEG, or of one whose first scan
        // leaves out a colour component (two bytes each, 64 to a block).
        qint64 bufferedBytes = 0;
        // The colour components of a JPEG (1 for grey); the channels a PNG's
        // rows are read in: 1 grey, 3 colour or palette, 4 with alpha or a
        // transparent colour (a tRNS chunk anywhere).
        int components = 0;
        // An uncompressed 24- or 32-bit BMP whose rows are all within the
        // bytes: the form in which the program stores every picture.
        bool plainBitmap = false;
        // A PNG whose rows come in seven passes.
        bool interlaced = false;
        // A GIF whose first picture is to be undone before the next: its
        // decoder keeps a copy of what lies under it.
        bool keepsUnderFirst = false;
    };

    // A PNG chunk other than image data may hold at most this (libpng's own
    // bound, which the picture readers turn into a mere warning).
    static constexpr qint64 kMostChunkBytes = 8'000'000;
    static constexpr qint64 kMostChunks = 1'000'000;
    // A camera's or a phone's progressive JPEG has about 10 scans.
    static constexpr int kMostScans = 1000;
    // Each scan decodes every block of the components it holds, about 50 ns a
    // block: the blocks of all scans together, in all 0.6 s at most.
    static constexpr qint64 kMostScanBlocks = 12'000'000;

    // The picture on `device` from its current position, which is left as
    // it was found. The device must be able to seek.
    static Look look(QIODevice& device);
    // The name of its format for QImageReader ("png"); empty for None.
    static const char* formatName(Kind kind);
};

} // namespace ui
