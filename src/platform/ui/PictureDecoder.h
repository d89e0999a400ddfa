#pragma once

#include "platform/ui/BoundedImageReader.h"

class QIODevice;

namespace ui {

// The decoding itself, in whatever process calls it: the picture helper
// velkora-picture decodes every picture from a file and every stored one that
// is not a plain bitmap with it; the program only the plain bitmaps it stores
// itself (BoundedImageReader). It trusts nothing the file or a decoder
// declares before it has checked it:
// - PictureCheck reads the structure first: a format the program takes, PNG
//   chunks within the file and of a sane length, the scans of a JPEG;
// - the decoder's own account of the size and the pixel format must agree
//   with that and fall within the bounds of BoundedImageReader;
// - what it decodes must be no larger than what was checked.
class PictureDecoder {
public:
    using Result = BoundedImageReader::Result;
    using Options = BoundedImageReader::Options;

    // What a decoding may hold at once: the picture and what a JPEG decoder
    // keeps of it until its last scan. Beyond, the picture is decoded
    // smaller; a JPEG decoder that would keep more than kMostBufferedBytes
    // (a progressive JPEG of a camera's 48 megapixels keeps 144 MB) is
    // refused.
    static constexpr qint64 kMostDecodeBytes = 160LL << 20;
    static constexpr qint64 kMostBufferedBytes = 150LL << 20;

    // The picture on `device` (open, able to seek) from where it stands.
    static Result decode(QIODevice& device, const Options& options);
};

} // namespace ui
