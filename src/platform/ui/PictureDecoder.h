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
// - what a decoding will hold at once is reckoned before it starts, from
//   the size and kind of the picture and the way it is decoded (the
//   coefficients a JPEG decoder keeps, the rows and sums of a picture read
//   row by row, a picture decoded whole and each copy made of it), and a
//   decoding that would not fit the memory given is refused before it
//   starts, as too large;
// - what it decodes must be no larger than what was checked.
class PictureDecoder {
public:
    using Result = BoundedImageReader::Result;
    using Options = BoundedImageReader::Options;

    // The memory a decoding may hold where no other is given: the program's
    // own plain bitmaps, which it stores at most at an A4 page's 300 dpi.
    static constexpr qint64 kMostDecodeBytes = 160LL << 20;

    // The picture on `device` (open, able to seek) from where it stands,
    // holding no more than `memory` bytes at once.
    static Result decode(QIODevice& device, const Options& options, qint64 memory = kMostDecodeBytes);
};

} // namespace ui
